#include "shapes/sweep.h"

#include "engine/fatal.h"
#include "shapes/revolve.h"

#include <GL/gl.h>

sweep::sweep(const std::string& profileName, int segments) {
    // With no segments the bands would name vertices that do not exist.
    if (segments < 1)
        exitWithMessage("sweep of " + profileName + " needs at least 1 segment, not " + std::to_string(segments));
    const uint32_t n = uint32_t(segments);

    std::vector<float> angles;
    for (uint32_t j = 0; j < n; ++j) angles.push_back(float(double(j) * (360.0 / double(n))));
    profilePoints = revolveProfile(*this, readProfile(profileName, "sweep"), angles);
    buildBands(*this, profilePoints, n, n);
    const uint32_t bands = numFaces / n;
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
