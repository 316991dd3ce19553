// Reading the back buffer (before any swap) and judging its pixels.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include <gtest/gtest.h>

class texture;

using pixel = std::array<unsigned char, 4>;

// RGBA of one pixel of the back buffer.
pixel readBackPixel(int x, int y);
// RGBA of a rectangle of the back buffer, rows bottom first, 4 bytes a pixel.
std::vector<unsigned char> readBackRect(int x, int y, int w, int h);
// Level 0 of a texture, rows bottom first, 4 bytes a texel.
std::vector<unsigned char> readTexture(const texture& t);
// The media layer's drawing of a picture (a path) at w x h, rows bottom
// first; empty, with a test failure, when it does not open.
std::vector<unsigned char> drawPicture(const std::string& path, int w, int h);
// Every byte of two RGBA blocks (rows bottom first, width pixels a row)
// within tolerance; else how many are not, by how much at most, and where
// the first one is.
::testing::AssertionResult sameBytes(const std::vector<unsigned char>& got, const std::vector<unsigned char>& want, int width,
                                     int tolerance);
// Each of r, g and b within tolerance.
bool nearColour(const pixel& p, int r, int g, int b, int tolerance);
// Pixels of an RGBA block for which test(pixel) holds.
template <class Test>
int countPixels(const std::vector<unsigned char>& rgba, Test test) {
    int n = 0;
    for (std::size_t i = 0; i + 3 < rgba.size(); i += 4) n += test(pixel{rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]});
    return n;
}
// Not black.
inline bool isLit(const pixel& p) { return (p[0] | p[1] | p[2]) != 0; }
