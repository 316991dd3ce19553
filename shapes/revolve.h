// The mesh of a profile turned about the Y axis, shared by sweep and
// partialsweep: one ring of vertices per profile point, one vertex per angle,
// and quad bands between neighbouring rings.
#pragma once

#include "engine/object3D.h"
#include "shapes/profile.h"

#include <cstdint>
#include <vector>

// Appends, for each (radius, height) point, the point turned to each angle
// (degrees) about Y; sets numVertices; returns the number of rings.
int revolveProfile(object3D& o, const std::vector<profilePoint>& profile, const std::vector<float>& angles);
// Between each pair of neighbouring rings of `columns` vertices, quadsPerBand
// quads, the k-th from column k to column (k + 1) % columns; sets numFaces.
// No rings or one ring build no faces.
void buildBands(object3D& o, int rings, uint32_t columns, uint32_t quadsPerBand);
