/*
 * Writes image files into resources/ (PNG and JPEG through stb_image_write, GIF and paletted PNG
 * through ImageMagick's convert), loads them as texture objects and reads the GL texture back. The
 * checks cover rounding sizes to powers of two, the vertical flip that puts the file's first row
 * last, which sources keep their alpha, filter choice, the mipmap chain, and what a missing or
 * undecodable file leaves behind. quadrants and noise build pixels in file order, top row first
 * with four bytes each, while texel, asTexture, readLevels and halved work in texture order,
 * bottom row first. TextureTest enters its fixture folder once per suite and ensures a GL window
 * before each test, since loading uploads a texture.
 */
#include <gtest/gtest.h>

#include <stb/stb_image_write.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/texture.h"
#include "support/fixtures.h"
#include "support/glwindow.h"
#include "support/pixels.h"

namespace {

// Every test process works in its own fixture folder with its own
// resources/, so tests running side by side never share fixtures.
class TextureTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { enterFixtureFolder(); }
    void SetUp() override { ensureGlWindow(); }
};

struct rgba {
    unsigned char r, g, b, a;
};

// w x h image whose four quadrants have the given colours (top-left,
// top-right, bottom-left, bottom-right as seen in the file).
std::vector<unsigned char> quadrants(int w, int h, rgba tl, rgba tr, rgba bl, rgba br) {
    // Four bytes per pixel; size_t keeps the product out of int arithmetic.
    std::vector<unsigned char> px(4 * size_t(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Rows above h / 2 and columns left of w / 2 form the top and left quadrants. With an
            // odd size the extra row or column goes to the bottom or right: for h = 5, rows 0 and
            // 1 are top and rows 2 to 4 are bottom.
            rgba c = y < h / 2 ? (x < w / 2 ? tl : tr) : (x < w / 2 ? bl : br);
            unsigned char* p = &px[4 * (size_t(y) * w + x)];
            p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
        }
    return px;
}

// Turns RGBA into the requested channel count: 4 keeps all, 3 drops alpha, 2 keeps red as grey
// plus alpha, and 1 keeps red. The row stride is w * channels.
void writePng(const std::string& name, int w, int h, int channels, const std::vector<unsigned char>& rgbaPixels) {
    std::vector<unsigned char> px;
    for (size_t i = 0; i < rgbaPixels.size(); i += 4) {
        if (channels == 2) {  // grey from red, and alpha
            px.push_back(rgbaPixels[i]);
            px.push_back(rgbaPixels[i + 3]);
        } else {
            for (int c = 0; c < channels; ++c) px.push_back(rgbaPixels[i + c]);
        }
    }
    // A failed ASSERT inside a void helper returns only from the helper; the calling test goes on.
    ASSERT_TRUE(stbi_write_png(("resources/" + name).c_str(), w, h, channels, px.data(), w * channels));
}

// JPEG holds no alpha, so only red, green and blue are kept. Quality 95 is still lossy, which is
// why colour checks on JPEG files carry a tolerance.
void writeJpg(const std::string& name, int w, int h, const std::vector<unsigned char>& rgbaPixels) {
    std::vector<unsigned char> px;
    for (size_t i = 0; i < rgbaPixels.size(); i += 4)
        for (int c = 0; c < 3; ++c) px.push_back(rgbaPixels[i + c]);
    ASSERT_TRUE(stbi_write_jpg(("resources/" + name).c_str(), w, h, 3, px.data(), 95));
}

// Converts a png of resources/ with ImageMagick (gif, paletted png).
void convertImage(const std::string& from, const std::string& to) {
    // to carries its own path and may start with a format prefix such as PNG8:. A nonzero exit
    // status fails the test.
    std::string cmd = "convert resources/" + from + " " + to;
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
}

// Texel (x, y) of a read-back texture, y counted from the first (bottom) row.
rgba texel(const std::vector<unsigned char>& px, int width, int x, int y) {
    const unsigned char* p = &px[4 * (size_t(y) * width + x)];
    return {p[0], p[1], p[2], p[3]};
}

// Colours must be within tolerance; alpha must match exactly.
void expectNear(rgba got, rgba want, int tolerance, const char* where) {
    EXPECT_NEAR(got.r, want.r, tolerance) << where;
    EXPECT_NEAR(got.g, want.g, tolerance) << where;
    EXPECT_NEAR(got.b, want.b, tolerance) << where;
    EXPECT_EQ(got.a, want.a) << where;
}

// Captures what load prints to stdout; the flush pushes buffered output into the capture before it
// is read back.
std::string loadCapturingOutput(texture& t, const std::string& name) {
    ::testing::internal::CaptureStdout();
    t.load(name, true, false);
    std::fflush(stdout);
    return ::testing::internal::GetCapturedStdout();
}

const rgba red{255, 0, 0, 255}, green{0, 255, 0, 255}, blue{0, 0, 255, 255}, white{255, 255, 255, 255};

}  // namespace

