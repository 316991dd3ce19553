// A PNG written by libpng into memory: set the picture up on png and info,
// write its rows, and end() gives the file's bytes.
#pragma once

#include <png.h>

#include <cstddef>
#include <string>

class pngToMemory {
public:
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);

    pngToMemory() {
        png_set_write_fn(
            png, &bytes,
            [](png_structp s, png_bytep data, size_t n) {
                static_cast<std::string*>(png_get_io_ptr(s))->append(reinterpret_cast<const char*>(data), n);
            },
            [](png_structp) {});
    }
    ~pngToMemory() { png_destroy_write_struct(&png, &info); }
    pngToMemory(const pngToMemory&) = delete;
    pngToMemory& operator=(const pngToMemory&) = delete;

    const std::string& end() {
        png_write_end(png, nullptr);
        return bytes;
    }

private:
    std::string bytes;
};
