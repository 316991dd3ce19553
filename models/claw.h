#pragma once

#include "engine/object3D.h"

// The wing plate's mesh under a class of its own.
class claw : public object3D {
public:
    claw();
    object3D* clone() override;
};