// Non-positive inputs give 1. A tie goes to the smaller power (3 gives 2, 6 gives 4, 96 gives 64,
// 384 gives 256), one past a tie goes up (385 gives 512), and no result exceeds 512.
TEST(NearestPowerOfTwo, RoundsToTheCloserPowerWithTiesDownAndCapsAt512) {
    const int cases[][2] = {{INT_MIN, 1}, {-5, 1}, {0, 1},   {1, 1},     {2, 2},     {3, 2},
                            {6, 4},       {7, 8},  {96, 64}, {100, 128}, {200, 256}, {384, 256},
                            {385, 512},   {511, 512}, {512, 512}, {640, 512}, {2000, 512}, {INT_MAX, 512}};
    for (auto& c : cases) EXPECT_EQ(nearestPowerOfTwo(c[0]), c[1]) << "n = " << c[0];
}

// Without smooth, both filters are nearest even when mipmaps are on; the mipmapped minification
// filter appears only when both flags are set.
TEST(TextureFilters, FollowSmoothAndMipmapFlags) {
    struct {
        bool smooth, mipmaps;
        GLint mag, min;
    } cases[] = {{false, false, GL_NEAREST, GL_NEAREST},
                 {false, true, GL_NEAREST, GL_NEAREST},
                 {true, false, GL_LINEAR, GL_LINEAR},
                 {true, true, GL_LINEAR, GL_LINEAR_MIPMAP_LINEAR}};
    for (auto& c : cases) {
        texture t;
        t.smooth = c.smooth;
        t.mipmaps = c.mipmaps;
        EXPECT_EQ(t.magFilter(), c.mag) << c.smooth << c.mipmaps;
        EXPECT_EQ(t.minFilter(), c.min) << c.smooth << c.mipmaps;
    }
}

TEST(TextureDefault, HasNoTextureAndZeroSize) {
    texture t;
    EXPECT_EQ(t.id, 0u);
    EXPECT_EQ(t.width, 0);
    EXPECT_EQ(t.height, 0);
    EXPECT_FALSE(t.smooth);
    EXPECT_FALSE(t.mipmaps);
}

