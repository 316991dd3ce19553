/*
 * Builds the claw's mesh from the wing plate's shared vertex and face tables.
 */
#include "models/claw.h"

#include "models/shipwing.h"

claw::claw() { buildTableMesh(*this, shipwingVertices, shipwingFaces); }

object3D* claw::clone() { return new claw(*this); }
