// A screenshot of the real program's window, read back from its image file,
// and where the show's camera puts a world point in it.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <vector>

// A screenshot's pixels, top row first.
struct image {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;

    struct pixel {
        int r, g, b;
    };
    pixel at(int x, int y) const {
        const size_t i = (size_t(y) * width + x) * 3;
        return {rgb[i], rgb[i + 1], rgb[i + 2]};
    }
};

// The picture of an image file (through ImageMagick); empty if unreadable.
image readImage(const std::string& file);

inline int brightness(image::pixel p) { return std::max({p.r, p.g, p.b}); }

struct windowPoint {
    int x, y;
};

// Where the show's camera (50 degrees vertical field, 720 by 576) puts a
// world point, in window pixels from the top left.
windowPoint project(std::array<float, 3> eye, std::array<float, 3> target, std::array<float, 3> p);
