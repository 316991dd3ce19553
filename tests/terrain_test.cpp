/*
 * Builds small BMP files byte by byte and checks what terrain makes of them: a grid of vertices
 * centred on the origin, heights taken from pixel brightness, two triangles per cell, registration
 * in objectList, interpolated heights from heightAt, the drawing passes, texture orientation, and
 * the fatal message for each malformed header. bmpSpec's defaults describe a valid 4 by 4 24-bit
 * file. Each test changes only the fields it probes, then writeBmp puts the file into resources/.
 * Tests that draw call ensureGlWindow first and glFinish before they end.
 */
#include "shapes/terrain.h"

#include "engine/camera.h"
#include "engine/texture.h"
#include "support/clone.h"
#include "support/fatal.h"
#include "support/fixtures.h"
#include "support/glwindow.h"
#include "support/pixels.h"
#include "support/scene.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// One pixel in red, green, blue order; writeBmp stores it in the file as blue, green, red.
struct rgb {
    unsigned char r, g, b;
};

// What goes into a fixture file; the defaults make a valid 24-bit BMP.
struct bmpSpec {
    // Signed, so the header can carry the negative width and depth that the failure cases need; a
    // negative depth is the top-down layout.
    int32_t width = 4;
    int32_t depth = 4;
    std::vector<rgb> pixels;  // row 0 (the file's first row) first; missing pixels are black
    // The BM signature, stored little-endian; failure cases change it to make a non-BMP file.
    uint16_t type = 0x4D42;
    uint16_t bitCount = 24;
    uint32_t compression = 0;
    uint32_t coloursUsed = 0;
    unsigned char padding = 0xEE;  // padding bytes hold noise the reader must skip
    // When false, the last row ends at its last pixel, so the file is shorter than a fully padded
    // one by one row's padding.
    bool padLastRow = true;
    long cutBytes = 0;      // bytes removed from the end of the file
    bool headerOnly = false;  // no pixel rows at all (for the checks before reading)
};

// Little-endian, as BMP headers are: 0x4D42 becomes the byte 0x42 followed by 0x4D.
void put16(std::vector<unsigned char>& out, size_t at, uint16_t v) {
    out[at] = v & 0xFF;
    out[at + 1] = v >> 8;
}
// Byte i takes bits 8i to 8i+7, lowest byte first.
void put32(std::vector<unsigned char>& out, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) out[at + i] = (v >> (8 * i)) & 0xFF;
}

void writeRaw(const std::string& name, const std::vector<unsigned char>& bytes) {
    writeResource(name, std::string(bytes.begin(), bytes.end()));
}

// Writes resources/terrain_test_<tag>.bmp and returns its name.
std::string writeBmp(const std::string& tag, const bmpSpec& s) {
    // A 14-byte file header followed by a 40-byte info header; any field not set below stays zero.
    std::vector<unsigned char> out(54, 0);
    put16(out, 0, s.type);
    // Offset of the pixel rows, directly after the two headers.
    put32(out, 10, 54);
    put32(out, 14, 40);
    put32(out, 18, uint32_t(s.width));
    // Depth goes into the height field; the topdown case shows terrain rejects a negative one.
    put32(out, 22, uint32_t(s.depth));
    put16(out, 26, 1);
    put16(out, 28, s.bitCount);
    put32(out, 30, s.compression);
    put32(out, 46, s.coloursUsed);
    if (!s.headerOnly) {
        const int w = s.width, d = s.depth;
        // Rows are padded to a multiple of four bytes: width 3 gives 9 bytes of pixels and 3 of
        // padding, while width 4 gives 12 and none.
        const int pad = (4 - (3 * w) % 4) % 4;
        for (int i = 0; i < d; ++i) {
            for (int j = 0; j < w; ++j) {
                const size_t k = size_t(i * w + j);
                // Pixels past the end of the spec's list are written black, so the default spec is
                // an all-black grid.
                const rgb p = k < s.pixels.size() ? s.pixels[k] : rgb{0, 0, 0};
                out.push_back(p.b);
                out.push_back(p.g);
                out.push_back(p.r);
            }
            // Every row but the last is always padded; padLastRow decides the last one.
            if (i < d - 1 || s.padLastRow) out.insert(out.end(), size_t(pad), s.padding);
        }
    }
    // Truncation comes after the rows and before the size field is written, so the header's size
    // matches the shortened file.
    out.resize(out.size() - size_t(s.cutBytes));
    put32(out, 2, uint32_t(out.size()));
    const std::string name = "terrain_test_" + tag + ".bmp";
    writeRaw(name, out);
    return name;
}

