// Application shell: run state, show time, debug switches, the GLUT
// callbacks and the fatal-error routines every subsystem uses.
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

// Pause before a fatal exit, in milliseconds. Tests shorten it; the program
// keeps the 5 s so the message can be read before the window goes.
extern int fatalPauseMilliseconds;

// Writes the message as one line to standard output, waits, exits with -1.
[[noreturn]] void exitWithMessage(const std::string& message);
// Ends through exitWithMessage with the GLU text of a pending OpenGL error.
void checkGlError();

float randomUnit();
float randomBetween(float a, float b);

// GLUT callbacks (the display callback is renderFrame, the mouse callbacks
// are the camera's).
void keyPressed(unsigned char key, int x, int y);
void specialKeyPressed(int key, int x, int y);
void advanceShow();
void windowReshaped(int width, int height);

// The calls the shell and the mouse control make outside the engine: the
// window toolkit's idle, redisplay and full-screen requests, and the show
// script's reset and step. Tests replace them to run the key and state table
// without a window or a built scene.
struct shellCalls {
    void (*setIdle)(void (*idle)());  // null removes the idle step
    void (*postRedisplay)();
    void (*fullScreen)();
    void (*resetShow)();
    void (*updateShow)();
};
extern shellCalls shellSeam;
// The toolkit's and the show script's own functions.
extern const shellCalls defaultShellCalls;
