#include "models/tracks.h"

#include "shapes/tablemesh.h"

namespace {

const float trackVertices[24][3] = {
    // outer block
    {1.5f, 0.5f, -0.5f},  {1.5f, 0.5f, 0.5f},  {-1.5f, 0.5f, -0.5f},  {-1.5f, 0.5f, 0.5f},
    {1, -0.5f, -0.5f},    {1, -0.5f, 0.5f},    {-0.7f, -0.5f, -0.5f}, {-0.7f, -0.5f, 0.5f},
    // lower rim of the recesses, then their floors
    {0.9f, -0.4f, -0.5f}, {0.9f, -0.4f, 0.5f}, {-0.6f, -0.4f, -0.5f}, {-0.6f, -0.4f, 0.5f},
    {0.9f, -0.4f, -0.4f}, {0.9f, -0.4f, 0.4f}, {-0.6f, -0.4f, -0.4f}, {-0.6f, -0.4f, 0.4f},
    {1.3f, 0.4f, -0.4f},  {1.3f, 0.4f, 0.4f},  {-1.3f, 0.4f, -0.4f},  {-1.3f, 0.4f, 0.4f},
    // upper rim of the recesses
    {1.3f, 0.4f, -0.5f},  {1.3f, 0.4f, 0.5f},  {-1.3f, 0.4f, -0.5f},  {-1.3f, 0.4f, 0.5f},
};

const tableFace trackFaces[22] = {
    // outer top, ends and bottom
    {{0, 2, 3, 1}}, {{2, 6, 7, 3}}, {{0, 1, 5, 4}}, {{4, 5, 7, 6}},
    // recess floors at z = -0.4 and z = +0.4
    {{16, 12, 14, 18}}, {{17, 19, 15, 13}},
    // frame, then walls, of the recess at z = -0.5
    {{4, 6, 10, 8}}, {{0, 4, 8, 20}}, {{0, 20, 22, 2}}, {{2, 22, 10, 6}},
    {{20, 16, 18, 22}}, {{20, 8, 12, 16}}, {{12, 8, 10, 14}}, {{14, 10, 22, 18}},
    // frame, then walls, of the recess at z = +0.5
    {{9, 11, 7, 5}}, {{21, 9, 5, 1}}, {{3, 23, 21, 1}}, {{7, 11, 23, 3}},
    {{23, 19, 17, 21}}, {{17, 13, 9, 21}}, {{15, 11, 9, 13}}, {{19, 23, 11, 15}},
};

}  // namespace

tracks::tracks() { buildTableMesh(*this, trackVertices, trackFaces); }

object3D* tracks::clone() { return new tracks(*this); }