// 640 by 480 becomes 512 by 512 (640 is over the cap, and 480 is nearer 512 than 256). 300 by 200
// becomes 256 by 256 (300 is 44 from 256; 200 is 56 from 256 but 72 from 128). 96 by 96 is a tie
// and becomes 64. Level 1 exists at half the width because these textures load with mipmaps.
TEST_F(TextureTest, SourceSizesBecomeNearestPowersOfTwo) {
    writeJpg("wide.jpg", 640, 480, quadrants(640, 480, red, green, blue, white));
    writePng("odd.png", 300, 200, 3, quadrants(300, 200, red, green, blue, white));
    writePng("square.png", 96, 96, 4, quadrants(96, 96, red, green, blue, white));
    convertImage("square.png", "resources/square.gif");
    struct {
        const char* name;
        int width, height;
    } cases[] = {{"wide.jpg", 512, 512}, {"odd.png", 256, 256}, {"square.gif", 64, 64}};
    for (auto& c : cases) {
        texture t(c.name, true, true);
        ASSERT_NE(t.id, 0u) << c.name;
        EXPECT_EQ(t.width, c.width) << c.name;
        EXPECT_EQ(t.height, c.height) << c.name;
        EXPECT_TRUE(t.smooth);
        EXPECT_TRUE(t.mipmaps);
        GLint w = 0, h = 0, w1 = 0;
        glBindTexture(GL_TEXTURE_2D, t.id);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &w);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &h);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 1, GL_TEXTURE_WIDTH, &w1);
        EXPECT_EQ(w, c.width) << c.name;
        EXPECT_EQ(h, c.height) << c.name;
        EXPECT_EQ(w1, c.width / 2) << c.name << ": mipmap level 1";
        // The file's top-left quadrant is in the last rows; far from the
        // quadrant edges the resampled colours are the file's.
        auto px = readTexture(t);
        // Samples sit two texels in from each corner; a tolerance of 12 covers JPEG loss and
        // resampling.
        expectNear(texel(px, t.width, 2, t.height - 3), red, 12, c.name);
        expectNear(texel(px, t.width, t.width - 3, t.height - 3), green, 12, c.name);
        expectNear(texel(px, t.width, 2, 2), blue, 12, c.name);
        expectNear(texel(px, t.width, t.width - 3, 2), white, 12, c.name);
    }
}

// An 8 by 8 opaque black file with only its first pixel red, loaded without smoothing so the check
// can be exact: the red texel has to be at column 0 of row 7, the texture's last row.
TEST_F(TextureTest, TopLeftPixelOfTheFileLandsInTheLastRow) {
    std::vector<unsigned char> px(4 * 8 * 8, 0);
    // Sets alpha to 255 for every pixel.
    for (size_t i = 3; i < px.size(); i += 4) px[i] = 255;
    px[0] = 255;  // the very first pixel of the file: red
    writePng("corner.png", 8, 8, 4, px);
    texture t("corner.png", false, false);
    ASSERT_NE(t.id, 0u);
    auto got = readTexture(t);
    expectNear(texel(got, 8, 0, 7), red, 0, "last row, first texel");
    expectNear(texel(got, 8, 0, 0), {0, 0, 0, 255}, 0, "first row");
}

// Top-left red and bottom-right white are opaque, while top-right has alpha 128 and bottom-left
// alpha 0 wherever the source keeps alpha. Sources without alpha (JPEG, RGB PNG) come back with
// alpha 255 throughout. The paletted PNG and clear.gif come from a pattern whose quadrants are
// only fully clear or fully opaque, and they keep the clear quadrant. A GIF with no transparency
// is opaque throughout.
TEST_F(TextureTest, AlphaKeptOnlyWhereTheSourceHasIt) {
    const rgba clear{0, 0, 255, 0}, half{0, 255, 0, 128};
    auto pattern = quadrants(64, 64, red, half, clear, white);
    writeJpg("alpha.jpg", 64, 64, pattern);
    writePng("rgb.png", 64, 64, 3, pattern);
    writePng("rgba.png", 64, 64, 4, pattern);
    writePng("greyalpha.png", 64, 64, 2, pattern);
    auto binary = quadrants(64, 64, red, green, clear, white);
    writePng("binary.png", 64, 64, 4, binary);
    convertImage("binary.png", "PNG8:resources/paletted.png");
    convertImage("binary.png", "resources/clear.gif");
    writePng("opaque.png", 64, 64, 4, quadrants(64, 64, red, green, blue, white));
    convertImage("opaque.png", "resources/opaque.gif");

    struct {
        const char* name;
        unsigned char topRight, bottomLeft;  // alpha of those quadrants
    } cases[] = {{"alpha.jpg", 255, 255},     {"rgb.png", 255, 255}, {"rgba.png", 128, 0},
                 {"greyalpha.png", 128, 0},   {"paletted.png", 255, 0}, {"clear.gif", 255, 0},
                 {"opaque.gif", 255, 255}};
    for (auto& c : cases) {
        texture t(c.name, false, false);
        ASSERT_NE(t.id, 0u) << c.name;
        auto px = readTexture(t);
        // Texture rows run bottom first, so y = 56 samples the file's top half and y = 8 its
        // bottom half.
        EXPECT_EQ(texel(px, 64, 8, 56).a, 255) << c.name << " top-left";
        EXPECT_EQ(texel(px, 64, 56, 56).a, c.topRight) << c.name << " top-right";
        EXPECT_EQ(texel(px, 64, 8, 8).a, c.bottomLeft) << c.name << " bottom-left";
        EXPECT_EQ(texel(px, 64, 56, 8).a, 255) << c.name << " bottom-right";
    }
}

