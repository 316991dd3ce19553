#include "shapes/sweep.h"

#include "engine/fatal.h"
#include "shapes/profile.h"

#include <GL/gl.h>

sweep::sweep(const std::string& profileName, int segments) {
    // With no segments the bands would name vertices that do not exist.
    if (segments < 1)
        exitWithMessage("sweep of " + profileName + " needs at least 1 segment, not " + std::to_string(segments));
    const uint32_t n = uint32_t(segments);

    profilePoints = 0;
    for (const profilePoint& p : readProfile(profileName, "sweep")) {
        for (uint32_t j = 0; j < n; ++j) {
            const float t = float(double(j) * (360.0 / double(n)));
            vertex v;
            v.position.set(p.first * cosDeg(t), p.second, p.first * sinDeg(t));
            vertices.push_back(v);
        }
        ++profilePoints;
    }

    numVertices = uint32_t(vertices.size());
    // No points build no bands (rather than a negative count).
    const uint32_t bands = profilePoints > 0 ? uint32_t(profilePoints - 1) : 0;
    numFaces = bands * n;
    faces.resize(numFaces);
    for (uint32_t i = 0; i < bands; ++i) {
        const uint32_t a = i * n, b = a + n;
        for (uint32_t k = 0; k < n; ++k)
            faces[i * n + k].setQuad(int(a + k), int(a + (k + 1) % n), int(b + (k + 1) % n), int(b + k));
    }
    computeNormals();

    displayList = glGenLists(1);
    if (displayList == 0) exitWithMessage("sweep constructor couldn't record shape into an OpenGL list");
    // Each band is one strip whose quads have the corners and turning sense
    // of the array quads.
    const auto send = [this](uint32_t index) {
        const vertex& v = vertices[index];
        glNormal3f(v.normal.x, v.normal.y, v.normal.z);
        glVertex3f(v.position.x, v.position.y, v.position.z);
    };
    glNewList(displayList, GL_COMPILE);
    for (uint32_t i = 0; i < bands; ++i) {
        const uint32_t a = i * n, b = a + n;
        glBegin(GL_QUAD_STRIP);
        for (uint32_t k = 0; k < n; ++k) {
            send(b + k);
            send(a + k);
        }
        send(b);
        send(a);
        glEnd();
    }
    glEndList();

    objectList.push_back(this);
}

object3D* sweep::clone() { return new sweep(*this); }
