#include "support/fatal.h"
#include "support/scene.h"
