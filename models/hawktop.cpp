#include "models/hawktop.h"

#include "shapes/tablemesh.h"

namespace {

const float hull[18][3] = {
    {-6, -1, -2},          {-6, -1, 2},          {2, -1, -2},        {2, -1, 2},
    {4, -1, -1},           {4, -1, 1},           {-5.7f, 0, -1.1f},  {-5.7f, 0, 1.1f},
    {2, 0, -1.2f},         {2, 0, 1.2f},         {3, 0, -0.5f},      {3, 0, 0.5f},
    {-5.5f, 0.5f, -0.3f},  {-5.5f, 0.5f, 0.3f},  {2, 0.5f, -0.3f},   {2, 0.5f, 0.3f},
    {2, 0.5f, -0.3f},      {2, 0.5f, 0.3f},
};

const tableFace hullFaces[16] = {
    {{0, 2, 3, 1}},    {{4, 5, 3, 2}},    // bottom
    {{1, 3, 9, 7}},    {{3, 5, 11, 9}},   {{5, 4, 10, 11}},
    {{4, 2, 8, 10}},   {{2, 0, 6, 8}},    {{1, 7, 6, 0}},    // lower level to the middle
    {{12, 14, 8, 6}},  {{13, 12, 6, 7}},  {{15, 13, 7, 9}},
    {{15, 9, 11, 17}}, {{17, 11, 10, 16}},
    // The nose's -z slope starts at 16, not at 14 (the same point), so its
    // first three corners span the face and its normal points outward.
    {{16, 10, 8, 14}},  // middle to the upper level
    {{12, 13, 15, 14}}, {{14, 15, 17, 16}},  // top
};

}  // namespace

hawktop::hawktop() { buildTableMesh(*this, hull, hullFaces); }

object3D* hawktop::clone() { return new hawktop(*this); }
