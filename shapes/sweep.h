// A surface of revolution: a (radius, height) profile turned a full circle
// about the Y axis, compiled into a display list that the default draw replays.
#pragma once

#include "engine/object3D.h"

#include <string>

class sweep : public object3D {
public:
    int profilePoints = 0;

    // profileName is a file below resources/; segments must be at least 1.
    // Needs a current OpenGL context for its display list.
    sweep(const std::string& profileName, int segments);
    object3D* clone() override;
};
