#pragma once

#include "engine/object3D.h"

// Closed n-sided prism about the Y axis, y from -halfHeight to +halfHeight,
// flat shaded.
class cylinder : public object3D {
public:
    cylinder(unsigned n, float radius, float halfHeight);
    object3D* clone() override;
};