// The message names the path with resources/ in front, and the texture keeps its default id and
// size.
TEST_F(TextureTest, MissingFilePrintsTheMessageAndGivesNoTexture) {
    texture t;
    std::string out = loadCapturingOutput(t, "nothere.png");
    EXPECT_EQ(out, "error getting FSSpec for image file: resources/nothere.png\n");
    EXPECT_EQ(t.id, 0u);
    EXPECT_EQ(t.width, 0);
    EXPECT_EQ(t.height, 0);
}

// A file whose header is read has its size written before its pixels fail.
TEST_F(TextureTest, UndecodableFileGivesNoTextureAndNoMessage) {
    // 60 bytes keep the 8-byte PNG signature and the 25-byte IHDR chunk that holds the size, but
    // no pixel data, so the width becomes 32 while the id stays 0.
    const struct {
        const char* name;
        int width;
    } cases[] = {{"garbage.png", 0}, {"empty.jpg", 0}, {"truncated.png", 32}};
    FILE* f = std::fopen("resources/garbage.png", "wb");
    std::fputs("this is not an image\n", f);
    std::fclose(f);
    std::fclose(std::fopen("resources/empty.jpg", "wb"));
    writePng("whole.png", 32, 32, 4, quadrants(32, 32, red, green, blue, white));
    ASSERT_EQ(std::system("head -c 60 resources/whole.png > resources/truncated.png"), 0);
    for (const auto& c : cases) {
        texture t;
        EXPECT_EQ(loadCapturingOutput(t, c.name), "") << c.name;
        EXPECT_EQ(t.id, 0u) << c.name;
        EXPECT_EQ(t.width, c.width) << c.name;
    }
}

TEST_F(TextureTest, PathLongerThan258CharactersFailsLikeAMissingFile) {
    // "resources/" + dir + "/" + file: 258 characters loads, 259 does not.
    std::string dir(200, 'd');
    ASSERT_EQ(mkdir(("resources/" + dir).c_str(), 0755), 0);
    // The 200-character folder, a slash, 43 letters and .png make 248 characters, or 258 with
    // resources/; tooLong has one letter more.
    std::string fits = dir + "/" + std::string(258 - 10 - 201 - 4, 'f') + ".png";
    std::string tooLong = dir + "/" + std::string(259 - 10 - 201 - 4, 'f') + ".png";
    ASSERT_EQ(fits.size() + 10, 258u);
    ASSERT_EQ(tooLong.size() + 10, 259u);
    writePng(fits, 4, 4, 4, quadrants(4, 4, red, green, blue, white));
    writePng(tooLong, 4, 4, 4, quadrants(4, 4, red, green, blue, white));

    texture ok;
    // A path that fits loads without printing anything and gets a texture.
    EXPECT_EQ(loadCapturingOutput(ok, fits), "");
    EXPECT_NE(ok.id, 0u);
    texture failed;
    EXPECT_EQ(loadCapturingOutput(failed, tooLong),
              "error getting FSSpec for image file: resources/" + tooLong + "\n");
    EXPECT_EQ(failed.id, 0u);
    EXPECT_EQ(failed.width, 0);
}

