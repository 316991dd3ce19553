// Meshes written out as constant tables: a vertex table of (x, y, z) and a
// face table of corner indices (a triangle's fourth index is noCorner).
#pragma once

#include "engine/object3D.h"

#include <cstddef>

constexpr int noCorner = -1;

struct tableFace {
    int corner[4];
};

// Builds the mesh in table order: the default colour (0.15, 0.85, 0.35) through
// the RGBA setter, the declared counts, the vertices, the faces, the normals,
// and the object registered last. Flat shading stays on.
void buildTableMesh(object3D& mesh, const float (*positions)[3], size_t vertexCount,
                    const tableFace* faceTable, size_t faceCount);

template <size_t V, size_t F>
void buildTableMesh(object3D& mesh, const float (&positions)[V][3], const tableFace (&faceTable)[F]) {
    buildTableMesh(mesh, positions, V, faceTable, F);
}
