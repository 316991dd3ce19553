// The decoder's pixels: the show's own pictures as their formats' libraries
// decode them, straight (not premultiplied) colour through resampling, the
// resampler's edges against a plain reference of its filters, and Adam7 PNGs
// as their plain twins.
#include <gtest/gtest.h>

#include <cstdio>

#include <gif_lib.h>
#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "engine/texture.h"
#include "media/media.h"
#include "support/fixtures.h"
#include "support/glwindow.h"
#include "support/libjpegdecode.h"
#include "support/pixels.h"
#include "support/pngwrite.h"

namespace {

namespace fs = std::filesystem;
using bytes = std::vector<unsigned char>;

const std::string area = "imagepixels";

// RGBA, 4 bytes a pixel, rows top first as in the file.
struct picture {
    int w = 0, h = 0;
    bytes rgba;
};

// The layer and OpenGL keep the bottom row first.
bytes flipRows(const bytes& rgba, int w, int h) {
    bytes out(rgba.size());
    for (int y = 0; y < h; ++y)
        std::copy_n(&rgba[4 * size_t(y) * w], 4 * size_t(w), &out[4 * size_t(h - 1 - y) * w]);
    return out;
}

// ---- The formats' libraries at full scale ------------------------------------
// Only the show's own files go through these; an error there ends the
// program with the library's message.

picture decodeJpeg(const std::string& path) {
    const libjpegPicture full = libjpegDecode(path);
    picture p{full.w, full.h, {}};
    for (size_t i = 0; i < full.rgb.size(); i += 3) p.rgba.insert(p.rgba.end(), {full.rgb[i], full.rgb[i + 1], full.rgb[i + 2], 255});
    return p;
}

picture decodePng(const std::string& path) {
    picture p;
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return p;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_init_io(png, file);
    png_read_info(png, info);
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    p.w = int(png_get_image_width(png, info));
    p.h = int(png_get_image_height(png, info));
    p.rgba.resize(4 * size_t(p.w) * size_t(p.h));
    std::vector<png_bytep> rows;
    for (int y = 0; y < p.h; ++y) rows.push_back(&p.rgba[4 * size_t(y) * size_t(p.w)]);
    png_read_image(png, rows.data());
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(file);
    return p;
}

// The first frame. The show's GIFs are one frame over the whole screen with
// no transparent colour, which is all this reads.
picture decodeGif(const std::string& path) {
    picture p;
    int error = 0;
    GifFileType* gif = DGifOpenFileName(path.c_str(), &error);
    if (!gif) return p;
    if (DGifSlurp(gif) == GIF_OK && gif->ImageCount > 0) {
        const SavedImage& frame = gif->SavedImages[0];
        const GifImageDesc& d = frame.ImageDesc;
        const ColorMapObject* map = d.ColorMap ? d.ColorMap : gif->SColorMap;
        GraphicsControlBlock control;
        const bool keyed = DGifSavedExtensionToGCB(gif, 0, &control) == GIF_OK &&
                           control.TransparentColor != NO_TRANSPARENT_COLOR;
        EXPECT_FALSE(keyed) << path << ": a transparent colour";
        const bool whole = d.Left == 0 && d.Top == 0 && d.Width == gif->SWidth && d.Height == gif->SHeight;
        EXPECT_TRUE(whole) << path << ": a frame that leaves part of the screen";
        const size_t count = size_t(d.Width) * size_t(d.Height);
        const bool named = map && std::all_of(frame.RasterBits, frame.RasterBits + count,
                                              [map](GifByteType i) { return i < map->ColorCount; });
        EXPECT_TRUE(named) << path << ": an index that names no colour";
        if (!keyed && whole && named) {
            p.w = d.Width;
            p.h = d.Height;
            for (size_t i = 0; i < count; ++i) {
                const GifColorType c = map->Colors[frame.RasterBits[i]];
                p.rgba.insert(p.rgba.end(), {c.Red, c.Green, c.Blue, 255});
            }
        }
    }
    DGifCloseFile(gif, &error);
    return p;
}

// ---- Pictures the tests write and draw -----------------------------------------

// A PNG of the picture, RGB (its alpha dropped) or RGBA, Adam7-interlaced or
// plain, as a file of resources/; returns its name there.
std::string writePng(const std::string& name, const picture& p, int channels, bool interlaced) {
    pngToMemory out;
    png_set_IHDR(out.png, out.info, png_uint_32(p.w), png_uint_32(p.h), 8, channels == 4 ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB,
                 interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(out.png, out.info);
    std::vector<bytes> rows(size_t(p.h));
    for (size_t y = 0; y < rows.size(); ++y)
        for (size_t x = 0; x < size_t(p.w); ++x)
            for (int c = 0; c < channels; ++c) rows[y].push_back(p.rgba[4 * (y * size_t(p.w) + x) + size_t(c)]);
    // Each pass takes the whole rows and keeps its own pixels of them.
    const int passes = png_set_interlace_handling(out.png);
    for (int pass = 0; pass < passes; ++pass)
        for (bytes& row : rows) png_write_row(out.png, row.data());
    return writeFixture(area, name, out.end());
}

// ---- The resampler's math, written plainly ------------------------------------

double catmullRom(double x) {
    x = std::fabs(x);
    if (x < 1) return 1.5 * x * x * x - 2.5 * x * x + 1;
    if (x < 2) return -0.5 * x * x * x + 2.5 * x * x - 4 * x + 2;
    return 0;
}

double mitchell(double x) {
    x = std::fabs(x);
    if (x < 1) return (7 * x * x * x - 12 * x * x + 16.0 / 3) / 6;
    if (x < 2) return ((-7.0 / 3) * x * x * x + 12 * x * x - 20 * x + 32.0 / 3) / 6;
    return 0;
}

// For each of n outputs along an axis of n0 samples: the samples it reads
// (past the ends, the end sample) and their weights, which sum to 1.
std::vector<std::vector<std::pair<int, double>>> axisTaps(int n0, int n) {
    const double s = double(n) / n0;
    const double reach = s >= 1 ? 2 : 2 / s;
    std::vector<std::vector<std::pair<int, double>>> taps(static_cast<size_t>(n));
    for (int o = 0; o < n; ++o) {
        const double c = (o + 0.5) / s - 0.5;
        double sum = 0;
        for (int i = int(std::ceil(c - reach)); i <= int(std::floor(c + reach)); ++i) {
            const double weight = s >= 1 ? catmullRom(i - c) : mitchell((i - c) * s);
            taps[size_t(o)].push_back({std::clamp(i, 0, n0 - 1), weight});
            sum += weight;
        }
        for (auto& tap : taps[size_t(o)]) tap.second /= sum;
    }
    return taps;
}

// The picture at w x h, rows top first: across, then down; with alpha, the
// colour is weighted by it and unweighted at the end.
bytes resample(const picture& p, bool alpha, int w, int h) {
    if (w == p.w && h == p.h) return p.rgba;
    const double tiny = std::ldexp(1.0, -40);
    std::vector<double> source(p.rgba.begin(), p.rgba.end());
    if (alpha)
        for (size_t i = 0; i < source.size(); i += 4)
            for (size_t c = 0; c < 3; ++c) source[i + c] *= source[i + 3] / 255 + tiny;
    const auto across = axisTaps(p.w, w), down = axisTaps(p.h, h);
    std::vector<double> rows(4 * size_t(w) * size_t(p.h)), out(4 * size_t(w) * size_t(h));
    for (size_t y = 0; y < size_t(p.h); ++y)
        for (size_t x = 0; x < size_t(w); ++x)
            for (const auto& [i, weight] : across[x])
                for (size_t c = 0; c < 4; ++c) rows[4 * (y * w + x) + c] += weight * source[4 * (y * p.w + i) + c];
    for (size_t y = 0; y < size_t(h); ++y)
        for (size_t x = 0; x < size_t(w); ++x)
            for (const auto& [j, weight] : down[y])
                for (size_t c = 0; c < 4; ++c) out[4 * (y * w + x) + c] += weight * rows[4 * (j * w + x) + c];
    auto toByte = [](double v) { return (unsigned char)std::clamp(v + 0.5, 0.0, 255.0); };
    bytes result(out.size());
    for (size_t i = 0; i < out.size(); i += 4) {
        const double a = out[i + 3] / 255 + tiny;
        const double undo = !alpha ? 1 : a != 0 ? 1 / a : 0;
        for (size_t c = 0; c < 3; ++c) result[i + c] = toByte(out[i + c] * undo);
        result[i + 3] = toByte(out[i + 3]);
    }
    return result;
}

class ImagePixels : public ::testing::Test {
protected:
    static void SetUpTestSuite() { enterFixtureFolder(); }
    void SetUp() override { ensureGlWindow(); }
};

}  // namespace

// The show's pictures are power-of-two sized, so each texture is its
// picture unresampled: byte for byte the format library's own full decode.
TEST_F(ImagePixels, TheShowsPicturesLoadAsTheirFormatsLibrariesDecodeThem) {
    std::vector<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator("resources", fs::directory_options::follow_directory_symlink)) {
        const fs::path name = entry.path().lexically_relative("resources");
        const std::string extension = name.extension().string();
        if (entry.is_regular_file() && *name.begin() != area &&
            (extension == ".jpg" || extension == ".png" || extension == ".gif"))
            names.push_back(name.string());
    }
    std::sort(names.begin(), names.end());
    ASSERT_FALSE(names.empty()) << "no pictures under resources/";
    for (const std::string& name : names) {
        const std::string extension = fs::path(name).extension().string();
        const picture want = extension == ".jpg"   ? decodeJpeg("resources/" + name)
                             : extension == ".png" ? decodePng("resources/" + name)
                                                   : decodeGif("resources/" + name);
        ASSERT_FALSE(want.rgba.empty()) << name << " did not decode";
        texture t(name, false, false);
        ASSERT_NE(t.id, 0u) << name;
        ASSERT_EQ(t.width, want.w) << name;
        ASSERT_EQ(t.height, want.h) << name;
        EXPECT_TRUE(sameBytes(readTexture(t), flipRows(want.rgba, want.w, want.h), t.width, 0)) << name;
        glDeleteTextures(1, &t.id);
    }
}

