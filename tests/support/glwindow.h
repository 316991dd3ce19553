// A real OpenGL context for tests: one GLUT window of 720x576 with the show's
// display string, created on first use (needs an X display, e.g. Xvfb).
#pragma once

#include <GL/gl.h>

void ensureGlWindow();
// The show's view volume on the whole window (50 degrees, 0.1 to 500),
// leaving the model-view matrix selected.
void useShowPerspective();
