// The frame renderer and the screen text.
#pragma once

class skybox;

extern skybox* currentSkybox;

void renderFrame();
void applyPerspective();
void drawScreenText(const char* text, int x, int y);
void drawSwapRate();
// Forgets the last rate, so a started or stopped show shows no stale rate.
void resetSwapRate();
void drawCreditWithAuthor(const char* year, const char* holder, const char* author, const char* title);
void drawCredit(const char* year, const char* holder, const char* title);