// Across a 90 x 60 picture's quadrants of half-alpha, clear and opaque
// colours (resampled to 64 x 64), each quadrant keeps its straight colour and
// its alpha well inside it: a clear one its own colour too.
TEST_F(ImagePixels, ResampledAlphaKeepsEachAreasOwnColour) {
    const unsigned char quadrant[4][4] = {
        {0, 255, 0, 128},    // top left: half-alpha green
        {0, 0, 255, 0},      // top right: clear blue
        {255, 0, 0, 255},    // bottom left: opaque red
        {200, 100, 50, 128}, // bottom right: half-alpha orange
    };
    picture p{90, 60, {}};
    for (int y = 0; y < p.h; ++y)
        for (int x = 0; x < p.w; ++x) {
            const unsigned char* q = quadrant[(y < p.h / 2 ? 0 : 2) + (x < p.w / 2 ? 0 : 1)];
            p.rgba.insert(p.rgba.end(), q, q + 4);
        }
    texture t(writePng("quadrants.png", p, 4, false), false, false);
    ASSERT_NE(t.id, 0u);
    ASSERT_EQ(t.width, 64);
    ASSERT_EQ(t.height, 64);
    const bytes px = readTexture(t);
    // Texel rows count from the bottom: the file's top quadrants are high up.
    const int at[4][2] = {{16, 48}, {48, 48}, {16, 16}, {48, 16}};
    for (int k = 0; k < 4; ++k) {
        const unsigned char* got = &px[4 * (size_t(at[k][1]) * 64 + size_t(at[k][0]))];
        EXPECT_EQ(std::vector<int>(got, got + 4), std::vector<int>(quadrant[k], quadrant[k] + 4)) << "quadrant " << k;
    }
}

