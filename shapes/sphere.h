#pragma once

#include "engine/object3D.h"

// Unit sphere: n - 1 rings of n vertices between two poles (n >= 2),
// smooth shaded.
class sphere : public object3D {
public:
    explicit sphere(int n);
    object3D* clone() override;
};
