// The frame renderer and the screen text.
#pragma once

class skybox;

extern skybox* currentSkybox;

void renderFrame();
void applyPerspective();
void drawScreenText(const char* text, int x, int y);
void drawSwapRate();
// Forgets the rate reference (time, frame, text) so a new run starts afresh.
void resetSwapRate();
void drawCreditWithAuthor(const char* year, const char* holder, const char* author, const char* title);
void drawCredit(const char* year, const char* holder, const char* title);
