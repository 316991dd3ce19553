#include "support/glwindow.h"

#include <GL/freeglut.h>

namespace {
int window = 0;
void noDisplay() {}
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
    glutDisplayFunc(noDisplay);
    glViewport(0, 0, 720, 576);
}

std::array<unsigned char, 4> readBackPixel(int x, int y) {
    std::array<unsigned char, 4> px{};
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    return px;
}
