#include "engine/shell.h"

#include <GL/glu.h>
#include <cstdlib>

void checkGlError() {
    GLenum error = glGetError();
    if (error != GL_NO_ERROR) {
        const GLubyte* text = gluErrorString(error);
        exitWithMessage(text ? reinterpret_cast<const char*>(text) : "unknown OpenGL error");
    }
}

float randomUnit() { return float(std::rand() % 32768) / 32767.0f; }

float randomBetween(float a, float b) { return a + randomUnit() * (b - a); }