// Brightness with weights 0.3, 0.59 and 0.11 (which sum to 1), scaled by 1/128 and shifted down by
// 1, worked in double and rounded once to float. Black gives -1, grey 128 gives 0, and white gives
// 255/128 - 1. Tests compare against this with EXPECT_EQ, so terrain has to round at the same
// point.
float expectedHeight(rgb p) {
    return float(((p.r * 0.3 + p.g * 0.59) + p.b * 0.11) * 0.0078125 - 1.0);
}

using TerrainTest = SceneTest;

}  // namespace

// The default all-black 4 by 4 file: columns sit at x = j - 2 (from -2 to 1), rows sit at z = 2 -
// i (from 2 to -1), and every height is -1. Three by three cells with two triangles each make 18
// faces, and cell (row r, column c) owns face 2 * (r * 3 + c) and the one after it.
TEST_F(TerrainTest, FourByFourGridPlacementFacesAndRegistration) {
    bmpSpec s;
    const std::string name = writeBmp("4x4", s);
    terrain t(name);
    EXPECT_EQ(t.width, 4);
    EXPECT_EQ(t.depth, 4);
    ASSERT_EQ(t.numVertices, 16u);
    ASSERT_EQ(t.vertices.size(), 16u);
    ASSERT_EQ(t.numFaces, 18u);
    ASSERT_EQ(t.faces.size(), 18u);
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            const vectr& p = t.vertices[i * 4 + j].position;
            EXPECT_EQ(p.x, float(j - 2)) << i << "," << j;
            EXPECT_EQ(p.z, float(2 - i)) << i << "," << j;
            EXPECT_EQ(p.y, -1.0f);
        }
    // Cell (row 1, column 2): V = 6, W = 10.
    const face& a = t.faces[2 * (1 * 3 + 2)];
    const face& b = t.faces[2 * (1 * 3 + 2) + 1];
    EXPECT_EQ(a.count, 3);
    // V is row * 4 + column, and W = V + 4 is the point below it in the next row; both triangles
    // share the diagonal from V to W + 1.
    EXPECT_EQ(a.index[0], 6);
    EXPECT_EQ(a.index[1], 11);
    EXPECT_EQ(a.index[2], 10);
    EXPECT_EQ(b.index[0], 6);
    EXPECT_EQ(b.index[1], 7);
    EXPECT_EQ(b.index[2], 11);
    // The grid is flat, so face and vertex normals point straight up.
    for (const face& f : t.faces) EXPECT_FLOAT_EQ(f.normal.y, 1.0f);
    for (const vertex& v : t.vertices) EXPECT_FLOAT_EQ(v.normal.y, 1.0f);
    EXPECT_FALSE(t.flatShading);
    ASSERT_EQ(objectList.size(), 1u);
    EXPECT_EQ(objectList[0], &t);

    auto copy = checkedClone(t);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->width, 4);
    EXPECT_EQ(copy->vertices.size(), 16u);
}

// Nine varied pixels in a 3 by 3 file, each row followed by three 0xEE padding bytes. A reader
// that failed to skip the padding would shift every later pixel and its height. Width 3 centres
// the grid at x = j - 1.
TEST_F(TerrainTest, ThreeWideRowsSkipTheirPadding) {
    bmpSpec s;
    s.width = 3;
    s.depth = 3;
    for (int k = 0; k < 9; ++k) s.pixels.push_back({uint8_t(10 * k), uint8_t(20 + k), uint8_t(200 - 7 * k)});
    terrain t(writeBmp("3wide", s));
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            const vectr& p = t.vertices[i * 3 + j].position;
            EXPECT_EQ(p.x, float(j - 1));
            EXPECT_EQ(p.z, float(1 - i));
            EXPECT_EQ(p.y, expectedHeight(s.pixels[i * 3 + j])) << i << "," << j;
        }
}

