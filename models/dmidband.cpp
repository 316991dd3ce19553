/*
 * Builds the dalek's waist band from a fixed table of 22 corners and the shared ring-prism face
 * table; clone copies the built object.
 */
#include "models/dmidband.h"

#include "models/ringprism.h"

namespace {

// The top outline is at y = 0.1 (0-10) and the bottom at y = -0.1 (11-21), each bottom corner
// slightly further out in x than the one above it.
const float corners[22][3] = {
    {0.97, 0.1, 0},
    {0.75, 0.1, 0.4},
    {0.5, 0.1, 0.6},
    {0.2, 0.1, 0.7},
    {-0.65, 0.1, 0.7},
    {-0.95, 0.1, 0.5},
    {-0.95, 0.1, -0.5},
    {-0.65, 0.1, -0.7},
    {0.2, 0.1, -0.7},
    {0.5, 0.1, -0.6},
    {0.75, 0.1, -0.4},
    {1.02, -0.1, 0},
    {0.82, -0.1, 0.4},
    {0.52, -0.1, 0.6},
    {0.22, -0.1, 0.7},
    {-0.67, -0.1, 0.7},
    {-0.97, -0.1, 0.5},
    {-0.97, -0.1, -0.5},
    {-0.67, -0.1, -0.7},
    {0.22, -0.1, -0.7},
    {0.52, -0.1, -0.6},
    {0.82, -0.1, -0.4},
};

}  // namespace

dmidband::dmidband() { buildTableMesh(*this, corners, ringPrismFaces); }

object3D* dmidband::clone() { return new dmidband(*this); }
