// The generated resources/ folder: every file the show reads is there, in the
// format its reader expects, and the generator writes the same bytes each run.
#include "shapes/profile.h"
#include "shapes/terrain.h"
#include "support/scene.h"
#include "tools/assetgen/assetlist.h"

#include <gif_lib.h>
#include <gtest/gtest.h>
#include <mpg123.h>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// This reads the whole file as raw bytes. A file that cannot be opened gives an empty vector.
std::vector<uint8_t> readBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// Big-endian: the bytes 00 00 01 00 give 256. le32 and le16 read the same order reversed.
uint32_t be32(const std::vector<uint8_t>& b, size_t at) {
    return uint32_t(b[at]) << 24 | uint32_t(b[at + 1]) << 16 | uint32_t(b[at + 2]) << 8 | b[at + 3];
}
uint32_t le32(const std::vector<uint8_t>& b, size_t at) {
    return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24;
}
// The bytes are promoted to int before the shift, so b[at + 1] << 8 cannot overflow.
uint16_t le16(const std::vector<uint8_t>& b, size_t at) { return uint16_t(b[at] | b[at + 1] << 8); }

using assetgen::assetEntry;
using assetgen::assetKind;
using assetgen::assetList;

// The signature (8 bytes) and the IHDR chunk (length 4, type 4, data 13, CRC 4) make 33 bytes.
// That is why 34 bytes are required, with the width at 16 and the height at 20.
void checkPng(const assetEntry& a, const std::vector<uint8_t>& bytes) {
    static const uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    ASSERT_GT(bytes.size(), 33u);
    ASSERT_TRUE(std::equal(signature, signature + 8, bytes.begin()));
    EXPECT_EQ(be32(bytes, 16), uint32_t(a.width));
    EXPECT_EQ(be32(bytes, 20), uint32_t(a.height));
    EXPECT_EQ(bytes[24], 8) << "bit depth";
    EXPECT_EQ(bytes[25], 6) << "colour type RGBA";
    // The sprites' soft edges are an alpha channel of their own: no palette or
    // tRNS chunk (a palette's alphas or a colour key) stands in for it.
    for (size_t at = 8; at + 8 <= bytes.size();) {
        std::string type(bytes.begin() + at + 4, bytes.begin() + at + 8);
        EXPECT_NE(type, "PLTE");
        EXPECT_NE(type, "tRNS");
        at += 12 + be32(bytes, at);
    }
    int w = 0, h = 0, n = 0;
    // The last argument asks stb for four channels whatever the file holds, so p[3] is always
    // alpha.
    unsigned char* px = stbi_load_from_memory(bytes.data(), int(bytes.size()), &w, &h, &n, 4);
    ASSERT_NE(px, nullptr);
    // The border is 4% of the width, rounded up: a width of 64 gives ceil(2.56) = 3 texels on
    // every side.
    int border = int(std::ceil(0.04 * w));
    int maxAlpha = 0, leaksOnBorder = 0, blackTransparent = 0;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const unsigned char* p = px + (size_t(y) * w + x) * 4;
            maxAlpha = std::max(maxAlpha, int(p[3]));
            bool edge = x < border || y < border || x >= w - border || y >= h - border;
            if (edge && p[3] != 0) ++leaksOnBorder;
            // A fully transparent texel counts here only if its RGB is also all zero.
            if (p[3] == 0 && p[0] == 0 && p[1] == 0 && p[2] == 0) ++blackTransparent;
        }
    }
    stbi_image_free(px);
    EXPECT_EQ(leaksOnBorder, 0) << "texels with alpha on the transparent border";
    EXPECT_EQ(blackTransparent, 0) << "transparent texels must carry the rim colour";
    EXPECT_GT(maxAlpha, 128) << "the sprite has something to show";
}

