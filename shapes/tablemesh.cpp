/*
 * Builds a mesh from constant tables by writing straight into the object's arrays; the template
 * overload takes both counts from the array sizes.
 */
#include "shapes/tablemesh.h"

void buildTableMesh(object3D& mesh, const float (*positions)[3], size_t vertexCount,
                    const tableFace* faceTable, size_t faceCount) {
    mesh.setColour(0.15f, 0.85f, 0.35f, 1.0f);
    // The counts come straight from the table sizes, and no face index is checked against
    // vertexCount.
    mesh.numVertices = uint32_t(vertexCount);
    mesh.numFaces = uint32_t(faceCount);
    mesh.vertices.resize(vertexCount);
    mesh.faces.resize(faceCount);
    for (size_t v = 0; v < vertexCount; ++v)
        mesh.vertices[v].position.set(positions[v][0], positions[v][1], positions[v][2]);
    for (size_t f = 0; f < faceCount; ++f) {
        const int* c = faceTable[f].corner;
        if (c[3] == noCorner)
            mesh.faces[f].setTriangle(c[0], c[1], c[2]);
        else
            mesh.faces[f].setQuad(c[0], c[1], c[2], c[3]);
    }
    mesh.computeNormals();
    objectList.push_back(&mesh);
}
