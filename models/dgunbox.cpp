#include "models/dgunbox.h"

#include "shapes/tablemesh.h"

namespace {

// Three levels: the bottom outline at y = -0.15, the front edge at y = 0, the
// top rectangle at y = 0.15.
const float corners[20][3] = {
    {0.76, -0.15, 0},   {0.76, -0.15, 0.2}, {0.86, -0.15, 0.2}, {0.86, -0.15, 0.5},
    {0.3, -0.15, 0.5},  {0.3, -0.15, -0.5}, {0.86, -0.15, -0.5}, {0.86, -0.15, -0.2},
    {0.76, -0.15, -0.2},
    {0.77, 0, 0},       {0.77, 0, 0.2},     {0.83, 0, 0.2},     {0.83, 0, 0.5},
    {0.83, 0, -0.5},    {0.83, 0, -0.2},    {0.77, 0, -0.2},
    {0.8, 0.15, 0.5},   {0.8, 0.15, -0.5},  {0.3, 0.15, 0.5},   {0.3, 0.15, -0.5},
};

const tableFace boxFaces[15] = {
    {{1, 0, 9, 10}},  {{2, 1, 10, 11}},  {{3, 2, 11, 12}},  {{4, 3, 16, 18}},  {{5, 4, 18, 19}},
    {{6, 5, 19, 17}}, {{7, 6, 13, 14}},  {{8, 7, 14, 15}},  {{0, 8, 15, 9}},   {{1, 2, 3, 4}},
    {{8, 0, 1, noCorner}},  // on one line: no area
    {{6, 7, 8, 5}},   {{14, 11, 10, 15}}, {{12, 13, 17, 16}}, {{16, 17, 19, 18}},
};

}  // namespace

dgunbox::dgunbox() { buildTableMesh(*this, corners, boxFaces); }

object3D* dgunbox::clone() { return new dgunbox(*this); }
