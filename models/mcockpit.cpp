#include "models/mcockpit.h"

#include "shapes/tablemesh.h"

namespace {

// The top outline (0-9), then each bottom corner 10 below its top corner;
// the +z end's bottom corners sit 0.4 further in, so that end leans out.
const float turretVertices[20][3] = {
    {1, 0.4f, -0.4f},    {0.2f, 0.3f, -1},    {-0.2f, 0.3f, -1},   {-1, 0.4f, -0.4f},
    {-1, 0.35f, 1.4f},   {-0.9f, 0.35f, 1.5f}, {-0.1f, 0.35f, 1.5f}, {0.1f, 0.35f, 1.5f},
    {0.9f, 0.35f, 1.5f}, {1, 0.35f, 1.4f},    {1, -0.3f, -0.4f},   {0.2f, -0.3f, -1},
    {-0.2f, -0.3f, -1},  {-1, -0.3f, -0.4f},  {-1, -0.3f, 1},      {-0.9f, -0.3f, 1.1f},
    {-0.1f, -0.3f, 1.1f}, {0.1f, -0.3f, 1.1f}, {0.9f, -0.3f, 1.1f}, {1, -0.3f, 1},
};

const tableFace turretFaces[16] = {
    // sides
    {{1, 0, 10, 11}}, {{2, 1, 11, 12}}, {{3, 2, 12, 13}}, {{4, 3, 13, 14}}, {{5, 4, 14, 15}},
    {{6, 5, 15, 16}}, {{7, 6, 16, 17}}, {{8, 7, 17, 18}}, {{9, 8, 18, 19}}, {{0, 9, 19, 10}},
    // top
    {{0, 1, 2, 3}}, {{9, 0, 3, 4}}, {{8, 9, 4, 5}},
    // bottom
    {{13, 12, 11, 10}}, {{14, 13, 10, 19}}, {{15, 14, 19, 18}},
};

}  // namespace

mcockpit::mcockpit() { buildTableMesh(*this, turretVertices, turretFaces); }

object3D* mcockpit::clone() { return new mcockpit(*this); }
