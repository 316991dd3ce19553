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

// GLUT callbacks and the entry point's helpers.
void keyPressed(unsigned char key, int x, int y);
void specialKeyPressed(int key, int x, int y);
void advanceShow();
void windowReshaped(int width, int height);
