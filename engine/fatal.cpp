/*
 * Reads one pending OpenGL error flag and, if one is set, ends the program with GLU's text for it.
 */
#include "engine/fatal.h"

#include <GL/glu.h>

void checkGlError() {
    GLenum error = glGetError();
    if (error != GL_NO_ERROR) {
        const GLubyte* text = gluErrorString(error);
        exitWithMessage(text ? reinterpret_cast<const char*>(text) : "unknown OpenGL error");
    }
}
