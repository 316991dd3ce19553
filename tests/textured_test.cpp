#include "shapes/billboard.h"
#include "shapes/plane.h"
#include "shapes/textureddraw.h"
#include "shapes/tsphere.h"

#include "engine/camera.h"
#include "engine/shell.h"
#include "engine/texture.h"
#include "support/clone.h"
#include "support/fatal.h"
#include "support/fixtures.h"
#include "support/glwindow.h"
#include "support/pixels.h"
#include "support/scene.h"

#include <GL/gl.h>
#include <gtest/gtest.h>
#include <stb/stb_image_write.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <string>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

namespace {

constexpr uint32_t red = 0xFF0000FF, green = 0xFF00FF00, blue = 0xFFFF0000, white = 0xFFFFFFFF;

// A texture made straight from texels (RGBA bytes, rows bottom first), with
// nearest filtering so each texel reads back as it is.
std::unique_ptr<texture> makeTexture(int w, int h, const std::vector<uint32_t>& texels) {
    auto t = std::make_unique<texture>();
    glGenTextures(1, &t->id);
    glBindTexture(GL_TEXTURE_2D, t->id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
    t->width = w;
    t->height = h;
    return t;
}

bool is(const pixel& p, int r, int g, int b) { return nearColour(p, r, g, b, 2); }

class TexturedTest : public GlSceneTest {
protected:
    void SetUp() override {
        GlSceneTest::SetUp();
        useShowPerspective();
        glMatrixMode(GL_TEXTURE);
        glLoadIdentity();
        glMatrixMode(GL_MODELVIEW);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
        // The frame renderer's state for the opaque pass, less lights: objects show their plain colour.
        glEnable(GL_CULL_FACE);
        glEnable(GL_DEPTH_TEST);
        glDepthMask(GL_TRUE);
        glDisable(GL_LIGHTING);
        glDisable(GL_BLEND);
        glDisable(GL_TEXTURE_2D);
        glDisable(GL_FOG);
        glColor4f(1, 1, 1, 1);
        camera.setPosition(0, 0, 5);
        camera.setTarget(0, 0, 0);
        polygonCount = 0;
    }
    void TearDown() override {
        glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
        GlSceneTest::TearDown();
    }
    pixel at(int x, int y) { return readBackPixel(x, y); }
    pixel centre() { return at(360, 288); }
    // Pixels along the middle row (or column) that are not the black background.
    int extent(bool horizontal) {
        int n = 0;
        for (int k = 0; k < (horizontal ? 720 : 576); ++k) {
            const pixel p = horizontal ? at(k, 288) : at(360, k);
            n += p[0] + p[1] + p[2] > 30;
        }
        return n;
    }
};

// A 4x4 png through the texture loader: left half red with alpha 0, right half opaque green.
texture* sparkTexture() {
    static std::unique_ptr<texture> spark;
    if (!spark) {
        enterFixtureFolder();
        std::vector<unsigned char> px;
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x) {
                if (x < 2)
                    px.insert(px.end(), {255, 0, 0, 0});
                else
                    px.insert(px.end(), {0, 255, 0, 255});
            }
        EXPECT_TRUE(stbi_write_png("resources/textured_test_spark.png", 4, 4, 4, px.data(), 16));
        spark = std::make_unique<texture>("textured_test_spark.png", true, true);
        EXPECT_NE(spark->id, 0u);
    }
    return spark.get();
}

}  // namespace

TEST_F(TexturedTest, SphereOfTwentyCountsFourHundredInItsOwnPass) {
    tsphere s(20);
    EXPECT_EQ(s.resolution, 20);
    EXPECT_EQ(s.numFaces, 400u);
    EXPECT_EQ(s.numVertices, 0u);
    EXPECT_TRUE(s.vertices.empty());
    EXPECT_NE(s.displayList, 0u);
    EXPECT_FALSE(s.flatShading);
    ASSERT_EQ(objectList.size(), 1u);
    EXPECT_EQ(objectList[0], &s);

    s.render(true);
    EXPECT_EQ(polygonCount, 0);
    EXPECT_TRUE(is(centre(), 0, 0, 0));
    s.render(false);
    EXPECT_EQ(polygonCount, 400);
    EXPECT_TRUE(is(centre(), 255, 255, 255));
    // Unit radius: seen from 5 units with a 50 degree view, it spans about 0.47 of the height.
    EXPECT_TRUE(is(at(360, 288 + 125), 255, 255, 255));
    EXPECT_TRUE(is(at(360, 288 + 145), 0, 0, 0));

    tsphere byDefault;
    EXPECT_EQ(byDefault.numFaces, 1600u);
    auto copy = checkedClone(s);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->resolution, 20);
}

TEST_F(TexturedTest, SmallSphereResolutionsStillBuild) {
    tsphere one(1), two(2);
    polygonCount = 0;
    one.render(false);
    two.render(false);
    EXPECT_EQ(polygonCount, 1 + 4);
    EXPECT_EQ(objectList.size(), 2u);
}

