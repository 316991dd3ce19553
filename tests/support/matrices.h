// Rotation matrices by axis letter, for tables of worked transforms.
#pragma once

#include "engine/math3d.h"

inline matrix rotation(char axis, float degrees) {
    matrix m;
    if (axis == 'x') m.setRotationX(degrees);
    if (axis == 'y') m.setRotationY(degrees);
    if (axis == 'z') m.setRotationZ(degrees);
    return m;
}