// The check walks the marker segments after SOI. Each segment's length counts its own two bytes
// but not the marker, so the next marker is at at + 2 + length. The walk returns at the first
// SOF0, which comes before the scan data, so entropy-coded bytes are never stepped over.
void checkJpg(const assetEntry& a, const std::vector<uint8_t>& bytes) {
    ASSERT_GE(bytes.size(), 4u);
    ASSERT_EQ(bytes[0], 0xFF);
    ASSERT_EQ(bytes[1], 0xD8);
    for (size_t at = 2; at + 4 <= bytes.size();) {
        ASSERT_EQ(bytes[at], 0xFF) << "marker expected at " << at;
        uint8_t marker = bytes[at + 1];
        size_t length = size_t(bytes[at + 2]) << 8 | bytes[at + 3];
        // C1 to CF are the non-baseline frame markers, except C4 (Huffman tables), C8 (reserved)
        // and CC (arithmetic conditioning).
        if (marker >= 0xC1 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC)
            FAIL() << "not a baseline jpg: frame marker 0x" << std::hex << int(marker);
        if (marker == 0xC0) {
            // SOF0 for three components runs 19 bytes from the marker: precision at +4, height
            // then width, the count at +9, then three bytes per component.
            ASSERT_GE(bytes.size(), at + 19);
            EXPECT_EQ(bytes[at + 4], 8) << "sample precision";
            EXPECT_EQ(int(bytes[at + 5]) << 8 | bytes[at + 6], a.height);
            EXPECT_EQ(int(bytes[at + 7]) << 8 | bytes[at + 8], a.width);
            ASSERT_EQ(bytes[at + 9], 3) << "RGB has three components";
            if (a.kind == assetKind::skyJpg) {
                // The byte at +11 + 3c is component c's sampling factors. 0x11 means 1x1 for every
                // component, so no chroma subsampling.
                for (int c = 0; c < 3; ++c) EXPECT_EQ(bytes[at + 11 + 3 * c], 0x11) << "4:4:4 chroma";
            }
            return;
        }
        at += 2 + length;
    }
    FAIL() << "no baseline frame header";
}

// giflib loads the whole file. There must be one frame, not interlaced. The frame's own colour map
// is used, or else the screen map. Any graphics control extension must declare no transparent
// colour.
void checkGif(const assetEntry& a, const std::string& path) {
    int err = 0;
    GifFileType* gif = DGifOpenFileName(path.c_str(), &err);
    ASSERT_NE(gif, nullptr) << GifErrorString(err);
    ASSERT_EQ(DGifSlurp(gif), GIF_OK);
    EXPECT_EQ(gif->SWidth, a.width);
    EXPECT_EQ(gif->SHeight, a.height);
    ASSERT_EQ(gif->ImageCount, 1);
    const SavedImage& image = gif->SavedImages[0];
    EXPECT_FALSE(image.ImageDesc.Interlace);
    const ColorMapObject* map = image.ImageDesc.ColorMap ? image.ImageDesc.ColorMap : gif->SColorMap;
    ASSERT_NE(map, nullptr);
    EXPECT_LE(map->ColorCount, 256);
    for (int i = 0; i < image.ExtensionBlockCount; ++i) {
        const ExtensionBlock& block = image.ExtensionBlocks[i];
        if (block.Function != GRAPHICS_EXT_FUNC_CODE) continue;
        GraphicsControlBlock gcb;
        ASSERT_EQ(DGifExtensionToGCB(block.ByteCount, block.Bytes, &gcb), GIF_OK);
        EXPECT_EQ(gcb.TransparentColor, NO_TRANSPARENT_COLOR);
    }
    DGifCloseFile(gif, &err);
}

// 54 bytes are the 14-byte file header plus the 40-byte info header. The value at 46 is the number
// of colours used.
void checkBmp(const assetEntry& a, const std::vector<uint8_t>& bytes) {
    ASSERT_GE(bytes.size(), 54u);
    EXPECT_EQ(bytes[0], 'B');
    EXPECT_EQ(bytes[1], 'M');
    EXPECT_EQ(le32(bytes, 10), 54u) << "pixels follow the headers";
    EXPECT_EQ(le32(bytes, 14), 40u);
    int32_t w = int32_t(le32(bytes, 18)), h = int32_t(le32(bytes, 22));
    EXPECT_EQ(w, a.width);
    EXPECT_EQ(h, a.height);
    EXPECT_EQ(le16(bytes, 26), 1);
    EXPECT_EQ(le16(bytes, 28), 24) << "24 bits per pixel";
    EXPECT_EQ(le32(bytes, 30), 0u) << "uncompressed";
    EXPECT_EQ(le32(bytes, 46), 0u) << "no colour table";
    EXPECT_LE(2LL * w * h, 65535);
    // Each row is padded to a multiple of 4 bytes. A width of 5 gives 15 bytes, padded to 16, so
    // the file is 54 + 16h bytes.
    EXPECT_EQ(bytes.size(), 54 + size_t((w * 3 + 3) / 4 * 4) * h);
}

