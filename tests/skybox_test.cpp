#include "shapes/skybox.h"

#include "engine/camera.h"
#include "engine/frame.h"
#include "engine/shell.h"
#include "engine/texture.h"
#include "support/clone.h"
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
#include <vector>

namespace {

struct colour {
    unsigned char r, g, b;
};

// Each side's own colour fills the top-left quadrant of its image; the
// other quadrants are white (top right), black (bottom left) and grey
// (bottom right), so a side shows whether it is upright and unmirrored.
const colour sideColour[6] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 0}, {0, 255, 255}, {255, 0, 255}};
const colour topRight{255, 255, 255}, bottomLeft{0, 0, 0}, bottomRight{128, 128, 128};
constexpr int imageSize = 64;
const std::string prefix = "skybox_test-";

void writeSides() {
    enterFixtureFolder();
    for (int i = 0; i < 6; ++i) {
        std::vector<unsigned char> px;
        for (int y = 0; y < imageSize; ++y)
            for (int x = 0; x < imageSize; ++x) {
                const bool top = y < imageSize / 2, left = x < imageSize / 2;
                const colour c = top ? (left ? sideColour[i] : topRight) : (left ? bottomLeft : bottomRight);
                px.insert(px.end(), {c.r, c.g, c.b});
            }
        const std::string path = "resources/" + prefix + char('1' + i) + ".jpg";
        ASSERT_TRUE(stbi_write_jpg(path.c_str(), imageSize, imageSize, 3, px.data(), 95));
    }
}

bool is(const pixel& p, colour c) { return nearColour(p, c.r, c.g, c.b, 12); }

class SkyboxTest : public GlSceneTest {
protected:
    static void SetUpTestSuite() { writeSides(); }
    void SetUp() override {
        GlSceneTest::SetUp();
        useShowPerspective();
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
        glEnable(GL_CULL_FACE);  // left on by earlier frames: every side faces inwards
        glColor4f(1, 1, 1, 1);
        camera.setPosition(0, 0, 8);
        camera.setTarget(0, 0, 0);
        polygonCount = 0;
    }
    std::vector<pixel> samples() {
        std::vector<pixel> out;
        for (int y = 16; y < 576; y += 40)
            for (int x = 16; x < 720; x += 40) out.push_back(readBackPixel(x, y));
        return out;
    }
    void redraw(skybox& box) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        box.draw(false);
    }
};

}  // namespace

TEST_F(SkyboxTest, LoadsSixSidesAndRegistersNowhere) {
    skybox box(prefix);
    EXPECT_TRUE(objectList.empty());
    for (int i = 0; i < 6; ++i) {
        ASSERT_TRUE(box.sides[i]) << i;
        EXPECT_NE(box.sides[i]->id, 0u) << i;
        EXPECT_EQ(box.sides[i]->width, imageSize);
        EXPECT_TRUE(box.sides[i]->smooth);
        EXPECT_FALSE(box.sides[i]->mipmaps);
    }
    // A copy shares the sides; dropping it leaves the source's intact.
    auto copy = checkedClone(box);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->sides[3], box.sides[3]);
    EXPECT_EQ(box.sides[3].use_count(), 2);
    copy.reset();
    EXPECT_EQ(box.sides[3].use_count(), 1);
    EXPECT_TRUE(objectList.empty());
}

TEST_F(SkyboxTest, EverySideIsUprightAndUnmirroredFromInside) {
    skybox box(prefix);
    struct {
        int side;
        float tx, tz;  // direction looked in
    } views[] = {{0, -1, 0}, {1, 0, -1}, {2, 1, 0}, {3, 0, 1}};
    for (const auto& v : views) {
        camera.setPosition(0, 0, 0);
        camera.setTarget(v.tx, 0, v.tz);
        redraw(box);
        EXPECT_TRUE(is(readBackPixel(200, 420), sideColour[v.side])) << "side " << v.side;
        EXPECT_TRUE(is(readBackPixel(520, 420), topRight)) << "side " << v.side;
        EXPECT_TRUE(is(readBackPixel(200, 150), bottomLeft)) << "side " << v.side;
        EXPECT_TRUE(is(readBackPixel(520, 150), bottomRight)) << "side " << v.side;
    }
    // Straight up and down, with screen-up towards -Z: the top's image has
    // its top-left at +X +Z, the bottom's at -X +Z; both show at screen bottom left.
    camera.setUp(0, 0, -1);
    camera.setTarget(0, 1, 0);
    redraw(box);
    EXPECT_TRUE(is(readBackPixel(200, 150), sideColour[4]));
    EXPECT_TRUE(is(readBackPixel(200, 420), topRight));
    camera.setTarget(0, -1, 0);
    redraw(box);
    EXPECT_TRUE(is(readBackPixel(200, 150), sideColour[5]));
    EXPECT_TRUE(is(readBackPixel(520, 420), bottomRight));
    camera.setUp(0, 1, 0);
}

TEST_F(SkyboxTest, OnlyTurningTheCameraMovesIt) {
    skybox box(prefix);
    camera.setPosition(0, 0, 8);
    camera.setTarget(0, 0, 0);
    redraw(box);
    const std::vector<pixel> start = samples();
    EXPECT_TRUE(is(readBackPixel(200, 420), sideColour[1]));

    // The eye moves far away, the view direction stays.
    camera.setPosition(100, -30, 63);
    camera.setTarget(100, -30, 55);
    redraw(box);
    EXPECT_EQ(samples(), start);

    // The target moves: the camera turns to look along +X.
    camera.setTarget(110, -30, 63);
    redraw(box);
    EXPECT_NE(samples(), start);
    EXPECT_TRUE(is(readBackPixel(200, 420), sideColour[2]));
}

