#pragma once

#include "engine/object3D.h"

// Corners at (±1, ±1, ±1), six quads, flat shaded.
class cube : public object3D {
public:
    cube();
    object3D* clone() override;
};
