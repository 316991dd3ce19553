#include "models/tbody.h"

#include "shapes/tablemesh.h"

namespace {

// Pairs of vertices, the z = -2 one first.
const float hullVertices[12][3] = {
    {3, 0.2f, -2},     {3, 0.2f, 2},     {-1.5f, 0.2f, -2},  {-1.5f, 0.2f, 2},
    {3, -0.5f, -2},    {3, -0.5f, 2},    {-3, -0.5f, -2},    {-3, -0.5f, 2},
    {-1.5f, -0.5f, -2}, {-1.5f, -0.5f, 2}, {-3.5f, -0.2f, -2}, {-3.5f, -0.2f, 2},
};

const tableFace hullFaces[10] = {
    {{0, 2, 3, 1}},    // top
    {{2, 10, 11, 3}},  // upper slope of the -x end
    {{0, 1, 5, 4}},    // flat end at x = 3
    {{4, 5, 9, 8}},    // bottom
    {{0, 4, 8, 2}},    // side at z = -2
    {{1, 3, 9, 5}},    // side at z = +2
    {{10, 6, 7, 11}},  // lower slope of the -x end
    {{6, 8, 9, 7}},    // bottom
    {{8, 6, 10, 2}},   // side at z = -2
    {{9, 3, 11, 7}},   // side at z = +2
};

}  // namespace

tbody::tbody() { buildTableMesh(*this, hullVertices, hullFaces); }

object3D* tbody::clone() { return new tbody(*this); }
