#pragma once

#include "engine/object3D.h"

// The dalek's shoulder box that carries both arms, with a recess in its lower
// front. Open underneath (the shoulder section hides that side); face 10 has
// no area, so its normal is zero.
class dgunbox : public object3D {
public:
    dgunbox();
    object3D* clone() override;
};
