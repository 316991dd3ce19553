#include "engine/frame.h"

// Interim stand-ins until the frame renderer exists.
skybox* currentSkybox = nullptr;
void renderFrame() {}
void applyPerspective() {}
void drawScreenText(const char*, int, int) {}
void drawSwapRate() {}
void drawCreditWithAuthor(const char*, const char*, const char*, const char*) {}
void drawCredit(const char*, const char*, const char*) {}
void resetSwapRate() {}
