/*
 * Describes the square pyramid as constant tables, four side triangles and one base quad over five
 * corners, and passes them to buildTableMesh.
 */
#include "shapes/pyramid.h"

#include "shapes/tablemesh.h"

namespace {

const float corners[5][3] = {
    {0, 1, 0}, {1, -1, 1}, {1, -1, -1}, {-1, -1, 1}, {-1, -1, -1},
};

const tableFace sides[5] = {
    {{0, 1, 2, noCorner}},  // +X
    {{0, 2, 4, noCorner}},  // -Z
    {{0, 4, 3, noCorner}},  // -X
    {{0, 3, 1, noCorner}},  // +Z
    {{1, 3, 4, 2}},         // base
};

}  // namespace

pyramid::pyramid() { buildTableMesh(*this, corners, sides); }

object3D* pyramid::clone() { return new pyramid(*this); }
