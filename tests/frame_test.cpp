// One frame on a real GL context: passes, sorting, counts, GL state left
// behind, screen text, credit windows and the swap rate.
#include "engine/camera.h"
#include "engine/frame.h"
#include "engine/light.h"
#include "engine/shell.h"
#include "support/pixels.h"
#include "support/scene.h"
#include "support/testmesh.h"

#include <GL/freeglut.h>
#include <climits>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Both helpers match exactly, with a margin of 0: screen text is drawn pure white and the test
// surfaces pure red.
bool isWhite(const pixel& p) { return nearColour(p, 255, 255, 255, 0); }
bool isRed(const pixel& p) { return nearColour(p, 255, 0, 0, 0); }

class FrameTest : public GlSceneTest {
protected:
    // The light model's ambient term is set to full white in SetUp, so an opaque square facing the
    // camera reads back at its own colour; the red wall, for example, reads as 255, 0, 0.
    light ambient{GL_LIGHT_MODEL_AMBIENT};

    // The camera sits 5 units out on z and looks at the origin, so a square at z = 0 faces it and
    // covers the middle of the window.
    void SetUp() override {
        GlSceneTest::SetUp();
        ambient.setColour(1, 1, 1, 1);
        camera.setPosition(0, 0, 5);
        camera.setTarget(0, 0, 0);
    }
    // 360, 288 is the middle of the 720 x 576 window that the other tests read whole.
    static pixel centre() { return readBackPixel(360, 288); }
    static int whitePixels(int x, int y, int w, int h) { return countPixels(readBackRect(x, y, w, h), isWhite); }
};

// Seen from z = 5, farthest first means ghost (-2), hiddenVeil (-1), wall (0), veil (1). The
// blended pass runs over the opaque pass's depth, so hiddenVeil, behind the wall, leaves the left
// pixel pure red.
TEST_F(FrameTest, OpaqueThenBlendedPassesOverTheDepthOfTheOpaqueOnes) {
    // Listed nearest first; the frame sorts the list farthest first.
    testSquare veil(0.5f), hiddenVeil(0.5f), wall(1), ghost(2);
    veil.setPosition(0.5f, 0, 1);         // translucent, in front of the wall, right half
    hiddenVeil.setPosition(-0.5f, 0, -1);  // translucent, behind the wall, left half
    ghost.setPosition(0, 0, -2);           // hidden: neither drawn nor counted
    veil.setColour(0, 0, 1, 0.5f);
    hiddenVeil.setColour(0, 1, 0, 0.5f);
    wall.setOpaqueColour(1, 0, 0);
    ghost.hide();
    drawFrame();
    EXPECT_EQ(polygonCount, 3);
    EXPECT_EQ(objectList, (std::vector<object3D*>{&ghost, &hiddenVeil, &wall, &veil}));
    auto right = readBackPixel(400, 288), left = readBackPixel(320, 288);
    // Half-alpha blue over red gives 0.5 x 255 ≈ 128 in both red and blue.
    EXPECT_NEAR(right[0], 128, 1);
    EXPECT_NEAR(right[2], 128, 1);
    EXPECT_EQ(left[0], 255);
    EXPECT_EQ(left[1], 0);
}

// Only alpha above 0.99 passes: 0.995 is drawn red, while 0.99 and 0.5 are dropped and leave the
// black background.
TEST_F(FrameTest, OpaquePassDropsFragmentsWithAlphaNotAbove099) {
    testSquare sq;
    for (float alpha : {1.0f, 0.995f, 0.99f, 0.5f}) {
        sq.setColour(1, 1, 0, alpha);
        sq.translucent = false;  // kept in the opaque pass to meet the alpha test
        drawFrame();
        EXPECT_EQ(centre()[0], alpha > 0.99f ? 255 : 0) << "alpha " << alpha;
    }
}

