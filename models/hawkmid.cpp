/*
 * Defines the face table both hull slabs share, then builds the middle slab from it and a
 * 12-corner table.
 */
#include "models/hawkmid.h"

// Bottom and top each split the six-sided outline into a rear quad and a nose quad.
const tableFace hawkSlabFaces[10] = {
    {{0, 2, 3, 1}},  {{4, 5, 3, 2}},    // bottom
    {{1, 3, 9, 7}},  {{3, 5, 11, 9}},  {{5, 4, 10, 11}},
    {{4, 2, 8, 10}}, {{2, 0, 6, 8}},   {{1, 7, 6, 0}},  // sides
    {{6, 7, 9, 8}},  {{8, 9, 11, 10}},  // top
};

namespace {

// The lower corners are at y = -0.2 and the upper at 0.2 with identical outlines, so the sides
// stand upright.
const float slab[12][3] = {
    {-6.1f, -0.2f, -2.1f}, {-6.1f, -0.2f, 2.1f}, {2.1f, -0.2f, -2.1f},
    {2.1f, -0.2f, 2.1f},   {4.1f, -0.2f, -1.1f}, {4.1f, -0.2f, 1.1f},
    {-6.1f, 0.2f, -2.1f},  {-6.1f, 0.2f, 2.1f},  {2.1f, 0.2f, -2.1f},
    {2.1f, 0.2f, 2.1f},    {4.1f, 0.2f, -1.1f},  {4.1f, 0.2f, 1.1f},
};

}  // namespace

hawkmid::hawkmid() { buildTableMesh(*this, slab, hawkSlabFaces); }

object3D* hawkmid::clone() { return new hawkmid(*this); }