// The file ends directly after its last pixel, so a reader that insisted on the last row's padding
// would run out of bytes. The last row uses one strong channel per pixel, so any misplaced byte
// changes its height visibly.
TEST_F(TerrainTest, LastRowWithoutPaddingIsReadCompletely) {
    bmpSpec s;
    s.width = 3;
    s.depth = 2;
    s.pixels = {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}, {250, 0, 0}, {0, 250, 0}, {0, 0, 250}};
    s.padLastRow = false;
    terrain t(writeBmp("nolastpad", s));
    for (int k = 0; k < 6; ++k) EXPECT_EQ(t.vertices[k].position.y, expectedHeight(s.pixels[k])) << k;
}

// Single-colour 2 by 2 files, each checked within 1e-6 against a closed form and exactly against
// expectedHeight, which pins both the weights and the rounding.
TEST_F(TerrainTest, HeightsFromBrightness) {
    struct {
        rgb pixel;
        float expected;
    } cases[] = {
        {{0, 0, 0}, -1.0f},
        {{255, 255, 255}, 255.0f / 128.0f - 1.0f},
        {{128, 128, 128}, 0.0f},
        // One channel at a time shows each weight on its own byte.
        {{255, 0, 0}, float(255 * 0.3 / 128 - 1)},
        {{0, 255, 0}, float(255 * 0.59 / 128 - 1)},
        {{0, 0, 255}, float(255 * 0.11 / 128 - 1)},
    };
    int n = 0;
    for (const auto& c : cases) {
        bmpSpec s;
        s.width = 2;
        s.depth = 2;
        s.pixels.assign(4, c.pixel);
        terrain t(writeBmp("height" + std::to_string(n++), s));
        for (const vertex& v : t.vertices) {
            EXPECT_NEAR(v.position.y, c.expected, 1e-6) << int(c.pixel.r) << " " << int(c.pixel.g) << " " << int(c.pixel.b);
            EXPECT_EQ(v.position.y, expectedHeight(c.pixel));
        }
    }
}

// 151 * 217 = 32767 vertices and 150 * 216 cells of two faces, giving 64800 = 300 * 216 faces. A
// 128 by 256 grid (32768 vertices) fails in the failure test.
TEST_F(TerrainTest, LargestGridPassesTheSizeCheck) {
    bmpSpec s;
    s.width = 151;
    s.depth = 217;  // 151 * 217 = 32767
    terrain t(writeBmp("32767", s));
    EXPECT_EQ(t.numVertices, 32767u);
    EXPECT_EQ(t.numFaces, uint32_t(300 * 216));
}

