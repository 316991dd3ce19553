#pragma once

#include "engine/object3D.h"

// One track unit: a trapezoid block, 1 thick in z, with a 0.1 deep recess in each flat side.
class tracks : public object3D {
public:
    tracks();
    object3D* clone() override;
};
