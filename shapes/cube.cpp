#include "shapes/cube.h"

cube::cube() {
    setColour(0.15f, 0.85f, 0.35f, 1.0f);
    numVertices = 8;
    numFaces = 6;
    vertices.resize(numVertices);
    faces.resize(numFaces);

    static const float corners[8][3] = {
        {-1, 1, 1}, {1, 1, 1}, {1, -1, 1}, {-1, -1, 1},
        {-1, 1, -1}, {1, 1, -1}, {1, -1, -1}, {-1, -1, -1},
    };
    for (int v = 0; v < 8; ++v) vertices[v].position.set(corners[v][0], corners[v][1], corners[v][2]);

    faces[0].setQuad(0, 3, 2, 1);  // +Z
    faces[1].setQuad(1, 2, 6, 5);  // +X
    faces[2].setQuad(5, 6, 7, 4);  // -Z
    faces[3].setQuad(4, 7, 3, 0);  // -X
    faces[4].setQuad(4, 0, 1, 5);  // +Y
    faces[5].setQuad(3, 7, 6, 2);  // -Y

    computeNormals();
    objectList.push_back(this);
}

object3D* cube::clone() { return new cube(*this); }