namespace {

// One mipmap level as read back: width * height texels of four bytes each.
struct level {
    int width, height;
    std::vector<unsigned char> rgba;  // rows bottom first
};

// Every level of the texture, level 0 first.
std::vector<level> readLevels(GLuint id) {
    // Reads level after level until GL reports a zero width or height for a level that does not
    // exist. Pack alignment 1 keeps the read-back rows tightly packed, matching the buffer size.
    std::vector<level> levels;
    glBindTexture(GL_TEXTURE_2D, id);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    for (GLint n = 0;; ++n) {
        GLint w = 0, h = 0;
        glGetTexLevelParameteriv(GL_TEXTURE_2D, n, GL_TEXTURE_WIDTH, &w);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, n, GL_TEXTURE_HEIGHT, &h);
        if (w == 0 || h == 0) return levels;
        levels.push_back({w, h, std::vector<unsigned char>(4 * size_t(w) * size_t(h))});
        glGetTexImage(GL_TEXTURE_2D, n, GL_RGBA, GL_UNSIGNED_BYTE, levels.back().rgba.data());
    }
}

// The level below l: each texel the mean of a 2x2 block, or of 2x1 where a
// side is already one texel.
level halved(const level& l) {
    // A side halves unless it is already 1, so a 16 by 1 level becomes 8 by 1 by averaging pairs
    // along x.
    const int sx = l.width > 1 ? 2 : 1, sy = l.height > 1 ? 2 : 1;
    level half{l.width / sx, l.height / sy, {}};
    half.rgba.resize(4 * size_t(half.width) * size_t(half.height));
    for (int y = 0; y < half.height; ++y)
        for (int x = 0; x < half.width; ++x)
            for (int c = 0; c < 4; ++c) {
                int sum = 0;
                for (int dy = 0; dy < sy; ++dy)
                    for (int dx = 0; dx < sx; ++dx)
                        sum += l.rgba[4 * (size_t(sy * y + dy) * l.width + size_t(sx * x + dx)) + c];
                // Rounds half up: texels of 3 and 4 average to (7 + 1) / 2 = 4.
                half.rgba[4 * (size_t(y) * half.width + x) + c] = (unsigned char)((sum + sx * sy / 2) / (sx * sy));
            }
    return half;
}

// Bytes of got further than tolerance from want (all of them if the sizes differ).
size_t bytesOff(const std::vector<unsigned char>& got, const std::vector<unsigned char>& want, int tolerance) {
    // When the sizes differ, every byte of the larger buffer counts as off, so such a comparison
    // never passes.
    if (got.size() != want.size()) return std::max(got.size(), want.size());
    size_t off = 0;
    for (size_t i = 0; i < got.size(); ++i) off += std::abs(int(got[i]) - int(want[i])) > tolerance;
    return off;
}

std::vector<unsigned char> noise(int w, int h, unsigned seed) {
    std::vector<unsigned char> px(4 * size_t(w) * h);
    // A linear congruential sequence, stepped once per byte with its high bits kept, so each seed
    // gives its own repeatable pattern in all four channels, alpha included.
    for (unsigned char& c : px) c = (unsigned char)((seed = seed * 1103515245u + 12345u) >> 16);
    return px;
}

// The file's rows as a texture holds them, bottom first; with opaque, alpha 255.
std::vector<unsigned char> asTexture(const std::vector<unsigned char>& file, int w, int h, bool opaque) {
    // Texture row y is file row h - 1 - y; with opaque set, alpha becomes 255, as in a texture
    // made from a source without alpha.
    std::vector<unsigned char> px(file.size());
    for (int y = 0; y < h; ++y)
        std::copy_n(&file[4 * size_t(h - 1 - y) * w], 4 * size_t(w), &px[4 * size_t(y) * w]);
    if (opaque)
        for (size_t i = 3; i < px.size(); i += 4) px[i] = 255;
    return px;
}

}  // namespace

