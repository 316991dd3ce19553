// A (radius, height) profile turned about the Y axis through part of a
// circle, optionally closed across the open side; drawn from its arrays.
#pragma once

#include "engine/object3D.h"

#include <string>

class partialsweep : public object3D {
public:
    int rows = 0;  // profile points

    // profileName is a file below resources/; segments must be at least 1;
    // angle in degrees.
    partialsweep(const std::string& profileName, int segments, float angle, bool closed);
    object3D* clone() override;
};
