// Vectors and matrices made in one call, for tables of worked transforms.
#pragma once

#include "engine/math3d.h"

inline matrix rotation(char axis, float degrees) {
    matrix m;
    if (axis == 'x') m.setRotationX(degrees);
    if (axis == 'y') m.setRotationY(degrees);
    if (axis == 'z') m.setRotationZ(degrees);
    return m;
}

inline matrix translation(float x, float y, float z) {
    matrix m;
    m.setTranslation(x, y, z);
    return m;
}

inline matrix scaling(float x, float y, float z) {
    matrix m;
    m.setScale(x, y, z);
    return m;
}

// (x, y, z, w); a point when w is 1.
inline vectr v4(float x, float y, float z, float w = 1) {
    vectr v;
    v.set(x, y, z, w);
    return v;
}
