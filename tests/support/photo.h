// Camera-like JPEG photos written with libjpeg: smooth light over the frame,
// shapes with soft edges, fine texture and sensor noise, so that at quality
// 90 a file is about as large as a camera's. The rows are made as they are
// written, so a 24 MP photo never sits in memory as RGB. The pixels depend on
// (x, y, width, height) alone: the same call writes the same file.
// For the media benchmark, and for picture tests that want real photos.
#pragma once

#include <algorithm>
#include <cmath>
#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include <jpeglib.h>

// Row y (0 at the top) of a width x height photo: 3 bytes a pixel, R, G, B.
inline void photoRow(int y, int width, int height, unsigned char* rgb) {
    const auto clamp = [](float c) { return (unsigned char)(c < 0 ? 0 : c > 255 ? 255 : c + 0.5f); };
    const float v = float(y) / float(height);
    for (int x = 0; x < width; ++x) {
        const float u = float(x) / float(width);
        float r, g, b;
        if (v < 0.45f) {  // sky, paler towards the horizon
            const float t = v / 0.45f;
            r = 70 + 120 * t, g = 120 + 90 * t, b = 200 + 40 * t;
        } else {  // ground, darker towards the bottom, with a lit patch
            const float t = (v - 0.45f) / 0.55f;
            const float lit = 40 * std::max(0.0f, 1 - 4 * ((u - 0.6f) * (u - 0.6f) + (t - 0.3f) * (t - 0.3f)));
            r = 110 - 50 * t + lit, g = 125 - 45 * t + lit, b = 60 - 30 * t + lit / 2;
            // Grass: a fine texture a few pixels across.
            const float blade = 18 * std::sin(float(x) * 1.7f + 3 * std::sin(float(y) * 0.23f)) *
                                std::sin(float(y) * 0.9f + float(x) * 0.05f);
            r += blade * 0.6f, g += blade, b += blade * 0.3f;
        }
        // A round shape with a soft rim, shaded from the left.
        const float dx = (u - 0.3f) * float(width) / float(height), dy = v - 0.4f, d = std::sqrt(dx * dx + dy * dy);
        if (d < 0.16f) {
            const float shade = 0.6f + 0.4f * (0.16f - d) / 0.16f - dx;
            const float edge = std::min(1.0f, (0.16f - d) * 200);
            r += edge * (200 * shade - r), g += edge * (90 * shade - g), b += edge * (40 * shade - b);
        }
        // Sensor noise: mostly in brightness, a little in colour.
        uint32_t h = uint32_t(x) * 374761393u + uint32_t(y) * 668265263u;
        h = (h ^ (h >> 13)) * 1274126177u;
        h ^= h >> 16;
        const float grain = float(int(h & 0xff) - 128) / 128 * 10;
        const float tint = float(int((h >> 8) & 0xff) - 128) / 128 * 3;
        rgb[3 * x] = clamp(r + grain + tint);
        rgb[3 * x + 1] = clamp(g + grain);
        rgb[3 * x + 2] = clamp(b + grain - tint);
    }
}

namespace photoWriter {
struct errorJump {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};
}  // namespace photoWriter

// Writes a width x height photo at the given quality, 4:2:0 as libjpeg's
// defaults have it; progressive with libjpeg's simple progression, else
// baseline. False when the file cannot be written.
inline bool writePhotoJpeg(const std::string& path, int width, int height, bool progressive, int quality = 90) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    std::vector<unsigned char> row(3 * size_t(width));
    jpeg_compress_struct jpeg;
    photoWriter::errorJump error;
    jpeg.err = jpeg_std_error(&error.manager);
    // libjpeg's own handling of an error ends the process.
    error.manager.error_exit = [](j_common_ptr info) {
        std::longjmp(reinterpret_cast<photoWriter::errorJump*>(info->err)->jump, 1);
    };
    if (setjmp(error.jump)) {
        jpeg_destroy_compress(&jpeg);
        std::fclose(file);
        return false;
    }
    jpeg_create_compress(&jpeg);
    jpeg_stdio_dest(&jpeg, file);
    jpeg.image_width = JDIMENSION(width);
    jpeg.image_height = JDIMENSION(height);
    jpeg.input_components = 3;
    jpeg.in_color_space = JCS_RGB;
    jpeg_set_defaults(&jpeg);
    jpeg_set_quality(&jpeg, quality, TRUE);
    if (progressive) jpeg_simple_progression(&jpeg);
    jpeg_start_compress(&jpeg, TRUE);
    while (jpeg.next_scanline < jpeg.image_height) {
        photoRow(int(jpeg.next_scanline), width, height, row.data());
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&jpeg, rows, 1);
    }
    jpeg_finish_compress(&jpeg);
    jpeg_destroy_compress(&jpeg);
    return std::fclose(file) == 0;
}
