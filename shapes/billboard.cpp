#include "shapes/billboard.h"

#include "engine/camera.h"
#include "engine/shell.h"
#include "shapes/textureddraw.h"

#include <GL/gl.h>

billboard::billboard(texture* image, bool isCylindrical, bool isTranslucent) {
    tex = image;
    setColour(1, 1, 1, 1);
    setSpecular(0, 0, 0, 1);
    cylindrical = isCylindrical;
    // Set after the colour, so a billboard can be translucent with an opaque colour.
    translucent = isTranslucent;
    objectList.push_back(this);
}

object3D* billboard::clone() { return new billboard(*this); }

void billboard::draw(bool pass) {
    if (pass != translucent) return;
    glDisable(GL_LIGHTING);
    // Facing follows the billboard's own position, not its parents'.
    if (cylindrical)
        faceCameraCylindrical(position);
    else
        faceCameraSpherical(position);

    if (showObjectAxes) drawObjectAxes();

    beginTexturedDraw(this);
    glColor4f(1, 1, 1, 1);
    glBegin(GL_QUADS);
    glTexCoord2f(0, 0);
    glVertex3f(-1, -1, 0);
    glTexCoord2f(1, 0);
    glVertex3f(1, -1, 0);
    glTexCoord2f(1, 1);
    glVertex3f(1, 1, 0);
    glTexCoord2f(0, 1);
    glVertex3f(-1, 1, 0);
    glEnd();
    polygonCount += 1;
    endTexturedDraw(this);
    glEnable(GL_LIGHTING);
}