// Each case breaks the header one way and expects its own message. Where a case breaks two things,
// the message shows which check comes first: signature before size (notbm_large), size before
// colour table (large_table), colour table before compression (table_rle), compression before the
// 2 by 2 minimum (rle_narrow), and that minimum before bit depth (narrow_8bit). The open message
// has its parentheses and question mark escaped because the message is matched as a pattern.
TEST(TerrainFailures, EachCheckHasItsMessageInOrder) {
    const std::string open = "error opening terrain file \\(do you have the name right\\?\\)";
    const std::string nonBmp = "tried to create a terrain from a non-BMP file";
    const std::string tooLarge = "BMP too large to create a terrain - it would have too many vertices and/or faces";
    const std::string eightBit = "trying to create a terrain from an 8-bit BMP file - please convert it to 24-bit";
    const std::string compressed = "trying to create a terrain from compressed BMP file - it must be uncompressed";
    const std::string small = "smaller than 2 by 2 pixels or stored top-down";
    const std::string not24 = "not 24-bit - please convert it to 24-bit";
    const std::string pastEnd = "somehow managed to read past the end of the terrain BMP file!";

    // Header-only specs have no pixel rows, so only the header checks are reached; the lambda
    // alters a default spec.
    auto header = [](auto change) {
        bmpSpec s;
        s.headerOnly = true;
        change(s);
        return s;
    };
    struct failure {
        std::string tag;
        bmpSpec spec;
        std::string message;
    } cases[] = {
        {"notbm", header([](bmpSpec& s) { s.type = 0x4D43; }), nonBmp},
        {"notbm_large", header([](bmpSpec& s) { s.type = 0x5050; s.width = 1000; s.depth = 1000; }), nonBmp},
        {"32768", header([](bmpSpec& s) { s.width = 128; s.depth = 256; }), tooLarge},
        // 65536 * 65536 wraps to 0 in 32 bits; two negatives multiply to a large positive.
        {"wraps", header([](bmpSpec& s) { s.width = 65536; s.depth = 65536; }), tooLarge},
        {"negneg", header([](bmpSpec& s) { s.width = -200; s.depth = -200; }), tooLarge},
        {"large_table", header([](bmpSpec& s) { s.width = 200; s.depth = 200; s.coloursUsed = 256; }), tooLarge},
        {"table", header([](bmpSpec& s) { s.coloursUsed = 256; }), eightBit},
        {"table_rle", header([](bmpSpec& s) { s.coloursUsed = 16; s.compression = 1; }), eightBit},
        {"rle", header([](bmpSpec& s) { s.compression = 1; }), compressed},
        {"rle_narrow", header([](bmpSpec& s) { s.compression = 2; s.width = 1; }), compressed},
        {"narrow", header([](bmpSpec& s) { s.width = 1; }), small},
        {"zero", header([](bmpSpec& s) { s.width = 0; s.depth = 0; }), small},
        {"topdown", header([](bmpSpec& s) { s.depth = -4; }), small},
        {"narrow_8bit", header([](bmpSpec& s) { s.width = 1; s.bitCount = 8; }), small},
        {"32bit", header([](bmpSpec& s) { s.bitCount = 32; }), not24},
        {"cut", [] { bmpSpec s; s.width = 3; s.depth = 3; s.cutBytes = 8; return s; }(), pastEnd},
        {"norows", header([](bmpSpec&) {}), pastEnd},
    };
    // The cut case loses 8 bytes from its last row and norows has no rows at all. Both pass every
    // header check and then reach the end of the file while reading pixels.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tag);
        const std::string name = writeBmp("fail_" + c.tag, c.spec);
        EXPECT_FATAL(terrain t(name), c.message);
    }

    // Ten bytes that start with the signature but stop before the rest of the header count as a
    // non-BMP file, not as a read past the end.
    writeRaw("terrain_test_short.bmp", {'B', 'M', 0, 0, 0, 0, 0, 0, 0, 0});
    EXPECT_FATAL(terrain t("terrain_test_short.bmp"), nonBmp);
    EXPECT_FATAL(terrain t("terrain_test_no_such_file.bmp"), open);
    // Longer than the reader's path allows, even though it could name a file.
    EXPECT_FATAL(terrain t(std::string(2000, 'a')), open);
}

// Each folder is a 13-character prefix plus 187 letters, 200 characters in all, followed by a
// slash. Five of them make 1005 characters, and full.bmp brings the name to 1013.
TEST(TerrainFailures, NameFillingThePathBufferExactlyStillOpens) {
    // "resources/" is 10 characters; 1013 more plus the terminator fill 1024.
    // Five folders of 200 characters keep each component within the file system's limit.
    enterFixtureFolder();
    std::string name;
    for (int i = 0; i < 5; ++i) {
        name += "terrain_test_" + std::string(187, char('a' + i)) + "/";
        mkdir(("resources/" + name).c_str(), 0755);
    }
    name += "full.bmp";
    ASSERT_EQ(name.size(), 1013u);
    // writeBmp writes only under its own name, so a default 4 by 4 file is made and then moved
    // into the deep folder.
    const std::string src = writeBmp("pathcopy", bmpSpec{});
    ASSERT_EQ(std::rename(("resources/" + src).c_str(), ("resources/" + name).c_str()), 0);
    // This test has no SceneTest fixture, so it clears objectList itself around the terrain it
    // builds.
    objectList.clear();
    terrain t(name);
    EXPECT_EQ(t.numVertices, 16u);
    objectList.clear();
    // One more character (a doubled slash names the same file) no longer fits.
    const std::string longer = name.substr(0, 201) + "/" + name.substr(201);
    ASSERT_EQ(longer.size(), 1014u);
    EXPECT_FATAL(terrain t2(longer), "error opening terrain file");
}

