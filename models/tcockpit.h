#pragma once

#include "engine/object3D.h"

// The light tank's turret: a ten-sided slab whose top slopes down toward -x.
class tcockpit : public object3D {
public:
    tcockpit();
    object3D* clone() override;
};
