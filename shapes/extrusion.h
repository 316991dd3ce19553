// A bent tube or blade: a closed 2D outline from a profile file placed as a
// ring at every "p" of a path file, consecutive rings joined by triangles.
#pragma once

#include "engine/object3D.h"

#include <string>

class extrusion : public object3D {
public:
    int rings = 0;          // "p" fields of the path
    int profilePoints = 0;  // points of the outline

    // Both names are files below resources/.
    extrusion(const std::string& profileName, const std::string& pathName);
    object3D* clone() override;
};
