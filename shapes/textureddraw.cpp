/*
 * Brackets a textured draw. The begin call binds the object's texture and loads its tiling scale
 * into the texture matrix, and the end call turns texturing off. Both test the same condition.
 */
#include "shapes/textureddraw.h"

#include "engine/object3D.h"
#include "engine/shell.h"
#include "engine/texture.h"

#include <GL/gl.h>

namespace {
bool textured(const object3D* object) { return object->tex != nullptr && !wireframe; }
}  // namespace

void beginTexturedDraw(const object3D* object) {
    if (!textured(object)) return;
    const texture* t = object->tex;
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, t->id);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, t->magFilter());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, t->minFilter());
    // The texture matrix scales every texture coordinate, so a scale of 10 repeats the image ten
    // times; the matrix mode is then set back to GL_MODELVIEW.
    glMatrixMode(GL_TEXTURE);
    glLoadIdentity();
    glScalef(object->texScaleU, object->texScaleV, 1.0f);
    glMatrixMode(GL_MODELVIEW);
}

void endTexturedDraw(const object3D* object) {
    if (textured(object)) glDisable(GL_TEXTURE_2D);
}