// The whole stream is decoded, summing the samples and their squares. The length comes from the
// byte count: 529200 bytes of 16-bit stereo at 44100 Hz is 264600 samples, or 3 s. The check
// allows 10% either way.
void checkMp3(const assetEntry& a, const std::string& path) {
    mpg123_init();
    int err = 0;
    mpg123_handle* mh = mpg123_new(nullptr, &err);
    ASSERT_NE(mh, nullptr);
    ASSERT_EQ(mpg123_open(mh, path.c_str()), MPG123_OK) << mpg123_strerror(mh);
    long rate = 0;
    int channels = 0, encoding = 0;
    ASSERT_EQ(mpg123_getformat(mh, &rate, &channels, &encoding), MPG123_OK);
    EXPECT_EQ(rate, 44100);
    EXPECT_EQ(channels, a.channels);
    mpg123_frameinfo info;
    ASSERT_EQ(mpg123_info(mh, &info), MPG123_OK);
    EXPECT_EQ(info.version, MPG123_1_0);
    EXPECT_EQ(info.layer, 3);
    EXPECT_EQ(info.vbr, MPG123_CBR);
    EXPECT_EQ(info.bitrate, a.channels == 2 ? 160 : 128);
    ASSERT_EQ(encoding, MPG123_ENC_SIGNED_16);
    std::vector<short> buffer(32768);
    size_t bytes = 0, total = 0;
    double sum = 0, squares = 0;
    int rc;
    do {
        // Any code other than MPG123_OK ends the loop; a clean end is MPG123_DONE.
        rc = mpg123_read(mh, reinterpret_cast<unsigned char*>(buffer.data()), buffer.size() * sizeof(short), &bytes);
        total += bytes;
        for (size_t i = 0; i < bytes / sizeof(short); ++i) {
            sum += buffer[i];
            squares += double(buffer[i]) * buffer[i];
        }
    } while (rc == MPG123_OK);
    EXPECT_EQ(rc, MPG123_DONE) << mpg123_plain_strerror(rc);
    const double samples = double(total) / sizeof(short);
    double seconds = samples / channels / rate;
    EXPECT_NEAR(seconds, a.seconds, 0.1 * a.seconds);
    // Audible sound, not a constant offset (a generator sweep once gave one):
    // loud enough, and centred on zero.
    const double rms = std::sqrt(squares / samples) / 32768, mean = sum / samples / 32768;
    EXPECT_GT(rms, 0.02) << "too quiet to hear";
    EXPECT_LT(std::fabs(mean), 0.1 * rms) << "offset from zero";
    mpg123_close(mh);
    mpg123_delete(mh);
}

// Every entry, profiles and paths included, must exist under resources/. Images and sounds are
// checked from their bytes or their libraries. Profiles and paths are checked through the show's
// readers: a non-zero height selects the sweep reading, and the width holds the expected count.
TEST(Assets, EveryFileOfTheShowIsThereInItsFormat) {
    for (const assetEntry& a : assetList) {
        SCOPED_TRACE(a.name);
        std::string path = std::string("resources/") + a.name;
        ASSERT_TRUE(fs::is_regular_file(path)) << path << " is missing";
        switch (a.kind) {
            case assetKind::png: checkPng(a, readBytes(path)); break;
            case assetKind::jpg:
            case assetKind::skyJpg: checkJpg(a, readBytes(path)); break;
            case assetKind::gif: checkGif(a, path); break;
            case assetKind::bmp: checkBmp(a, readBytes(path)); break;
            case assetKind::profile:
                EXPECT_EQ(readProfile(a.name, a.height ? "sweep" : "extrusion").size(), size_t(a.width));
                break;
            case assetKind::path: EXPECT_EQ(readPath(a.name).rings, a.width); break;
            case assetKind::mp3: checkMp3(a, path); break;
        }
    }
}

