// One real frame of whatever objectList holds, drawn by the show's renderer
// on the test window, lit by a white key light and a dim ambient, for polygon
// counts and for looking at a model.
#pragma once

#include <string>

// Eye at (ex, ey, ez) looking at (tx, ty, tz); returns the frame's polygonCount.
// The back buffer still holds the frame afterwards.
int drawModelFrame(float ex, float ey, float ez, float tx, float ty, float tz);
// Writes the back buffer (720x576) as a PNG file; false on failure.
bool saveBackBufferPng(const std::string& path);
// Pixels of the back buffer whose colour is not black.
int litPixels();
