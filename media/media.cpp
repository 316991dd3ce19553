#include "media/media.h"

// Interim: start-up and shut-down do nothing until the layer exists.
void initMedia() {}
void exitMedia() {}
