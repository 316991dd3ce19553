// Zevoruro 2: opens the show's window and hands control to GLUT's event loop
// for good; everything after start-up happens in the callbacks.
#include "engine/camera.h"
#include "engine/clock.h"
#include "engine/frame.h"
#include "engine/shell.h"
#include "engine/warmup.h"
#include "media/media.h"
#include "show/show.h"

#include <GL/freeglut.h>

namespace {

// The first frame comes before the warm-up, so the window fills as soon as
// the scene is built. The warm-up follows within the same callback: a key
// pressed meanwhile waits for it, so the show still meets no new drawing
// state while it plays. It swaps nothing, so the frame on screen stays and
// no second one is asked for.
void firstFrame() {
    renderFrame();
    warmUpDrawing();
    glutDisplayFunc(renderFrame);
}

}  // namespace

int main(int argc, char** argv) {
    initMedia();
    windowWidth = 720;
    windowHeight = 576;
    glutInit(&argc, argv);
    glutInitWindowSize(windowWidth, windowHeight);
    glutInitWindowPosition(100, 100);
    glutInitDisplayString("double rgb depth=32");
    glutCreateWindow("Zevoruro 2");

    glutDisplayFunc(firstFrame);
    glutKeyboardFunc(keyPressed);
    glutSpecialFunc(specialKeyPressed);
    glutIdleFunc(nullptr);  // no idle step until the show starts
    glutReshapeFunc(windowReshaped);

    dragAnchorY = 0;
    dragAnchorX = 0;
    dragButton = -1;
    glutMouseFunc(mouseButtonChanged);
    glutMotionFunc(mouseDragged);

    shellSeam.resetShow = resetShow;
    shellSeam.updateShow = updateShow;
    buildScene();
    resetShow();

    frameCount = 0;
    resetClock();
    // Does not return: the process ends in a quit key, a fatal error, or
    // inside GLUT when the window is closed.
    glutMainLoop();
}
