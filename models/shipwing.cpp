/*
 * Defines the wing plate's vertex and face tables at file scope, so they can be shared through the
 * header, and builds each plate from them.
 */
#include "models/shipwing.h"

// The lower plan is at y = -0.19 and the upper at 0.19, with the same four (x, z) corners in the
// same order.
const float shipwingVertices[8][3] = {
    {-2, -0.19f, 1}, {2, -0.19f, 1}, {2, -0.19f, 0}, {-2, -0.19f, -2},
    {-2, 0.19f, 1},  {2, 0.19f, 1},  {2, 0.19f, 0},  {-2, 0.19f, -2},
};

const tableFace shipwingFaces[6] = {
    {{3, 2, 1, 0}},  // bottom
    {{4, 5, 6, 7}},  // top
    {{0, 1, 5, 4}}, {{1, 2, 6, 5}}, {{2, 3, 7, 6}}, {{4, 7, 3, 0}},  // edges
};

shipwing::shipwing() { buildTableMesh(*this, shipwingVertices, shipwingFaces); }

object3D* shipwing::clone() { return new shipwing(*this); }