TEST_F(TexturedTest, SphereImageCoversItOnceFromPoleToPoleAndAround) {
    // Quadrants of s and t: bottom row red | green, top row blue | white.
    auto image = makeTexture(2, 2, {red, green, blue, white});
    tsphere s(40);
    s.tex = image.get();
    // Seen from +Z the centre is at longitude 90, s = 0.75; from -Z longitude 270, s = 0.25.
    s.render(false);
    EXPECT_TRUE(is(at(360, 320), 255, 255, 255)) << "north of the equator, s 0.75";
    EXPECT_TRUE(is(at(360, 256), 0, 255, 0)) << "south, s 0.75";
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    camera.setPosition(0, 0, -5);
    s.render(false);
    EXPECT_TRUE(is(at(360, 320), 0, 0, 255)) << "north, s 0.25";
    EXPECT_TRUE(is(at(360, 256), 255, 0, 0)) << "south, s 0.25";
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
}

TEST(TexturedFailures, SphereResolutionBelowOneIsFatal) {
    EXPECT_FATAL(tsphere s(0), "tsphere resolution must be at least 1");
    EXPECT_FATAL(tsphere s(-3), "tsphere resolution must be at least 1");
}

TEST(TexturedFailures, NoDisplayListWithoutAContextIsFatal) {
    // No GL window in this process: no list can be made.
    EXPECT_FATAL(tsphere s(16), "tsphere constructor couldn't create an OpenGL list");
    EXPECT_FATAL(plane p, "plane constructor couldn't create an OpenGL list");
}

TEST_F(TexturedTest, PlaneIsSeenFromBothSidesWithTheSameTexturePoints) {
    // Left column red, right column green: the back shows the image mirrored.
    auto image = makeTexture(2, 1, {red, green});
    plane p;
    EXPECT_EQ(objectList.size(), 1u);
    p.tex = image.get();
    p.render(false);
    EXPECT_EQ(polygonCount, 2);
    EXPECT_TRUE(is(at(300, 288), 255, 0, 0));
    EXPECT_TRUE(is(at(420, 288), 0, 255, 0));

    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    camera.setPosition(0, 0, -5);
    p.render(false);
    EXPECT_EQ(polygonCount, 4);
    // From behind, world +X is on the screen's left.
    EXPECT_TRUE(is(at(300, 288), 0, 255, 0));
    EXPECT_TRUE(is(at(420, 288), 255, 0, 0));

    p.render(true);
    EXPECT_EQ(polygonCount, 4);
}

TEST_F(TexturedTest, TexturedDrawBindsWithTilingAndLeavesTheScale) {
    auto image = makeTexture(2, 1, {red, green});
    image->smooth = false;  // nearest: each tile's two columns stay pure
    plane p;
    p.tex = image.get();
    p.texScaleU = 10;
    p.texScaleV = 5;
    glEnable(GL_TEXTURE_2D);  // endTexturedDraw turns it off again
    p.render(false);
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
    GLint mode = 0, bound = 0, wrapS = 0, wrapT = 0, mag = 0, min = 0;
    glGetIntegerv(GL_MATRIX_MODE, &mode);
    EXPECT_EQ(mode, GL_MODELVIEW);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(GLuint(bound), image->id);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, &wrapS);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, &wrapT);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &mag);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &min);
    EXPECT_EQ(wrapS, GL_REPEAT);
    EXPECT_EQ(wrapT, GL_REPEAT);
    // GL's own default minification filter is mipmapped; the texture's own replaced it.
    EXPECT_EQ(mag, GL_NEAREST);
    EXPECT_EQ(min, GL_NEAREST);
    GLfloat m[16];
    glGetFloatv(GL_TEXTURE_MATRIX, m);
    EXPECT_EQ(m[0], 10.0f);
    EXPECT_EQ(m[5], 5.0f);
    EXPECT_EQ(m[10], 1.0f);

    // Tiled 10 times (to 0.999 of each tile), the columns alternate across the plane.
    int changes = 0;
    bool wasRed = is(at(250, 288), 255, 0, 0);
    for (int x = 251; x < 470; ++x) {
        const bool nowRed = is(at(x, 288), 255, 0, 0);
        changes += nowRed != wasRed;
        wasRed = nowRed;
    }
    EXPECT_GE(changes, 15);
}

TEST_F(TexturedTest, WireframeDrawsUntexturedAndLeavesTexturingAlone) {
    auto image = makeTexture(1, 1, {red});
    plane p;
    tsphere s(12);
    billboard b(image.get(), false, false);
    p.tex = image.get();
    s.tex = image.get();
    s.setPosition(0, 0, -3);
    b.setPosition(1.5f, 1.0f, 1.0f);
    wireframe = true;
    glPolygonMode(GL_FRONT_AND_BACK, GL_LINE);

    int whites = 0, reds = 0;
    auto count = [&] {
        const auto rgba = readBackRect(0, 0, 720, 576);
        whites = countPixels(rgba, [](const pixel& p) { return p[0] > 200 && p[1] > 200 && p[2] > 200; });
        reds = countPixels(rgba, [](const pixel& p) { return p[0] > 200 && p[1] < 50; });
    };

    s.render(false);
    p.render(false);
    b.render(false);
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
    count();
    EXPECT_GT(whites, 500);
    EXPECT_EQ(reds, 0);

    // Left enabled by someone else, it stays enabled: the draws do not touch it.
    glEnable(GL_TEXTURE_2D);
    s.render(false);
    p.render(false);
    b.render(false);
    EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_LIGHTING);  // the billboard turns lighting back on, and these tests have no lights

    // Out of wireframe the same shapes show their texture.
    wireframe = false;
    glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    s.render(false);
    p.render(false);
    count();
    EXPECT_GT(reds, 10000);
}

