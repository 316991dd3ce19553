// Small hand-made meshes for drawing tests, and a view that shows material
// colours unchanged (ambient 1, no lights), so pixels can be compared exactly.
#pragma once

#include "engine/object3D.h"

#include <GL/gl.h>

// A square of half-size h in the x-y plane around (cx, cy, z), counter-clockwise
// seen from +z; registers like every mesh.
class testSquare : public object3D {
public:
    explicit testSquare(float h = 1, float cx = 0, float cy = 0, float z = 0) {
        numVertices = 4;
        numFaces = 1;
        vertices.resize(4);
        faces.resize(1);
        vertices[0].position.set(cx - h, cy - h, z);
        vertices[1].position.set(cx + h, cy - h, z);
        vertices[2].position.set(cx + h, cy + h, z);
        vertices[3].position.set(cx - h, cy + h, z);
        faces[0].setQuad(0, 1, 2, 3);
        computeNormals();
        objectList.push_back(this);
    }
    object3D* clone() override { return new testSquare(*this); }
};

// A composite: no vertices, no faces.
class testComposite : public object3D {
public:
    testComposite() { objectList.push_back(this); }
    object3D* clone() override { return new testComposite(*this); }
};

// Lighting on with a global ambient of 1 and every light off: a lit face
// shows its material colour and alpha exactly.
inline void useFlatLighting() {
    const float one[4] = {1, 1, 1, 1};
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, one);
    for (int i = 0; i < 8; ++i) glDisable(GL_LIGHT0 + i);
    glEnable(GL_LIGHTING);
}
