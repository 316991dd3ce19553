/*
 * The fixed resource directory name, as a C buffer and a string.
 */
#include "engine/resources.h"

#include <cstring>

void writeResourceDir(char* buffer) { std::memcpy(buffer, "resources", 10); }

std::string resourcePath() { return "resources/"; }