TEST_F(SkyboxTest, LeavesTheFrameStateItPromisesAndCountsSix) {
    skybox box(prefix);
    for (bool before : {false, true}) {
        if (before) {
            glEnable(GL_TEXTURE_2D);
            glEnable(GL_LIGHTING);
            glEnable(GL_DEPTH_TEST);
            glDepthMask(GL_TRUE);
        } else {
            glDisable(GL_TEXTURE_2D);
            glDisable(GL_LIGHTING);
            glDisable(GL_DEPTH_TEST);
            glDepthMask(GL_FALSE);
        }
        // A tiling scale left by an earlier textured draw.
        glMatrixMode(GL_TEXTURE);
        glLoadIdentity();
        glScalef(10, 10, 1);
        glMatrixMode(GL_PROJECTION);

        polygonCount = 0;
        box.draw(true);  // never in the blended pass
        EXPECT_EQ(polygonCount, 0);
        box.draw(false);
        EXPECT_EQ(polygonCount, 6);

        EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D)) << before;
        EXPECT_TRUE(glIsEnabled(GL_LIGHTING)) << before;
        EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST)) << before;
        GLboolean mask = GL_FALSE;
        glGetBooleanv(GL_DEPTH_WRITEMASK, &mask);
        EXPECT_EQ(mask, GL_TRUE) << before;
        GLint mode = 0;
        glGetIntegerv(GL_MATRIX_MODE, &mode);
        EXPECT_EQ(mode, GL_MODELVIEW) << before;
        GLfloat m[16];
        glGetFloatv(GL_TEXTURE_MATRIX, m);
        EXPECT_EQ(m[0], 1.0f);
        EXPECT_EQ(m[5], 1.0f);
        GLint wrap = 0, minFilter = 0;
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, &wrap);
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &minFilter);
        EXPECT_EQ(wrap, GL_CLAMP);
        EXPECT_EQ(minFilter, GL_LINEAR);
    }
    glDisable(GL_LIGHTING);
}

namespace {

// Texture coordinates of every vertex the sky box sends through, seen by
// looking straight at the corner (-1, -1, -1), where three sides meet.
std::vector<std::array<float, 2>> cornerTexCoords(skybox& box) {
    camera.setPosition(0, 0, 0);
    camera.setTarget(-1, -1, -1);
    std::vector<GLfloat> buffer(1 << 16);
    glFeedbackBuffer(GLsizei(buffer.size()), GL_3D_COLOR_TEXTURE, buffer.data());
    glRenderMode(GL_FEEDBACK);
    box.draw(false);
    const GLint used = glRenderMode(GL_RENDER);
    std::vector<std::array<float, 2>> out;
    constexpr int perVertex = 3 + 4 + 4;  // window xyz, RGBA, strq
    for (GLint k = 0; k < used;) {
        if (buffer[k] != GL_POLYGON_TOKEN) {
            ADD_FAILURE() << "unexpected feedback token " << buffer[k];
            break;
        }
        const int n = int(buffer[k + 1]);
        for (int v = 0; v < n; ++v) {
            const GLfloat* vx = &buffer[k + 2 + v * perVertex];
            out.push_back({vx[7], vx[8]});
        }
        k += 2 + n * perVertex;
    }
    return out;
}

void expectRange(const std::vector<std::array<float, 2>>& coords, float d, float e) {
    ASSERT_FALSE(coords.empty());
    float lo = 2, hi = -2;
    for (const auto& c : coords)
        for (float v : c) lo = std::min(lo, v), hi = std::max(hi, v);
    EXPECT_NEAR(lo, d, 1e-6);
    EXPECT_NEAR(hi, e, 1e-6);
}

}  // namespace

TEST_F(SkyboxTest, TextureCoordinatesAreInsetOneTexelOfSideZero) {
    skybox box(prefix);
    expectRange(cornerTexCoords(box), 1.0f / imageSize, 1.0f - 1.0f / imageSize);
}

TEST_F(SkyboxTest, MissingSidesDrawUntexturedWithNoInset) {
    skybox box("skybox_test_missing-");
    EXPECT_EQ(box.sides[0]->id, 0u);
    expectRange(cornerTexCoords(box), 0.0f, 1.0f);
    camera.setPosition(0, 0, 8);
    camera.setTarget(0, 0, 0);
    glColor4f(1, 1, 1, 1);
    redraw(box);
    EXPECT_TRUE(is(readBackPixel(360, 288), {255, 255, 255}));
    glDisable(GL_LIGHTING);
}

TEST_F(SkyboxTest, InsetFollowsSideZerosWidthEvenWhenItsImageFailed) {
    // The loader reports the size before the steps that can still fail, so a
    // side 0 without an image may still have a width: the inset follows it.
    skybox box(prefix);
    auto failed = std::make_shared<texture>();
    failed->width = 32;
    box.sides[0] = failed;
    expectRange(cornerTexCoords(box), 1.0f / 32, 1.0f - 1.0f / 32);
    glDisable(GL_LIGHTING);
}