// The ground through the system's own reader: where the show puts the ship's
// struts, the tanks and the creatures, and under the camera path.
class GroundHeights : public SceneTest {};

TEST_F(GroundHeights, CarryTheShowsSetPieces) {
    // worldY repeats the show's placement of the terrain: world x and z divided by the size 6, and
    // heightAt scaled by 6 above y = -9.2. A heightAt of 0.5 gives -6.2.
    terrain* ground = new terrain("ground.bmp");
    ASSERT_EQ(ground->width, 160);
    ASSERT_EQ(ground->depth, 160);
    // World position (x, z) of the terrain at (0, -9.2, 0), size 6, to world height.
    auto worldY = [&](float x, float z) { return -9.2f + 6 * ground->heightAt(x / 6, z / 6); };
    struct spot {
        const char* what;
        float x, z, y, tolerance;
    } spots[] = {
        {"landing strut foot", -4.0f, -0.6f, -4.20f, 0.03f},
        {"landing strut foot", 5.2f, 1.2f, -3.67f, 0.03f},
        {"tank1", -24, 130, -6.0f, 0.03f},
        {"mamoth1", -20, 140, -6.0f, 0.03f},
        {"tank2", 36, 120, -6.0f, 0.03f},
        {"croatoan1", -10, 70, -7.0f, 0.03f},
        {"croatoan2", 10, 74, -7.0f, 0.03f},
        {"ridge under croatoan3", 42, 132, -3.247f, 0.01f},
        {"duel ground", -24, 132, -6.0f, 0.03f},
    };
    for (const spot& s : spots) EXPECT_NEAR(worldY(s.x, s.z), s.y, s.tolerance) << s.what;
    float highest = -100;
    // The camera line x = 0, z from 0 to 120 in half-unit steps, is 241 samples.
    for (float z = 0; z <= 120; z += 0.5f) highest = std::max(highest, worldY(0, z));
    EXPECT_LE(highest, -3.89f) << "ground under the camera path";
    delete ground;
}

// The single quotes keep a path with spaces as one shell argument.
std::string quoted(const std::string& s) { return "'" + s + "'"; }

std::set<std::string> namesIn(const fs::path& dir) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) names.insert(entry.path().filename().string());
    return names;
}

TEST(AssetGenerator, WritesTheSameBytesEveryRun) {
    // The process id in the folder name keeps concurrent test runs apart. remove_all clears
    // anything left by an earlier run.
    fs::path base = fs::temp_directory_path() / ("assetgen-test-" + std::to_string(getpid()));
    fs::remove_all(base);
    // The generator makes only its own folder, not the one above it.
    fs::create_directories(base);
    fs::path one = base / "one", two = base / "two";
    // Both runs of both generators at once, to keep the test short.
    std::string gen = quoted(ASSETGEN_PATH), sounds = quoted(SOUNDS_SCRIPT);
    // The four jobs run in the background of one subshell. The && chain of waits makes the exit
    // status non-zero if any job fails.
    std::string command = "( " + gen + " " + quoted(one) + " & a=$!; " + gen + " " + quoted(two) +
                          " & b=$!; bash " + sounds + " " + quoted(one) + " & c=$!; bash " + sounds + " " +
                          quoted(two) + " & d=$!; wait $a && wait $b && wait $c && wait $d )";
    ASSERT_EQ(std::system(command.c_str()), 0);
    std::set<std::string> generated = namesIn(one);
    EXPECT_EQ(generated, namesIn(two));
    std::set<std::string> expected;
    // Profiles and paths are not generated, so they are left out of the expected names.
    for (const assetEntry& a : assetList)
        if (a.kind != assetKind::profile && a.kind != assetKind::path) expected.insert(a.name);
    EXPECT_EQ(generated, expected) << "exactly the generated files, no work files left behind";
    for (const std::string& name : generated) {
        SCOPED_TRACE(name);
        std::vector<uint8_t> first = readBytes(one / name), second = readBytes(two / name);
        EXPECT_FALSE(first.empty());
        EXPECT_TRUE(first == second) << "differs between runs";
    }
    fs::remove_all(base);
}

}  // namespace
