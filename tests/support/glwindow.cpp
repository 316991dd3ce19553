#include "support/glwindow.h"

#include <GL/freeglut.h>
#include <GL/glu.h>
#include <unistd.h>

#include <cstdlib>

namespace {
int window = 0;
pid_t windowOwner = 0;
void noDisplay() {}
// The software rasteriser must finish queued drawing before the display goes
// away at exit, or it may crash there.
void finishDrawing() {
    if (window && getpid() == windowOwner) glFinish();
}
}  // namespace

void ensureGlWindow() {
    if (window) return;
    int argc = 1;
    char name[] = "test";
    char* argv[] = {name, nullptr};
    glutInit(&argc, argv);
    glutInitWindowSize(720, 576);
    glutInitWindowPosition(0, 0);
    glutInitDisplayString("double rgb depth=32");
    window = glutCreateWindow("test");
    windowOwner = getpid();
    std::atexit(finishDrawing);
    glutDisplayFunc(noDisplay);
    glViewport(0, 0, 720, 576);
}

void useShowPerspective() {
    glViewport(0, 0, 720, 576);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(50.0, 720.0 / 576.0, 0.1, 500.0);
    glMatrixMode(GL_MODELVIEW);
}
