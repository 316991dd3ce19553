#include "models/sharkwing.h"

#include "shapes/tablemesh.h"

namespace {

// The plan (-2, 1), (2, 1), (1, 0), (-2, -2) at y = -0.19, then at y = 0.19.
const float finVertices[8][3] = {
    {-2, -0.19f, 1}, {2, -0.19f, 1}, {1, -0.19f, 0}, {-2, -0.19f, -2},
    {-2, 0.19f, 1},  {2, 0.19f, 1},  {1, 0.19f, 0},  {-2, 0.19f, -2},
};

const tableFace finFaces[6] = {
    {{3, 2, 1, 0}},  // bottom
    {{4, 5, 6, 7}},  // top
    {{0, 1, 5, 4}},
    {{1, 2, 6, 5}},  // the diagonal edge
    {{2, 3, 7, 6}},
    {{4, 7, 3, 0}},
};

}  // namespace

sharkwing::sharkwing() { buildTableMesh(*this, finVertices, finFaces); }

object3D* sharkwing::clone() { return new sharkwing(*this); }
