#pragma once

#include "engine/object3D.h"

// The heavy tank's turret: a ten-sided block, long along z, its +z end leaning out toward the top.
class mcockpit : public object3D {
public:
    mcockpit();
    object3D* clone() override;
};
