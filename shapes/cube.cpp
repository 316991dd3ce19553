/*
 * Builds the ±1 cube from eight corners and six quad faces through buildTableMesh.
 */
#include "shapes/cube.h"

#include "shapes/tablemesh.h"

namespace {

const float corners[8][3] = {
    {-1, 1, 1}, {1, 1, 1}, {1, -1, 1}, {-1, -1, 1},
    {-1, 1, -1}, {1, 1, -1}, {1, -1, -1}, {-1, -1, -1},
};

// Each face lists its corners counter-clockwise as seen from outside; +Z, for example, runs 0, 3,
// 2, 1.
const tableFace sides[6] = {
    {{0, 3, 2, 1}},  // +Z
    {{1, 2, 6, 5}},  // +X
    {{5, 6, 7, 4}},  // -Z
    {{4, 7, 3, 0}},  // -X
    {{4, 0, 1, 5}},  // +Y
    {{3, 7, 6, 2}},  // -Y
};

}  // namespace

cube::cube() { buildTableMesh(*this, corners, sides); }

object3D* cube::clone() { return new cube(*this); }
