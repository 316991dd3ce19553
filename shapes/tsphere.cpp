/*
 * Compiles a unit sphere into one OpenGL display list, as n quad strips from the north pole down,
 * with each vertex's normal equal to its position. It draws that list in the pass matching its
 * translucency, wrapped in the shared textured-draw calls. The list is made in the constructor, so
 * glGenLists needs a current context there, and a zero id is fatal.
 */
#include "shapes/tsphere.h"

#include "engine/fatal.h"
#include "engine/math3d.h"
#include "shapes/textureddraw.h"

#include <GL/gl.h>

tsphere::tsphere() { buildDisplayList(40); }
tsphere::tsphere(int n) { buildDisplayList(n); }

void tsphere::buildDisplayList(int n) {
    if (n <= 0) exitWithMessage("tsphere resolution must be at least 1");
    resolution = n;
    // This is n bands times n segments, added to polygonCount on each draw; n = 40 gives 1600.
    numFaces = uint32_t(n) * uint32_t(n);
    displayList = glGenLists(1);
    if (displayList == 0) exitWithMessage("tsphere constructor couldn't create an OpenGL list");

    glNewList(displayList, GL_COMPILE);
    const float t = 1.0f / float(n);
    // Each band spans step degrees of latitude, from g down to l = g - step; with n = 40 that is
    // 4.5, so band 0 runs from 90 to 85.5.
    const float step = 180.0f / float(n);
    // Latitudes are accumulated band by band, not multiplied out.
    float g = 90.0f;
    for (int f = 0; f < n; ++f) {
        const float l = g - step;
        glBegin(GL_QUAD_STRIP);
        for (int i = 0; i <= n; ++i) {
            // i runs to n inclusive, so the last pair repeats the 0-degree vertices at 360 with s
            // = 0 instead of 1, closing the strip without wrapping the texture back.
            const float o = float(double(i) * 360.0 / double(n));
            const float s = 1.0f - float(i) * t;
            const float px = cosDeg(o) * cosDeg(l), py = sinDeg(l), pz = sinDeg(o) * cosDeg(l);
            // The lower vertex comes before the upper one in each pair, which sets the strip's
            // winding; t falls from 1 at the north pole to 0 at the south.
            glTexCoord2f(s, 1.0f - float(f + 1) * t);
            glNormal3f(px, py, pz);
            glVertex3f(px, py, pz);
            const float qx = cosDeg(o) * cosDeg(g), qy = sinDeg(g), qz = sinDeg(o) * cosDeg(g);
            glTexCoord2f(s, 1.0f - float(f) * t);
            glNormal3f(qx, qy, qz);
            glVertex3f(qx, qy, qz);
        }
        glEnd();
        g = l;
    }
    glEndList();

    flatShading = false;
    objectList.push_back(this);
}

object3D* tsphere::clone() { return new tsphere(*this); }

void tsphere::draw(bool pass) {
    if (pass != translucent) return;
    beginTexturedDraw(this);
    glShadeModel(flatShading ? GL_FLAT : GL_SMOOTH);
    glCallList(displayList);
    endTexturedDraw(this);
    polygonCount += int(numFaces);
}