// These are the GL settings that drawFrame leaves on for the objects. Lighting, depth and fog stay
// enabled; blending and the alpha test are off again after the passes.
TEST_F(FrameTest, LeavesTheStateTheObjectsExpect) {
    testSquare sq;
    drawFrame();
    for (GLenum cap : {GL_FOG, GL_LIGHTING, GL_CULL_FACE, GL_DEPTH_TEST, GL_NORMALIZE})
        EXPECT_TRUE(glIsEnabled(cap)) << std::hex << cap;
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    EXPECT_FALSE(glIsEnabled(GL_ALPHA_TEST));
    GLboolean depthWrites = GL_FALSE;
    glGetBooleanv(GL_DEPTH_WRITEMASK, &depthWrites);
    EXPECT_TRUE(depthWrites);
    GLint mode = 0, control = 0, matrixMode = 0;
    glGetIntegerv(GL_FOG_MODE, &mode);
    glGetIntegerv(GL_LIGHT_MODEL_COLOR_CONTROL, &control);
    glGetIntegerv(GL_MATRIX_MODE, &matrixMode);
    EXPECT_EQ(mode, GL_LINEAR);
    EXPECT_EQ(control, GL_SEPARATE_SPECULAR_COLOR);
    EXPECT_EQ(matrixMode, GL_MODELVIEW);
    float start = 0, end = 0, fogColour[4];
    glGetFloatv(GL_FOG_START, &start);
    glGetFloatv(GL_FOG_END, &end);
    glGetFloatv(GL_FOG_COLOR, fogColour);
    EXPECT_EQ(start, 10.0f);
    EXPECT_EQ(end, 400.0f);
    EXPECT_EQ(fogColour[0], 0.5f);
}

TEST_F(FrameTest, FarObjectsFadeIntoTheFog) {
    camera.setPosition(0, 0, 205);
    testSquare sq(60);
    sq.setOpaqueColour(1, 0, 0);
    drawFrame();
    // Linear fog from 10 to 400: at 205 half fog, half object.
    auto p = centre();
    // Fog factor (400 - 205) / (400 - 10) = 0.5, so red is 0.5 x 255 + 0.5 x 128 ≈ 191 and green
    // is the fog's share alone, 0.5 x 128 = 64.
    EXPECT_NEAR(p[0], 191, 3);
    EXPECT_NEAR(p[1], 64, 3);
}

TEST_F(FrameTest, WireframeDrawsTheObjectsAsOutlines) {
    struct Case {
        bool wireframe;
        GLint mode;
        int minRed, maxRed;
    };
    // A filled square covers at least 50000 pixels. An outline covers only 500 to 3000 pixels, and
    // the window's centre stays black.
    const Case cases[] = {{false, GL_FILL, 50000, 720 * 576}, {true, GL_LINE, 500, 3000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "wireframe " << c.wireframe);
        wireframe = c.wireframe;
        testSquare sq;
        sq.setOpaqueColour(1, 0, 0);
        drawFrame();
        const int red = countPixels(readBackRect(0, 0, 720, 576), isRed);
        EXPECT_GE(red, c.minRed);
        EXPECT_LE(red, c.maxRed);
        EXPECT_EQ(centre()[0], c.wireframe ? 0 : 255);
        GLint mode[2] = {0, 0};
        glGetIntegerv(GL_POLYGON_MODE, mode);
        EXPECT_EQ(mode[0], c.mode);
        EXPECT_EQ(mode[1], c.mode);
        // The square leaves scope at the end of each iteration, so it is taken off the list before
        // the next case draws.
        objectList.clear();
    }
    // One more frame with wireframe off sets the polygon mode back to fill.
    wireframe = false;
    drawFrame();
}

