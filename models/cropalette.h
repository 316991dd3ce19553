// What every cro model shares: the two colours it is painted in (both set
// opaque) and the red level of its pulsing engines.
#pragma once

#include "engine/math3d.h"
#include "models/composite.h"

const partColour croGrey(0.6f, 0.6f, 0.6f);
const partColour croBrown(0.6f, 0.179f, 0.113f);

// |sin| of the angle in degrees; only a negative value flips, so a zero keeps its sign.
inline float croPulse(float degrees) {
    float r = sinDeg(degrees);
    if (r < 0) r = -r;
    return r;
}
