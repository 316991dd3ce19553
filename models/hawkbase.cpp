/*
 * Builds the hawk's lower hull from its 12-corner table and hawkSlabFaces, the face table shared
 * with hawkmid.
 */
#include "models/hawkbase.h"

#include "models/hawkmid.h"

namespace {

// The lower outline is at y = -0.5 and the upper at 0.5, in the order hawkSlabFaces expects.
const float hull[12][3] = {
    {-5.1f, -0.5f, -1.5f}, {-5.1f, -0.5f, 1.5f}, {1, -0.5f, -1.5f},
    {1, -0.5f, 1.5f},      {3, -0.5f, -0.5f},    {3, -0.5f, 0.5f},
    {-5.6f, 0.5f, -2},     {-5.6f, 0.5f, 2},     {2, 0.5f, -2},
    {2, 0.5f, 2},          {4, 0.5f, -1},        {4, 0.5f, 1},
};

}  // namespace

hawkbase::hawkbase() { buildTableMesh(*this, hull, hawkSlabFaces); }

object3D* hawkbase::clone() { return new hawkbase(*this); }