// A 13 x 7 picture whose first and last columns and rows stand apart from
// their neighbours, enlarged and reduced (and both at once), with and without
// alpha, is what the plain reference of the filters makes of it.
TEST(ImagePixelsResampler, EnlargedAndReducedPicturesMatchThePlainReferenceAtTheEdges) {
    auto edges = [](bool alpha) {
        picture p{13, 7, {}};
        for (int y = 0; y < p.h; ++y)
            for (int x = 0; x < p.w; ++x) {
                const int r = x == 0 ? 250 : x == 12 ? 5 : 60 + 12 * x;
                const int g = y == 0 ? 10 : y == 6 ? 245 : 90 + 20 * y;
                const int b = (37 * x + 91 * y) % 200 + 20;
                const int a = !alpha ? 255 : x == 12 ? 40 : y == 6 ? 90 : x == 0 ? 255 : 150 + 8 * y;
                p.rgba.insert(p.rgba.end(), {(unsigned char)r, (unsigned char)g, (unsigned char)b, (unsigned char)a});
            }
        return p;
    };
    const picture opaque = edges(false), translucent = edges(true);
    const std::string rgbName = writePng("edges-rgb.png", opaque, 3, false);
    const std::string rgbaName = writePng("edges-rgba.png", translucent, 4, false);
    const struct {
        bool alpha;
        int w, h;
    } cases[] = {{false, 16, 8}, {false, 4, 4}, {false, 27, 3}, {true, 16, 8}, {true, 5, 3}};
    for (const auto& c : cases) {
        const picture& p = c.alpha ? translucent : opaque;
        const bytes want = flipRows(resample(p, c.alpha, c.w, c.h), c.w, c.h);
        EXPECT_TRUE(sameBytes(drawPicture("resources/" + (c.alpha ? rgbaName : rgbName), c.w, c.h), want, c.w, 1))
            << (c.alpha ? "RGBA" : "RGB") << " 13x7 to " << c.w << "x" << c.h;
    }
}

