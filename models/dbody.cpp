/*
 * Builds the dalek's skirt as a single mesh from a corner table and the shared ring-prism faces.
 */
#include "models/dbody.h"

#include "models/ringprism.h"

namespace {

// 11 top corners at y = 1, then 11 bottom ones at y = -1 in the same order round, each ring
// starting at its front point on z = 0.
const float corners[22][3] = {
    {1, 1, 0},
    {0.8, 1, 0.4},
    {0.5, 1, 0.6},
    {0.2, 1, 0.7},
    {-0.65, 1, 0.7},
    {-0.95, 1, 0.5},
    {-0.95, 1, -0.5},
    {-0.65, 1, -0.7},
    {0.2, 1, -0.7},
    {0.5, 1, -0.6},
    {0.8, 1, -0.4},
    {1.5, -1, 0},
    {1.2, -1, 0.5},
    {0.8, -1, 0.7},
    {0.4, -1, 0.8},
    {-0.8, -1, 0.8},
    {-1.1, -1, 0.6},
    {-1.1, -1, -0.6},
    {-0.8, -1, -0.8},
    {0.4, -1, -0.8},
    {0.8, -1, -0.7},
    {1.2, -1, -0.5},
};

}  // namespace

dbody::dbody() { buildTableMesh(*this, corners, ringPrismFaces); }

object3D* dbody::clone() { return new dbody(*this); }
