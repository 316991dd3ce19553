// Application shell: run state, show time, debug switches and the GLUT
// callbacks.
#pragma once

#include <string>

enum {
    showReady = 0,
    showPlaying = 1,
    showStopping = 2,
    showPaused = 3,
    showFinished = 4
};

extern int showState;
extern float showTime;
extern int frameCount;
extern int windowWidth;
extern int windowHeight;
extern float lastMoviesTaskTime;

extern bool showHud;
extern bool wireframe;
extern bool showNormals;
extern bool showObjectAxes;
extern bool showGrid;
extern bool showWorldAxes;

// GLUT callbacks (the display callback is renderFrame, the mouse callbacks
// are the camera's).
void keyPressed(unsigned char key, int x, int y);
void specialKeyPressed(int key, int x, int y);
void advanceShow();
void windowReshaped(int width, int height);

// The calls the shell and the mouse control make outside the engine: the
// window toolkit's idle, redisplay and full-screen requests, and the show
// script's reset and step. The engine links no show: main hands the script's
// two calls over before the event loop. Tests replace them to run the key and
// state table without a window or a built scene.
struct shellCalls {
    void (*setIdle)(void (*idle)());  // null removes the idle step
    void (*postRedisplay)();
    void (*fullScreen)();
    void (*resetShow)();
    void (*updateShow)();
};
extern shellCalls shellSeam;
// The toolkit's own functions; the show's reset and step do nothing.
extern const shellCalls defaultShellCalls;
