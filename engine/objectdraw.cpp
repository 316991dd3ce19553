/*
 * Draws object3D meshes in immediate-mode OpenGL. render loads an object's transform (the composed
 * matrix in one call, or the camera view with the chain multiplied on), sets its material and
 * calls the virtual draw. The default draw acts only in the pass matching translucent and adds
 * numFaces to polygonCount. It then calls the compiled list, or draws points for a faceless mesh,
 * or sends quads then triangles, farthest first in the blended pass.
 */
#include "engine/camera.h"
#include "engine/object3D.h"
#include "engine/shell.h"

#include <GL/gl.h>
#include <algorithm>
#include <cmath>
#include <limits>

int polygonCount = 0;

namespace {

// A distance that is not a number sorts as nearest, so the comparators stay
// strict weak orderings.
float sortKey(float d) { return std::isnan(d) ? -std::numeric_limits<float>::infinity() : d; }

// Flat shading sends the face normal once for the whole face, smooth shading one normal per
// vertex; the caller opens the glBegin block that matches f.count.
void sendFace(const object3D& o, const face& f) {
    if (o.flatShading) {
        glNormal3f(f.normal.x, f.normal.y, f.normal.z);
        for (int j = 0; j < f.count; ++j) {
            const vectr& p = o.vertices[f.vertex(j)].position;
            glVertex3f(p.x, p.y, p.z);
        }
    } else {
        for (int j = 0; j < f.count; ++j) {
            const vertex& v = o.vertices[f.vertex(j)];
            glNormal3f(v.normal.x, v.normal.y, v.normal.z);
            glVertex3f(v.position.x, v.position.y, v.position.z);
        }
    }
}

}  // namespace

void drawAxes(float reach, float r, float g, float b) {
    glColor4f(r, g, b, 1);
    glBegin(GL_LINES);
    glVertex3f(-reach, 0, 0);
    glVertex3f(reach, 0, 0);
    glVertex3f(0, -reach, 0);
    glVertex3f(0, reach, 0);
    glVertex3f(0, 0, -reach);
    glVertex3f(0, 0, reach);
    glEnd();
    glColor4f(1, 1, 1, 1);
}

void drawObjectAxes() { drawAxes(2, 1, 1, 0); }

bool fartherObjectFirst(object3D* a, object3D* b) {
    return sortKey(a->cameraDistance) > sortKey(b->cameraDistance);
}

bool fartherFaceFirst(const face& a, const face& b) { return sortKey(a.distance) > sortKey(b.distance); }

void object3D::render(bool pass) {
    if (hidden) return;
    // Without a composed matrix, the camera view is reloaded and the chain multiplied onto it.
    if (!loadComposedTransform(this)) {
        camera.apply();
        applyTransform(0);
    }
    glMaterialfv(GL_FRONT, GL_AMBIENT_AND_DIFFUSE, colour);
    glMaterialfv(GL_FRONT, GL_SPECULAR, specular);
    glMaterialfv(GL_FRONT, GL_EMISSION, emission);
    glMaterialf(GL_FRONT, GL_SHININESS, shininess);
    draw(pass);
}

void object3D::sortFacesByDistance() {
    const vectr eye = camera.getPosition();
    // Distances use the cached world matrix, so updateWorld must have run this frame; the sort
    // reorders faces in place.
    for (uint32_t f = 0; f < numFaces; ++f) faces[f].distance = (world * faces[f].centre - eye).length();
    std::sort(faces.begin(), faces.begin() + numFaces, fartherFaceFirst);
}

void object3D::draw(bool pass) {
    if (pass != translucent) return;
    glShadeModel(flatShading ? GL_FLAT : GL_SMOOTH);
    // Counted before every branch, so display-list and point draws count too.
    polygonCount += int(numFaces);

    // The overlays need the arrays, so the compiled list is skipped while either is shown.
    if (displayList != 0 && !showNormals && !showObjectAxes) {
        glCallList(displayList);
        return;
    }

    if (numFaces == 0) {
        glPointSize(5.0f);
        glBegin(GL_POINTS);
        for (uint32_t v = 0; v < numVertices; ++v) {
            const vectr& p = vertices[v].position;
            glVertex3f(p.x, p.y, p.z);
        }
        glEnd();
        glPointSize(1.0f);
        return;
    }

    if (pass) sortFacesByDistance();

    if (showObjectAxes) {
        glDisable(GL_LIGHTING);
        drawObjectAxes();
        glEnable(GL_LIGHTING);
    }

    // Faces whose count is neither 3 nor 4 are not sent.
    glBegin(GL_QUADS);
    for (uint32_t f = 0; f < numFaces; ++f)
        if (faces[f].count == 4) sendFace(*this, faces[f]);
    glEnd();
    glBegin(GL_TRIANGLES);
    for (uint32_t f = 0; f < numFaces; ++f)
        if (faces[f].count == 3) sendFace(*this, faces[f]);
    glEnd();

    if (showNormals) {
        glDisable(GL_LIGHTING);
        glBegin(GL_LINES);
        glColor4f(0, 0, 1, 1);
        for (uint32_t f = 0; f < numFaces; ++f) {
            const face& fc = faces[f];
            glVertex3f(fc.centre.x, fc.centre.y, fc.centre.z);
            // Each line runs from the centre a fifth of the normal: 0.2 units for a unit normal.
            glVertex3f(fc.centre.x + fc.normal.x / 5, fc.centre.y + fc.normal.y / 5, fc.centre.z + fc.normal.z / 5);
        }
        glColor4f(1, 1, 1, 1);
        glEnd();
        glEnable(GL_LIGHTING);
    }
}