TEST_F(TexturedTest, FailedTextureLeavesTheShapeUntextured) {
    texture failed;  // id 0, as a texture whose file could not be loaded
    plane p;
    p.tex = &failed;
    p.render(false);
    EXPECT_TRUE(is(centre(), 255, 255, 255));
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
}

TEST_F(TexturedTest, BillboardIsAWhiteTexturedSquareWithItsOwnPassFlag) {
    texture* spark = sparkTexture();
    billboard b(spark, true, true);
    EXPECT_EQ(b.tex, spark);
    EXPECT_TRUE(b.cylindrical);
    // Translucent although its colour is opaque.
    EXPECT_TRUE(b.translucent);
    EXPECT_EQ(b.colour[3], 1.0f);
    EXPECT_EQ(b.specular[0], 0.0f);
    EXPECT_EQ(b.specular[3], 1.0f);
    billboard opaque(spark, false, false);
    EXPECT_FALSE(opaque.translucent);
    ASSERT_EQ(objectList.size(), 2u);
    EXPECT_EQ(objectList[0], &b);

    auto copy = checkedClone(b);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->tex, spark);
    EXPECT_TRUE(copy->cylindrical);
    copy.reset();

    glEnable(GL_LIGHTING);
    b.render(false);
    EXPECT_EQ(polygonCount, 0);
    b.render(true);
    EXPECT_EQ(polygonCount, 1);
    EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
    glDisable(GL_LIGHTING);
}

TEST_F(TexturedTest, BillboardTransparencyBlendsOrIsCutByTheAlphaTest) {
    texture* spark = sparkTexture();
    auto background = [] {
        glClearColor(0, 0, 1, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glClearColor(0, 0, 0, 1);
    };

    // The blended pass as the frame renderer sets it up.
    billboard translucent(spark, false, true);
    background();
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    translucent.render(true);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    EXPECT_TRUE(is(at(300, 288), 0, 0, 255)) << "transparent half lets the background through";
    EXPECT_TRUE(is(at(420, 288), 0, 255, 0));

    // Built opaque, it draws in the opaque pass, where the alpha test cuts the clear texels.
    billboard opaque(spark, false, false);
    translucent.hide();
    background();
    glAlphaFunc(GL_GREATER, 0.99f);
    glEnable(GL_ALPHA_TEST);
    opaque.render(false);
    opaque.render(true);
    glDisable(GL_ALPHA_TEST);
    EXPECT_TRUE(is(at(300, 288), 0, 0, 255)) << "transparent half cut";
    EXPECT_TRUE(is(at(420, 288), 0, 255, 0));
}

TEST_F(TexturedTest, BillboardTurnsToFaceTheEye) {
    billboard spherical(nullptr, false, false);
    const int frontWidth = [&] {
        spherical.render(false);
        return extent(true);
    }();
    EXPECT_NEAR(frontWidth, 248, 4);

    // Edge-on or from behind, an unturned square would vanish (culled or zero width).
    for (auto eye : {std::array<float, 3>{5, 0, 0}, {-5, 0, 0}, {0, 0, -5}, {3, 0, -4}}) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        camera.setPosition(eye[0], eye[1], eye[2]);
        spherical.render(false);
        EXPECT_NEAR(extent(true), frontWidth, 4) << eye[0] << "," << eye[2];
        EXPECT_NEAR(extent(false), frontWidth, 4) << eye[0] << "," << eye[2];
    }

    // From above at 53 degrees the spherical one tilts to face the eye; the
    // cylindrical one only turns about Y and looks foreshortened.
    camera.setPosition(0, 4, 3);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    spherical.render(false);
    EXPECT_NEAR(extent(false), frontWidth, 4);
    spherical.hide();
    billboard cylindrical(nullptr, true, false);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    cylindrical.render(false);
    EXPECT_NEAR(extent(false), 0.6 * frontWidth, 8);
    EXPECT_NEAR(extent(true), frontWidth, 4);
}

TEST_F(TexturedTest, BillboardFacingUsesItsOwnPositionNotItsParents) {
    plane holder;
    holder.hide();
    holder.setPosition(3, 0, 0);
    billboard b(nullptr, false, false);
    b.parent = &holder;
    // Straight ahead of the eye in the world, but from its own position the eye lies 31 degrees off.
    camera.setPosition(3, 0, 5);
    camera.setTarget(3, 0, 0);
    b.render(false);
    EXPECT_NEAR(extent(true), 248 * 5 / std::sqrt(34.0), 4);
    EXPECT_NEAR(extent(false), 248, 4);
}
