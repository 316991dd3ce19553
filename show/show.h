// The show script: builds the scene once, resets it for each run and sets it
// from the show time on every step.
#pragma once

void buildScene();
void resetShow();
void updateShow();
