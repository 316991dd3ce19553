#include "show/show.h"

// Interim: an empty scene until the window and renderer exist.
void buildScene() {}
void resetShow() {}
void updateShow() {}