TEST_F(FrameTest, GridAndAxesLieUnderTheObjects) {
    // The camera looks down from 30 units above onto a tile turned flat by the -90 degree rotation
    // about x.
    camera.setPosition(0, 30, 0.01f);
    testSquare floorTile(5);
    floorTile.setRotation(-90, 0, 0);
    floorTile.setOpaqueColour(0, 0, 1);
    showGrid = showWorldAxes = true;
    drawFrame();
    auto p = centre();
    // At distance 30 the fog factor is (400 - 30) / 390 ≈ 0.95, so blue is about 249: above 240
    // but not 255.
    EXPECT_TRUE(p[2] > 240 && p[0] < 10) << "the (slightly fogged) square covers the lines";
    const auto px = readBackRect(0, 0, 720, 576);
    EXPECT_GT(countPixels(px, [](const pixel& q) { return nearColour(q, 128, 128, 128, 0); }), 100);
    EXPECT_GT(countPixels(px, isRed), 100);
}

TEST_F(FrameTest, ScreenTextIsWhiteAtXPlus1YMinus1OverItsShadow) {
    // Reference: the glyphs alone, drawn white at (x + 1, y - 1) and 12 pixels
    // lower for the second line.
    const int x = 100, y = 100;
    // Draws one glyph pair at a given offset on a mid-grey background with lighting, depth and fog
    // off, then reads back the same 40 x 40 patch that the real call is read in.
    auto reference = [&](int ox, int oy) {
        glClearColor(0.5f, 0.5f, 0.5f, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(0, 720, 0, 576, -1, 1);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glDisable(GL_LIGHTING);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_FOG);
        glColor3f(1, 1, 1);
        glRasterPos2i(ox, oy);
        glutBitmapCharacter(GLUT_BITMAP_8_BY_13, 'L');
        glRasterPos2i(ox, oy - 12);
        glutBitmapCharacter(GLUT_BITMAP_8_BY_13, 'L');
        return readBackRect(x - 10, y - 30, 40, 40);
    };
    auto white = reference(x + 1, y - 1);
    auto shadow = reference(x + 2, y - 2);

    // The clear colour is still the reference's grey, so untouched pixels read back as 128.
    glClear(GL_COLOR_BUFFER_BIT);
    drawScreenText("L\nL", x, y);
    auto got = readBackRect(x - 10, y - 30, 40, 40);
    int lit = 0;
    for (size_t i = 0; i < got.size(); i += 4) {
        // Each pixel must be white where the white glyphs fall, black where only the shadow falls
        // (one pixel further right and down), and grey elsewhere. Only the red channel, every
        // fourth byte, is compared.
        unsigned char want = white[i] == 255 ? 255 : shadow[i] == 255 ? 0 : 128;
        lit += white[i] == 255;
        ASSERT_EQ(got[i], want) << "pixel " << i / 4 % 40 << ", " << i / 4 / 40;
    }
    EXPECT_GT(lit, 10);
    EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    // Puts back the black clear colour that the other tests expect.
    glClearColor(0, 0, 0, 1);
}

TEST_F(FrameTest, CreditLineOnlyInsideItsWindows) {
    struct Case {
        float t;
        bool drawn;
    };
    // Each window's edges are tried on and just outside: the line is drawn from 1 to 10 and from
    // 15 to 20. From 33 it is drawn up to 59.89 but not at 59.9 or 60. Only the bottom 20 rows are
    // counted.
    const Case cases[] = {{0.99f, false}, {1, true},     {10, true},     {10.05f, false}, {15, true},
                          {20, true},     {20.01f, false}, {33, true},   {38, true},      {54, true},
                          {59.89f, true}, {59.9f, false},  {60, false}};
    for (const Case& c : cases) {
        showTime = c.t;
        drawFrame();
        EXPECT_EQ(whitePixels(0, 0, 720, 20) > 0, c.drawn) << "t = " << c.t;
    }
}

