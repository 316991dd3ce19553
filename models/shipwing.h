#pragma once

#include "engine/object3D.h"
#include "shapes/tablemesh.h"

// A wing plate 0.38 thick, its plan the corners (x, z) = (-2, 1), (2, 1),
// (2, 0), (-2, -2).
class shipwing : public object3D {
public:
    shipwing();
    object3D* clone() override;
};

// The plate's tables, also used by claw.
extern const float shipwingVertices[8][3];
extern const tableFace shipwingFaces[6];
