// Camera-like JPEG photos written with libjpeg: smooth light over the frame,
// shapes with soft edges, fine texture and sensor noise, so that at quality
// 90 a file is about as large as a camera's. Without the noise, and at low
// quality, a file holds as few bytes for its size as real photos do. The
// rows are made as they are written, so a 24 MP photo never sits in memory
// as RGB. The pixels depend on (x, y, width, height, grain) alone: the same
// call writes the same file.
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

// Row y (0 at the top) of a width x height photo: 3 bytes a pixel, R, G, B;
// with sensor noise, or as smooth as a low-noise camera's.
inline void photoRow(int y, int width, int height, unsigned char* rgb, bool grain = true) {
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
        const float noise = grain ? float(int(h & 0xff) - 128) / 128 * 10 : 0;
        const float tint = grain ? float(int((h >> 8) & 0xff) - 128) / 128 * 3 : 0;
        rgb[3 * x] = clamp(r + noise + tint);
        rgb[3 * x + 1] = clamp(g + noise);
        rgb[3 * x + 2] = clamp(b + noise - tint);
    }
}

// How a photo is stored: its colour layout, quality, and scans.
enum class photoLayout {
    grey,    // luminance only
    yuv420,  // libjpeg's default: colour halved both ways
    yuv422,  // colour halved across
    yuv444,  // colour at full resolution
    cmyk,    // four components at full resolution, inverted as Adobe's files are
    ycck,    // the same CMYK stored as YCCK, its colour as YCbCr is
};
struct photoOptions {
    photoLayout layout = photoLayout::yuv420;
    int quality = 90;
    bool grain = true;
    // Every pixel one colour, as a picture of a blank wall.
    bool flat = false;
    bool progressive = false;
    // With progressive: 0 for libjpeg's simple progression, or this many
    // bands of coefficients per component, each sent in two passes of
    // successive approximation (2 + 2 x bands x components scans).
    int bands = 0;
    // Arithmetic-coded in place of Huffman-coded.
    bool arithmetic = false;
    // A restart marker after every this many rows of MCUs; 0 for none.
    int restartRows = 0;
    // Bands of one grey level over this many rows at the top and at the
    // bottom: a letterbox, a dark ground.
    int bandTop = 0, bandBottom = 0;
    unsigned char bandLevel = 0;
};

// The scan script of bands: DC of every component in two passes, then each
// component's AC coefficients in bands, first their high bits, then the last.
inline std::vector<jpeg_scan_info> photoScanScript(int components, int bands) {
    std::vector<jpeg_scan_info> script;
    jpeg_scan_info dc{};
    dc.comps_in_scan = components;
    for (int c = 0; c < components; ++c) dc.component_index[c] = c;
    dc.Al = 1;
    script.push_back(dc);
    dc.Ah = 1, dc.Al = 0;
    script.push_back(dc);
    for (int pass = 0; pass < 2; ++pass)
        for (int c = 0; c < components; ++c)
            for (int b = 0; b < bands; ++b) {
                jpeg_scan_info ac{};
                ac.comps_in_scan = 1;
                ac.component_index[0] = c;
                ac.Ss = 1 + 63 * b / bands;
                ac.Se = 63 * (b + 1) / bands;
                ac.Ah = pass == 0 ? 0 : 1;
                ac.Al = pass == 0 ? 1 : 0;
                script.push_back(ac);
            }
    return script;
}

// The grey a grey photo holds for an RGB pixel.
inline unsigned char photoGrey(const unsigned char* rgb) {
    return (unsigned char)((77 * rgb[0] + 150 * rgb[1] + 29 * rgb[2] + 128) >> 8);
}

// Inverted CMYK of an RGB pixel, as Adobe's files hold it: the colour is
// C x K, M x K, Y x K (each over 255).
inline void photoCmyk(const unsigned char* rgb, unsigned char* cmyk) {
    const int k = std::max({rgb[0], rgb[1], rgb[2], (unsigned char)1});
    for (int c = 0; c < 3; ++c) cmyk[c] = (unsigned char)((rgb[c] * 255 + k / 2) / k);
    cmyk[3] = (unsigned char)k;
}

namespace photoWriter {
struct errorJump {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};
}  // namespace photoWriter

// Writes a width x height photo as the options say. False when the file
// cannot be written.
inline bool writePhotoJpeg(const std::string& path, int width, int height, const photoOptions& options) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    const photoLayout layout = options.layout;
    const bool cmyk = layout == photoLayout::cmyk || layout == photoLayout::ycck;
    const int components = layout == photoLayout::grey ? 1 : cmyk ? 4 : 3;
    std::vector<unsigned char> rgb(3 * size_t(width)), row(size_t(components) * size_t(width));
    std::vector<jpeg_scan_info> script;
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
    jpeg.input_components = components;
    jpeg.in_color_space = components == 1 ? JCS_GRAYSCALE : components == 4 ? JCS_CMYK : JCS_RGB;
    jpeg_set_defaults(&jpeg);
    if (layout == photoLayout::ycck) jpeg_set_colorspace(&jpeg, JCS_YCCK);
    jpeg_set_quality(&jpeg, options.quality, TRUE);
    jpeg.arith_code = options.arithmetic;
    jpeg.restart_in_rows = options.restartRows;
    if (layout == photoLayout::yuv422) jpeg.comp_info[0].v_samp_factor = 1;
    if (layout == photoLayout::yuv444) jpeg.comp_info[0].h_samp_factor = jpeg.comp_info[0].v_samp_factor = 1;
    if (options.progressive && options.bands > 0) {
        script = photoScanScript(components, options.bands);
        jpeg.scan_info = script.data();
        jpeg.num_scans = int(script.size());
    } else if (options.progressive) {
        jpeg_simple_progression(&jpeg);
    }
    jpeg_start_compress(&jpeg, TRUE);
    while (jpeg.next_scanline < jpeg.image_height) {
        const int y = int(jpeg.next_scanline);
        if (y < options.bandTop || y >= height - options.bandBottom)
            std::fill(rgb.begin(), rgb.end(), options.bandLevel);
        else if (options.flat)
            for (int x = 0; x < width; ++x) rgb[3 * size_t(x)] = 120, rgb[3 * size_t(x) + 1] = 160, rgb[3 * size_t(x) + 2] = 200;
        else
            photoRow(y, width, height, rgb.data(), options.grain);
        for (int x = 0; x < width; ++x) {
            const unsigned char* p = &rgb[3 * size_t(x)];
            unsigned char* out = &row[size_t(components) * size_t(x)];
            if (components == 1)
                out[0] = photoGrey(p);
            else if (components == 4)
                photoCmyk(p, out);
            else
                std::copy(p, p + 3, out);
        }
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&jpeg, rows, 1);
    }
    jpeg_finish_compress(&jpeg);
    jpeg_destroy_compress(&jpeg);
    return std::fclose(file) == 0;
}
