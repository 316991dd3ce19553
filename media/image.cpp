#include "media/media.h"

#include <stb/stb_image.h>
#include <stb/stb_image_resize.h>

#include <cstdio>
#include <cstring>
#include <vector>
#include <sys/stat.h>

struct mediaImage {
    int width = 0;
    int height = 0;
    bool alpha = false;
    stbi_uc* pixels = nullptr;  // RGBA, top row first, as decoded
};

short mediaResolvePath(const std::string& path, bool mustExist) {
    if (path.empty()) return mediaFileNotFound;
    if (!mustExist) return mediaNoError;
    struct stat info;
    if (stat(path.c_str(), &info) != 0 || S_ISDIR(info.st_mode)) return mediaFileNotFound;
    return mediaNoError;
}

namespace {
bool isGif(const std::string& path) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    char magic[4] = {};
    bool gif = std::fread(magic, 1, 4, f) == 4 && std::memcmp(magic, "GIF8", 4) == 0;
    std::fclose(f);
    return gif;
}
}  // namespace

mediaImage* mediaOpenImage(const std::string& path) {
    int w = 0, h = 0, channels = 0;
    stbi_uc* pixels = stbi_load(path.c_str(), &w, &h, &channels, 4);
    if (!pixels) return nullptr;
    if (w <= 0 || h <= 0) {
        stbi_image_free(pixels);
        return nullptr;
    }
    auto* image = new mediaImage;
    image->width = w;
    image->height = h;
    image->pixels = pixels;
    // The file's own channel count tells whether it has alpha (grey+alpha or
    // RGBA; a paletted png with transparency counts as RGBA). A gif always
    // comes back with four channels, so look for a transparent pixel instead.
    if (isGif(path)) {
        size_t n = size_t(w) * size_t(h);
        for (size_t i = 0; i < n && !image->alpha; ++i) image->alpha = pixels[4 * i + 3] != 255;
    } else {
        image->alpha = channels == 2 || channels == 4;
    }
    return image;
}

void mediaImageNaturalSize(const mediaImage* image, int& width, int& height) {
    width = image ? image->width : 0;
    height = image ? image->height : 0;
}

int mediaImageDepth(const mediaImage* image) { return image && image->alpha ? 32 : 24; }

bool mediaDrawImage(const mediaImage* image, int width, int height, unsigned char* pixels) {
    if (!image || !pixels || width <= 0 || height <= 0) return false;
    size_t row = 4 * size_t(width);
    if (width == image->width && height == image->height) {
        std::memcpy(pixels, image->pixels, row * height);  // nothing to resample: exact
    } else {
        // Alpha-weighted resampling keeps the colour of invisible pixels from
        // bleeding into the edges of visible ones.
        if (!stbir_resize_uint8_generic(image->pixels, image->width, image->height, 0, pixels, width,
                                        height, 0, 4, image->alpha ? 3 : STBIR_ALPHA_CHANNEL_NONE, 0,
                                        STBIR_EDGE_CLAMP, STBIR_FILTER_DEFAULT,
                                        STBIR_COLORSPACE_LINEAR, nullptr))
            return false;
    }
    // Bottom row first, the row OpenGL puts at t = 0.
    std::vector<unsigned char> tmp(row);
    for (int top = 0, bottom = height - 1; top < bottom; ++top, --bottom) {
        std::memcpy(tmp.data(), pixels + top * row, row);
        std::memcpy(pixels + top * row, pixels + bottom * row, row);
        std::memcpy(pixels + bottom * row, tmp.data(), row);
    }
    return true;
}

void mediaCloseImage(mediaImage* image) {
    if (!image) return;
    stbi_image_free(image->pixels);
    delete image;
}