// An Adam7 PNG makes the texture its plain twin makes: byte for byte at the
// picture's own size (and that is the picture), within a level when
// resampled, where the passes' pieces of a row are summed apart.
TEST_F(ImagePixels, InterlacedPngsGiveThePlainPngsTexture) {
    const struct {
        int w, h, channels;
    } cases[] = {{37, 14, 3}, {37, 14, 4}, {3, 5, 4}, {32, 16, 3}, {32, 16, 4}};
    unsigned seed = 11;
    for (const auto& c : cases) {
        // Noise, so that any pixel out of place shows; alpha kept well clear
        // of 0, where dividing it out would magnify rounding.
        picture p{c.w, c.h, {}};
        auto next = [&seed] { return (unsigned char)((seed = seed * 1103515245u + 12345u) >> 16); };
        for (int i = 0; i < c.w * c.h; ++i) {
            const unsigned char r = next(), g = next(), b = next(), a = next();
            p.rgba.insert(p.rgba.end(), {r, g, b, c.channels == 4 ? (unsigned char)(64 + a % 192) : (unsigned char)255});
        }
        const std::string stem = std::to_string(c.w) + "x" + std::to_string(c.h) + "-" + std::to_string(c.channels);
        texture plain(writePng(stem + ".png", p, c.channels, false), false, false);
        texture laced(writePng(stem + "-adam7.png", p, c.channels, true), false, false);
        ASSERT_NE(plain.id, 0u) << stem;
        ASSERT_NE(laced.id, 0u) << stem;
        ASSERT_EQ(laced.width, plain.width) << stem;
        ASSERT_EQ(laced.height, plain.height) << stem;
        const bool exact = plain.width == c.w && plain.height == c.h;
        const bytes plainBytes = readTexture(plain);
        EXPECT_TRUE(sameBytes(readTexture(laced), plainBytes, plain.width, exact ? 0 : 1)) << stem;
        if (exact) {
            EXPECT_TRUE(sameBytes(plainBytes, flipRows(p.rgba, c.w, c.h), c.w, 0)) << stem;
        }
    }
}
