// The frame renderer and the screen text.
#pragma once

class skybox;

extern skybox* currentSkybox;

// Swap-rate display, kept between frames.
extern char swapRateText[64];
extern float lastRateTime;
extern int lastRateFrame;

// One frame: drawFrame, then the buffer swap. GLUT's display callback.
void renderFrame();
// Everything of a frame but the swap, so the back buffer can still be read.
void drawFrame();
// Identity, then the show's 50 degree perspective for the window's aspect.
void applyPerspective();
// White text with a black shadow one pixel right and down; (x, y) in window
// pixels from the lower-left corner; a newline starts a line 12 pixels lower.
void drawScreenText(const char* text, int x, int y);
void drawSwapRate();
// Forgets the last rate, so a started or stopped show shows no stale rate.
void resetSwapRate();
void drawCreditWithAuthor(const char* year, const char* holder, const char* author, const char* title);
void drawCredit(const char* year, const char* holder, const char* title);
