/*
 * Builds the light tank's turret from 20 corners and 18 quads. The top and bottom ten-sided
 * outlines are each split into four quads, and ten side quads join each top corner to the one
 * below it.
 */
#include "models/tcockpit.h"

#include "shapes/tablemesh.h"

namespace {

// The top outline (0-9), then each bottom corner 10 below its top corner.
const float turretVertices[20][3] = {
    {-2.5f, 0.2f, -1.2f},  {-2.5f, 0.2f, 1.2f},  {-0.5f, 0.7f, 2.1f},  {0.5f, 0.7f, 2.1f},
    {1.3f, 0.7f, 1.7f},    {2.3f, 0.7f, 1},      {2.3f, 0.7f, -1},     {1.3f, 0.7f, -1.7f},
    {0.5f, 0.7f, -2.1f},   {-0.5f, 0.7f, -2.1f}, {-2.5f, -0.5f, -1.2f}, {-2.5f, -0.5f, 1.2f},
    {-0.5f, -0.7f, 2.1f},  {0.5f, -0.7f, 2.1f},  {1.3f, -0.7f, 1.7f},  {2.3f, -0.7f, 1},
    {2.3f, -0.7f, -1},     {1.3f, -0.7f, -1.7f}, {0.5f, -0.7f, -2.1f}, {-0.5f, -0.7f, -2.1f},
};

// The top is at y = 0.7 except the -x pair at 0.2, and the bottom at -0.7 except the -x pair at
// -0.5; the bottom quads list their corners in reverse of the top's.
const tableFace turretFaces[18] = {
    // top
    {{0, 1, 2, 9}}, {{2, 3, 8, 9}}, {{3, 4, 7, 8}}, {{4, 5, 6, 7}},
    // bottom
    {{19, 12, 11, 10}}, {{19, 18, 13, 12}}, {{18, 17, 14, 13}}, {{17, 16, 15, 14}},
    // sides
    {{1, 0, 10, 11}}, {{2, 1, 11, 12}}, {{3, 2, 12, 13}}, {{4, 3, 13, 14}}, {{5, 4, 14, 15}},
    {{6, 5, 15, 16}}, {{7, 6, 16, 17}}, {{8, 7, 17, 18}}, {{9, 8, 18, 19}}, {{0, 9, 19, 10}},
};

}  // namespace

tcockpit::tcockpit() { buildTableMesh(*this, turretVertices, turretFaces); }

object3D* tcockpit::clone() { return new tcockpit(*this); }