TEST_F(FrameTest, HeadsUpLineAndSwapRateWhenNotPlaying) {
    showHud = true;
    drawFrame();
    EXPECT_STREQ(swapRateText, "Swaps/Sec: 0      ");
    // The heads-up line sits in rows 9 to 19 and the swap rate in rows 0 to 7, both from x = 11.
    EXPECT_GT(whitePixels(11, 9, 300, 11), 0) << "heads-up line";
    EXPECT_GT(whitePixels(11, 0, 300, 8), 0) << "swap rate";
    showHud = false;
    drawFrame();
    EXPECT_EQ(whitePixels(0, 0, 720, 40), 0);
}

TEST_F(FrameTest, SwapRateIsComputedOnlyOverElapsedShowTime) {
    struct Case {
        const char* what;
        int state;
        float t;
        int frames;
        float refTime;
        int refFrames;
        const char* text;
        float newRefTime;
        int newRefFrames;
    };
    // Traced: 30 frames over 0.5 s gives 60, and 100 frames over 0.3 s gives 333.3, shown as 333.
    // After 0.2 s, with no time passed, or with a reference time (30) later than now (1), the text
    // and references stay. Not playing writes 0 and zeroes both references.
    const Case cases[] = {
        {"not playing", showPaused, 3, 40, 2, 10, "Swaps/Sec: 0      ", 0, 0},
        {"half a second", showPlaying, 0.5f, 30, 0, 0, "Swaps/Sec:   60    ", 0.5f, 30},
        {"a hundred frames", showPlaying, 0.3f, 100, 0, 0, "Swaps/Sec:  333    ", 0.3f, 100},
        {"too soon", showPlaying, 0.2f, 50, 0, 0, "old", 0, 0},
        {"no time passed", showPlaying, 0, 100, 0, 0, "old", 0, 0},
        {"reference of an earlier run", showPlaying, 1, 200, 30, 10, "old", 30, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        showState = c.state;
        showTime = c.t;
        frameCount = c.frames;
        lastRateTime = c.refTime;
        lastRateFrame = c.refFrames;
        // "old" marks the cases in which drawSwapRate leaves the text alone.
        std::strcpy(swapRateText, "old");
        drawSwapRate();
        EXPECT_STREQ(swapRateText, c.text);
        EXPECT_EQ(lastRateTime, c.newRefTime);
        EXPECT_EQ(lastRateFrame, c.newRefFrames);
    }
}

TEST_F(FrameTest, HugeSwapRateStaysInsideItsText) {
    showState = showPlaying;
    // INT_MAX frames over 1e-30 s is far past any int. The text must still begin with INT_MAX's
    // leading digits rather than run past its buffer.
    showTime = 1e-30f;
    frameCount = INT_MAX;
    drawSwapRate();
    EXPECT_EQ(std::string(swapRateText).rfind("Swaps/Sec: 2147", 0), 0u) << swapRateText;
    resetSwapRate();
    EXPECT_STREQ(swapRateText, "");
    EXPECT_EQ(lastRateTime, 0.0f);
    EXPECT_EQ(lastRateFrame, 0);
}

TEST_F(FrameTest, WindowHeightZeroKeepsTheProjectionFinite) {
    windowHeight = 0;
    showHud = true;
    // Drains errors left by earlier calls, so the check after drawFrame sees only the frame's own.
    while (glGetError() != GL_NO_ERROR) {
    }
    drawFrame();
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    glMatrixMode(GL_PROJECTION);
    // With a height of 0 the aspect ratio is a division by zero, yet every matrix entry must stay
    // finite.
    applyPerspective();
    float pr[16];
    glGetFloatv(GL_PROJECTION_MATRIX, pr);
    glMatrixMode(GL_MODELVIEW);
    for (float v : pr) EXPECT_TRUE(std::isfinite(v));
}

// In the fixture's starting state no frame is counted; once playing, each drawFrame adds one.
TEST_F(FrameTest, FramesCountOnlyWhilePlaying) {
    drawFrame();
    EXPECT_EQ(frameCount, 0);
    showState = showPlaying;
    drawFrame();
    drawFrame();
    EXPECT_EQ(frameCount, 2);
}

}  // namespace