// A 3 by 3 grid spans x and z from -1 to 1, with z = 1 on row 0; the pixels vary with k so that
// neighbouring heights differ.
TEST_F(TerrainTest, HeightAtGridPointsAndCellsFollowsTheFaces) {
    bmpSpec s;
    s.width = 3;
    s.depth = 3;
    for (int k = 0; k < 9; ++k) s.pixels.push_back({uint8_t(37 * k % 256), uint8_t(91 * k % 256), uint8_t(13 * k)});
    terrain t(writeBmp("heightat", s));
    auto y = [&](int row, int column) { return t.vertices[row * 3 + column].position.y; };

    // Grid point (x 0, z 0) is row 1, column 1.
    EXPECT_EQ(t.heightAt(0.0f, 0.0f), y(1, 1));
    // Row 0, column 0 and row 2, column 2 are the corners at (-1, 1) and (1, -1).
    EXPECT_EQ(t.heightAt(-1.0f, 1.0f), y(0, 0));
    EXPECT_EQ(t.heightAt(1.0f, -1.0f), y(2, 2));
    // Cell centre: mean of the diagonal ends (floor x, ceil z) and (ceil x, floor z).
    EXPECT_NEAR(t.heightAt(0.5f, 0.5f), (y(0, 1) + y(1, 2)) / 2, 1e-6);

    // Inside each triangle, the height lies on the plane of the face drawn there.
    auto onPlane = [&](const face& f, float x, float z) {
        // Solves the face's plane n . (q - p) = 0 for y at (x, z), with p the face's first corner.
        // n.y is nonzero here because the triangle's corners differ in both x and z.
        const vectr& p = t.vertices[f.index[0]].position;
        const vectr& n = f.normal;
        return p.y - (n.x * (x - p.x) + n.z * (z - p.z)) / n.y;
    };
    // Cell of rows 0-1, columns 1-2 (x 0..1, z 0..1): faces 2 and 3.
    EXPECT_NEAR(t.heightAt(0.2f, 0.1f), onPlane(t.faces[3], 0.2f, 0.1f), 1e-5);
    // The grid has two cells per row, so this cell (row 0, column 1) owns faces 2 * (0 * 2 + 1) =
    // 2 and 3. The point near its low x and z lies in face 3, and the point near its high ends
    // lies in face 2.
    EXPECT_NEAR(t.heightAt(0.8f, 0.9f), onPlane(t.faces[2], 0.8f, 0.9f), 1e-5);
    // Along an edge between grid points.
    EXPECT_NEAR(t.heightAt(-1.0f, 0.25f), 0.75f * y(1, 0) + 0.25f * y(0, 0), 1e-6);

    // Points just outside the -1..1 square, NaN and infinity give -100 instead of a height.
    for (auto [x, z] : {std::pair{-1.01f, 0.0f}, {1.01f, 0.0f}, {0.0f, 1.01f}, {0.0f, -1.01f},
                        {NAN, 0.0f}, {0.0f, NAN}, {INFINITY, 0.0f}}) {
        EXPECT_EQ(t.heightAt(x, z), -100.0f) << x << "," << z;
    }
}

// Whole bytes are reversed, not nibbles: 0x1234 becomes 0x3412.
TEST(TerrainBytes, SwapsReverseByteOrder) {
    uint16_t a = 0x1234;
    swapBytes16(&a);
    EXPECT_EQ(a, 0x3412);
    uint32_t b = 0x12345678u;
    swapBytes32(&b);
    EXPECT_EQ(b, 0x78563412u);
}

