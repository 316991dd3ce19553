#pragma once

#include "engine/object3D.h"

// Closed star prism, y from -1 to +1: 2n rim points alternating between the
// larger and the smaller of b and c, flat shaded.
class gear : public object3D {
public:
    gear(int n, float b, float c);
    object3D* clone() override;
};
