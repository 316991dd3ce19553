#include "shapes/plane.h"

#include "engine/fatal.h"
#include "shapes/textureddraw.h"

#include <GL/gl.h>

plane::plane() {
    displayList = glGenLists(1);
    if (displayList == 0) exitWithMessage("plane constructor couldn't create an OpenGL list");
    // Just short of 1, so a tiled texture does not show a sliver of its next repeat.
    const float q = 0.999f;
    glNewList(displayList, GL_COMPILE);
    glBegin(GL_QUADS);
    glNormal3f(0, 0, 1);
    glTexCoord2f(0, 0);
    glVertex3f(-1, -1, 0);
    glTexCoord2f(q, 0);
    glVertex3f(1, -1, 0);
    glTexCoord2f(q, q);
    glVertex3f(1, 1, 0);
    glTexCoord2f(0, q);
    glVertex3f(-1, 1, 0);
    // The back: the same texture coordinates at the same points, wound the other way.
    glNormal3f(0, 0, -1);
    glTexCoord2f(q, 0);
    glVertex3f(1, -1, 0);
    glTexCoord2f(0, 0);
    glVertex3f(-1, -1, 0);
    glTexCoord2f(0, q);
    glVertex3f(-1, 1, 0);
    glTexCoord2f(q, q);
    glVertex3f(1, 1, 0);
    glEnd();
    glEndList();
    objectList.push_back(this);
}

object3D* plane::clone() { return new plane(*this); }

void plane::draw(bool pass) {
    if (pass != translucent) return;
    beginTexturedDraw(this);
    glCallList(displayList);
    endTexturedDraw(this);
    polygonCount += 2;
}