// Draws in feedback mode, where GL records each polygon instead of rasterising it. An opaque
// terrain draws only when draw is passed false; once translucent, it draws only when passed true.
// A pass that draws counts 18 triangles, two for each of the nine cells.
TEST_F(TerrainTest, DrawsItsStripsInItsOwnPassAndCountsItsFaces) {
    ensureGlWindow();
    bmpSpec s;
    terrain t(writeBmp("draw", s));

    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(-5, 5, -5, 5, -5, 5);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glRotatef(90, 1, 0, 0);  // look down on the grid
    // Culling is off so that no triangle is dropped for its winding before it reaches the feedback
    // buffer.
    glDisable(GL_CULL_FACE);

    // Each triangle takes 11 values (token, count, and three vertices of three coordinates), so 18
    // triangles need 198, well within 4096.
    std::vector<GLfloat> buffer(4096);
    glFeedbackBuffer(GLsizei(buffer.size()), GL_3D, buffer.data());
    glRenderMode(GL_FEEDBACK);
    polygonCount = 0;
    t.draw(true);  // the blended pass is not an opaque terrain's
    EXPECT_EQ(polygonCount, 0);
    t.draw(false);
    EXPECT_EQ(polygonCount, 18);
    // Leaving feedback mode returns how many values were written.
    const GLint used = glRenderMode(GL_RENDER);
    ASSERT_GT(used, 0);

    int triangles = 0;
    for (GLint k = 0; k < used;) {
        if (buffer[k] == GL_POLYGON_TOKEN) {
            const int n = int(buffer[k + 1]);
            EXPECT_EQ(n, 3);
            ++triangles;
            // Steps past the token, the vertex count and n vertices of three floats each.
            k += 2 + 3 * n;
        } else {
            ADD_FAILURE() << "unexpected feedback token " << buffer[k];
            break;
        }
    }
    EXPECT_EQ(triangles, 18);

    t.translucent = true;
    polygonCount = 0;
    t.draw(false);
    EXPECT_EQ(polygonCount, 0);
    t.draw(true);
    EXPECT_EQ(polygonCount, 18);
    // Finish the drawing now: left pending, it would be compiled while the
    // process exits, after the rasteriser's own state is gone.
    glFinish();
}

// A 2 by 2 texture stretched over the 4 by 4 grid and seen from above has to put its first texel
// row over grid row 0.
TEST_F(TerrainTest, TextureSpansTheGridWithRowZeroAtTheBottom) {
    ensureGlWindow();
    terrain t(writeBmp("textured", bmpSpec{}));
    // Quadrants, rows bottom first: red | green below, blue | white above.
    texture image;
    glGenTextures(1, &image.id);
    glBindTexture(GL_TEXTURE_2D, image.id);
    const uint32_t texels[4] = {0xFF0000FF, 0xFF00FF00, 0xFFFF0000, 0xFFFFFFFF};
    // Unpack state is reset so that settings left by earlier tests cannot change how the four
    // texels are read.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 2, 2, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels);
    image.width = image.height = 2;
    // The terrain holds a pointer to image, which lives until the end of the test.
    t.tex = &image;

    useShowPerspective();
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glDisable(GL_LIGHTING);
    glEnable(GL_CULL_FACE);
    glColor4f(1, 1, 1, 1);
    // Looking down on the grid's middle with -Z (the last row) at the top of the screen.
    camera.setPosition(-0.5f, 5, 0.5f);
    camera.setTarget(-0.5f, -1, 0.5f);
    camera.setUp(0, 0, -1);
    t.render(false);
    // The camera is set back to a view along -Z from z = 8, so later drawing does not start from
    // this downward view.
    camera.setUp(0, 1, 0);
    camera.setPosition(0, 0, 8);
    camera.setTarget(0, 0, 0);

    // Each colour channel must be within 2; alpha is not compared.
    auto near = [](std::array<unsigned char, 4> p, int r, int g, int b) {
        return std::abs(p[0] - r) <= 2 && std::abs(p[1] - g) <= 2 && std::abs(p[2] - b) <= 2;
    };
    EXPECT_TRUE(near(readBackPixel(285, 213), 255, 0, 0)) << "row 0, left";
    EXPECT_TRUE(near(readBackPixel(435, 213), 0, 255, 0)) << "row 0, right";
    EXPECT_TRUE(near(readBackPixel(285, 363), 0, 0, 255)) << "last row, left";
    EXPECT_TRUE(near(readBackPixel(435, 363), 255, 255, 255)) << "last row, right";
    // Rendering with a texture leaves texturing disabled afterwards.
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
    glFinish();
}