// With mipmaps every level down to 1x1 is there, each the box average of the
// one above, square or not and down to one texel wide or high; without them
// only level 0. Level 0 is the same either way and, for a file at a texture
// size, is the file itself. A source without alpha is opaque at every level;
// one with alpha keeps it in every level.
TEST_F(TextureTest, MipmapLevelsHalveTheLevelAboveDownToOneTexel) {
    enum kind { rgbaPng, rgbPng, jpg };
    const struct {
        int width, height;
        kind format;
        int texWidth, texHeight;  // the texture's size, a power of two
    } cases[] = {{64, 64, rgbaPng, 64, 64}, {32, 8, rgbaPng, 32, 8}, {4, 32, rgbaPng, 4, 32},
                 {16, 1, rgbaPng, 16, 1},   {1, 8, rgbaPng, 1, 8},   {2, 2, rgbaPng, 2, 2},
                 {1, 1, rgbaPng, 1, 1},     {8, 32, rgbPng, 8, 32},  {64, 16, jpg, 64, 16},
                 {40, 20, rgbPng, 32, 16}};
    // Each case takes a new seed, so no two files share their noise. 40 by 20 is the only size
    // that gets resampled, to 32 by 16: 40 is 8 from 32, and 20 is 4 from 16.
    unsigned seed = 7;
    for (const auto& c : cases) {
        const std::string name = "levels" + std::to_string(c.width) + "x" + std::to_string(c.height) +
                                 (c.format == jpg ? ".jpg" : c.format == rgbPng ? "rgb.png" : ".png");
        const auto file = noise(c.width, c.height, seed++);
        if (c.format == jpg)
            writeJpg(name, c.width, c.height, file);
        else
            writePng(name, c.width, c.height, c.format == rgbaPng ? 4 : 3, file);
        // JPEG and RGB PNG sources carry no alpha.
        const bool opaque = c.format != rgbaPng;

        texture plain(name, true, false), mipmapped(name, true, true);
        ASSERT_NE(plain.id, 0u) << name;
        ASSERT_NE(mipmapped.id, 0u) << name;
        const auto only = readLevels(plain.id);
        const auto levels = readLevels(mipmapped.id);
        size_t count = 1;
        // One level per halving of the longer side, plus level 0: 64 gives 7 levels, 32 by 8 gives
        // 6, and 1 by 1 gives 1 even with mipmaps.
        for (int side = std::max(c.texWidth, c.texHeight); side > 1; side /= 2) ++count;
        ASSERT_EQ(only.size(), 1u) << name << ": levels without mipmaps";
        ASSERT_EQ(levels.size(), count) << name << ": levels with mipmaps";
        ASSERT_EQ(levels[0].width, c.texWidth) << name;
        ASSERT_EQ(levels[0].height, c.texHeight) << name;
        EXPECT_EQ(bytesOff(levels[0].rgba, only[0].rgba, 0), 0u) << name << ": level 0 with and without mipmaps";
        // Only a lossless file that is already at its texture size can be compared byte for byte.
        if (c.format != jpg && c.width == c.texWidth && c.height == c.texHeight) {
            EXPECT_EQ(bytesOff(levels[0].rgba, asTexture(file, c.width, c.height, opaque), 0), 0u)
                << name << ": level 0 against the file";
        }

        for (size_t n = 0; n < levels.size(); ++n) {
            const level& l = levels[n];
            if (n > 0) {
                const level want = halved(levels[n - 1]);
                ASSERT_EQ(l.width, want.width) << name << " level " << n;
                ASSERT_EQ(l.height, want.height) << name << " level " << n;
                // A tolerance of 1 allows for a generator that rounds its averages differently.
                EXPECT_EQ(bytesOff(l.rgba, want.rgba, 1), 0u) << name << " level " << n << " against the level above";
            }
            if (opaque) {
                EXPECT_EQ(countPixels(l.rgba, [](const pixel& p) { return p[3] != 255; }), 0)
                    << name << " level " << n << ": texels not opaque";
            }
        }
    }
}
