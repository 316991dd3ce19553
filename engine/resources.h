// Where every loader (textures, sounds, profiles, terrains) finds its files:
// resources/ below the working directory.
#pragma once

#include <cstddef>
#include <string>

// Writes "resources" (no slash) at the start of buffer, which must hold 10 chars.
void writeResourceDir(char* buffer);
// "resources/"
std::string resourcePath();
// Longest path a loader accepts (the historical 259-character buffer less its terminator).
constexpr size_t maxResourcePathLength = 258;
