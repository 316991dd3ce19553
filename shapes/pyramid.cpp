#include "shapes/pyramid.h"

pyramid::pyramid() {
    setColour(0.15f, 0.85f, 0.35f, 1.0f);
    numVertices = 5;
    numFaces = 5;
    vertices.resize(numVertices);
    faces.resize(numFaces);

    vertices[0].position.set(0, 1, 0);
    vertices[1].position.set(1, -1, 1);
    vertices[2].position.set(1, -1, -1);
    vertices[3].position.set(-1, -1, 1);
    vertices[4].position.set(-1, -1, -1);

    faces[0].setTriangle(0, 1, 2);  // +X
    faces[1].setTriangle(0, 2, 4);  // -Z
    faces[2].setTriangle(0, 4, 3);  // -X
    faces[3].setTriangle(0, 3, 1);  // +Z
    faces[4].setQuad(1, 3, 4, 2);   // base

    computeNormals();
    objectList.push_back(this);
}

object3D* pyramid::clone() { return new pyramid(*this); }
