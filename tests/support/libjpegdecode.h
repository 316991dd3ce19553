// libjpeg's own decode of a JPEG, for the tests to hold the media layer's
// against. Only for files the tests wrote or the show's own: an error ends
// the program with libjpeg's message.
#pragma once

#include <string>
#include <vector>

struct libjpegPicture {
    int w = 0, h = 0;
    std::vector<unsigned char> rgb;  // 3 bytes a pixel, rows top first
};

// At full size. Adobe's inverted CMYK is made into its colour: C x K,
// M x K, Y x K, over 255. Empty when the file does not open.
libjpegPicture libjpegDecode(const std::string& path);
