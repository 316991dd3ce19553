#include "engine/shell.h"

#include "engine/camera.h"
#include "engine/clock.h"
#include "engine/frame.h"
#include "engine/sound.h"
#include "media/media.h"

#include <GL/freeglut.h>
#include <cstdlib>

int showState = showReady;
float showTime = 0.0f;
int frameCount = 0;
int windowWidth = 720;
int windowHeight = 576;
float lastMoviesTaskTime = 0.0f;

bool showHud = false;
bool wireframe = false;
bool showNormals = false;
bool showObjectAxes = false;
bool showGrid = false;
bool showWorldAxes = false;

namespace {
// The show's reset and step until main hands the script's own over.
void noShowStep() {}
}  // namespace

const shellCalls defaultShellCalls = {glutIdleFunc, glutPostRedisplay, glutFullScreen, noShowStep, noShowStep};
shellCalls shellSeam = defaultShellCalls;

namespace {

// Start or restart from zero, from any state.
void startShow() {
    shellSeam.resetShow();
    frameCount = 0;
    showTime = 0.0f;
    lastMoviesTaskTime = 0.0f;
    resetClock();
    resetSwapRate();
    showState = showPlaying;
    shellSeam.setIdle(advanceShow);
    sound::rewindAll();
}

void togglePause() {
    if (showState == showPlaying) {
        showState = showPaused;
        pauseClock();
        sound::pauseAll();
        shellSeam.setIdle(nullptr);
    } else if (showState == showPaused) {
        showState = showPlaying;
        resumeClock();
        sound::resumeAll();
        shellSeam.setIdle(advanceShow);
    }
}

// Stop from any state. The idle step, if installed, finds showFinished next
// time and winds the show down itself; the show time keeps its value.
void stopShow() {
    shellSeam.resetShow();
    frameCount = 0;
    showState = showStopping;
    resetClock();
    resetSwapRate();
    showState = showFinished;
}

// While playing the idle step draws continuously, so only other states ask
// for a frame.
void redisplayUnlessPlaying() {
    if (showState != showPlaying) shellSeam.postRedisplay();
}

}  // namespace

void keyPressed(unsigned char key, int, int) {
    switch (key) {
    case 27:
    case 'q':
        exitMedia();
        std::exit(0);
    case 'a': startShow(); return;
    case 'p': togglePause(); return;
    case 'm': stopShow(); return;
    case 'f': shellSeam.fullScreen(); return;
    case 'c':
    case 'C': printCamera(); return;
    case 't': showHud = !showHud; break;
    case 'w': wireframe = !wireframe; break;
    case 'n': showNormals = !showNormals; break;
    case 'x': showObjectAxes = !showObjectAxes; break;
    case 'g': showGrid = !showGrid; break;
    case 'X': showWorldAxes = !showWorldAxes; break;
    case 'r': camera.movePosition(1.0f, 0.0f, 0.0f); break;
    case 'R': camera.movePosition(0.1f, 0.0f, 0.0f); break;
    case 'l': camera.movePosition(-1.0f, 0.0f, 0.0f); break;
    case 'L': camera.movePosition(-0.1f, 0.0f, 0.0f); break;
    case 'u': camera.movePosition(0.0f, 1.0f, 0.0f); break;
    case 'U': camera.movePosition(0.0f, 0.1f, 0.0f); break;
    case 'd': camera.movePosition(0.0f, -1.0f, 0.0f); break;
    case 'D': camera.movePosition(0.0f, -0.1f, 0.0f); break;
    case 'o': camera.movePosition(0.0f, 0.0f, 1.0f); break;
    case 'O': camera.movePosition(0.0f, 0.0f, 0.1f); break;
    case 'i': camera.movePosition(0.0f, 0.0f, -1.0f); break;
    case 'I': camera.movePosition(0.0f, 0.0f, -0.1f); break;
    default: return;
    }
    redisplayUnlessPlaying();
}

void specialKeyPressed(int key, int, int) {
    switch (key) {
    case GLUT_KEY_LEFT: camera.moveTarget(-0.5f, 0.0f, 0.0f); break;
    case GLUT_KEY_UP: camera.moveTarget(0.0f, 0.5f, 0.0f); break;
    case GLUT_KEY_RIGHT: camera.moveTarget(0.5f, 0.0f, 0.0f); break;
    case GLUT_KEY_DOWN: camera.moveTarget(0.0f, -0.5f, 0.0f); break;
    default: return;
    }
    redisplayUnlessPlaying();
}

void advanceShow() {
    if (showState == showPlaying) {
        showTime = currentShowTime();
        shellSeam.updateShow();
        renderFrame();
        // Sounds keep playing only if the media layer is serviced, but once
        // per 0.2 s of show time is enough.
        if (showTime > lastMoviesTaskTime + 0.2f) {
            lastMoviesTaskTime = showTime;
            serviceMovies();
        }
    } else if (showState == showFinished) {
        shellSeam.setIdle(nullptr);
        pauseClock();
        sound::stopAll();
    }
}

void windowReshaped(int width, int height) {
    windowWidth = width;
    windowHeight = height;
    glMatrixMode(GL_PROJECTION);
    applyPerspective();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glViewport(0, 0, width, height);
    // GLUT asks for its own redisplay after a reshape; the scene only needs
    // to match the show time.
    if (showState == showPlaying) shellSeam.updateShow();
}
