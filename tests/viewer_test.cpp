/*
 * Drives the viewer's mouse handlers, camera printout and facing helpers against the global
 * camera, then checks where eye and target end up. Each test starts with the eye at (12, 4, 0)
 * looking at the origin, no button held, and the seam's redisplay hook swapped for a counter.
 * TearDown puts back the default shell calls, the drag state and the camera, so later suites see
 * none of it. A drag runs press, anchoring motion, moving motion, release, because the handlers
 * measure a move from an anchor taken from motion rather than from the press.
 */
#include <gtest/gtest.h>

#include <GL/freeglut.h>
#include <cmath>
#include <cstdio>

#include "engine/camera.h"
#include "engine/shell.h"
#include "support/glwindow.h"

namespace {

// Counts the redisplay requests the handlers send through shellSeam.
int redisplays = 0;
void countRedisplay() { ++redisplays; }

struct xyz {
    float x, y, z;
};

class ViewerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Routed to the counter so motion asks for no real GLUT frame and
        // MotionAsksForAFrameOnlyWhenNotPlaying can count the requests.
        shellSeam.postRedisplay = countRedisplay;
        redisplays = 0;
        showState = showReady;
        dragButton = -1;
        dragAnchorX = dragAnchorY = 0;
        place({12, 4, 0}, {0, 0, 0});
    }
    void TearDown() override {
        shellSeam = defaultShellCalls;
        showState = showReady;
        dragButton = -1;
        dragAnchorX = dragAnchorY = 0;
        camera = cameraClass();
    }

    static void place(xyz eye, xyz target) {
        camera.setPosition(eye.x, eye.y, eye.z);
        camera.setTarget(target.x, target.y, target.z);
    }

    // Press, anchor at (100, 100), move by (dx, dy), release.
    static void drag(int button, int dx, int dy) {
        mouseButtonChanged(button, GLUT_DOWN, 100, 100);
        // This motion at the press point sets the anchor, so the next motion carries the whole
        // (dx, dy).
        mouseDragged(100, 100);
        mouseDragged(100 + dx, 100 + dy);
        mouseButtonChanged(button, GLUT_UP, 100 + dx, 100 + dy);
    }

    // The tolerance covers expectations given to three decimals.
    static void expectNear(const vectr& v, xyz e, float tol = 2e-3f) {
        EXPECT_NEAR(v.x, e.x, tol);
        EXPECT_NEAR(v.y, e.y, tol);
        EXPECT_NEAR(v.z, e.z, tol);
    }
};

// Rates traced from the cases. From (12, 4, 0) the eye is 12.649 from the target at 18.43 degrees
// up, and 10 px down lifts it to 28.43 degrees at the same distance, one degree a pixel. 180 px
// right turns it 90 degrees about the target. Pan moves eye and target together by 0.0253 a pixel,
// 0.002 of the distance. Dolly changes the distance by 0.1 a pixel, so 10 px takes 12.649 to
// 13.649, which scales (0, 4, 12) by 1.079.
TEST_F(ViewerTest, DragsOrbitPanAndDolly) {
    struct Case {
        const char* what;
        xyz eye;
        int button, dx, dy;
        xyz newEye, newTarget;
    } cases[] = {
        {"orbit down raises the eye", {12, 4, 0}, GLUT_LEFT_BUTTON, 0, 10, {11.123f, 6.023f, 0}, {0, 0, 0}},
        {"orbit clamps at 80 degrees", {12, 4, 0}, GLUT_LEFT_BUTTON, 0, 200, {2.197f, 12.457f, 0}, {0, 0, 0}},
        {"orbit clamps at -80 degrees", {12, 4, 0}, GLUT_LEFT_BUTTON, 0, -300, {2.197f, -12.457f, 0}, {0, 0, 0}},
        {"orbit right turns about the target", {12, 4, 0}, GLUT_LEFT_BUTTON, 180, 0, {0, 4, 12}, {0, 0, 0}},
        // x = 0: the same way as from the neighbours on either side.
        {"orbit from the reset eye", {0, 4, 12}, GLUT_LEFT_BUTTON, 0, 10, {0, 6.023f, 11.123f}, {0, 0, 0}},
        {"orbit beside the reset eye", {1e-4f, 4, 12}, GLUT_LEFT_BUTTON, 0, 10, {0, 6.023f, 11.123f}, {0, 0, 0}},
        {"orbit from behind", {0, 4, -12}, GLUT_LEFT_BUTTON, 0, 10, {0, 6.023f, -11.123f}, {0, 0, 0}},
        {"orbit beside behind", {-1e-4f, 4, -12}, GLUT_LEFT_BUTTON, 0, 10, {0, 6.023f, -11.123f}, {0, 0, 0}},
        {"pan right", {12, 4, 0}, GLUT_MIDDLE_BUTTON, 10, 0, {12, 4, 0.253f}, {0, 0, 0.253f}},
        {"pan down", {12, 4, 0}, GLUT_MIDDLE_BUTTON, 0, 10, {11.92f, 4.24f, 0}, {-0.08f, 0.24f, 0}},
        {"pan right from the reset eye", {0, 4, 12}, GLUT_MIDDLE_BUTTON, 10, 0, {-0.253f, 4, 12}, {-0.253f, 0, 0}},
        {"dolly down backs away", {0, 4, 12}, GLUT_RIGHT_BUTTON, 0, 10, {0, 4.316f, 12.949f}, {0, 0, 0}},
        {"dolly ignores sideways", {0, 4, 12}, GLUT_RIGHT_BUTTON, 30, -10, {0, 3.684f, 11.051f}, {0, 0, 0}},
        // Straight above the target there is no azimuth to orbit about.
        {"no orbit from straight above", {0, 10, 0}, GLUT_LEFT_BUTTON, 7, 10, {0, 10, 0}, {0, 0, 0}},
        {"no orbit from the target itself", {0, 0, 0}, GLUT_LEFT_BUTTON, 7, 10, {0, 0, 0}, {0, 0, 0}},
        {"pan from straight above", {0, 10, 0}, GLUT_MIDDLE_BUTTON, 10, 0, {-0.2f, 10, 0}, {-0.2f, 0, 0}},
        {"pan on the target moves nothing", {0, 0, 0}, GLUT_MIDDLE_BUTTON, 10, 10, {0, 0, 0}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        place(c.eye, {0, 0, 0});
        drag(c.button, c.dx, c.dy);
        expectNear(camera.position, c.newEye);
        expectNear(camera.target, c.newTarget);
        // The eye must stay a point with w = 1 after every kind of move.
        EXPECT_EQ(camera.position.w, 1.0f);
    }
}

TEST_F(ViewerTest, OrbitAboutAnOffTarget) {
    // Relative to the target the eye is (12, 4, 0) again, so the result is the first case shifted
    // by (1, 2, 0).
    place({13, 6, 0}, {1, 2, 0});
    drag(GLUT_LEFT_BUTTON, 0, 10);
    expectNear(camera.position, {12.123f, 8.023f, 0});
    expectNear(camera.target, {1, 2, 0});
}

TEST_F(ViewerTest, MovesComeFromThePressNotTheLastEvent) {
    // The press at (5, 5) does not anchor; the motion at (50, 50) does. The later moves are taken
    // from that anchor and the eye held since the press, not added per event. Repeating (50, 60)
    // therefore leaves one 10 px dolly, from 12.649 to 13.649 away.
    mouseButtonChanged(GLUT_RIGHT_BUTTON, GLUT_DOWN, 5, 5);
    mouseDragged(50, 50);
    mouseDragged(50, 60);
    mouseDragged(50, 60);
    expectNear(camera.position, {12.949f, 4.316f, 0});
}

TEST_F(ViewerTest, AnchoringRules) {
    mouseButtonChanged(GLUT_RIGHT_BUTTON, GLUT_DOWN, 0, 0);
    EXPECT_EQ(dragButton, GLUT_RIGHT_BUTTON);
    // (0, 0) is no anchor: the next event anchors instead.
    mouseDragged(0, 0);
    EXPECT_EQ(dragAnchorX, 0);
    mouseDragged(0, 50);
    EXPECT_EQ(dragAnchorY, 50);
    expectNear(camera.position, {12, 4, 0});
    // A second button captures the camera again and keeps the anchor.
    mouseButtonChanged(GLUT_MIDDLE_BUTTON, GLUT_DOWN, 0, 50);
    EXPECT_EQ(dragButton, GLUT_MIDDLE_BUTTON);
    EXPECT_EQ(dragAnchorY, 50);
    mouseDragged(10, 50);
    // 10 px of middle-button motion from the kept anchor pans 0.253 along +z, as in the "pan
    // right" case.
    expectNear(camera.position, {12, 4, 0.253f});
    // The release forgets button and anchor; later motion moves nothing.
    mouseButtonChanged(GLUT_MIDDLE_BUTTON, GLUT_UP, 10, 50);
    EXPECT_EQ(dragButton, -1);
    EXPECT_EQ(dragAnchorX, 0);
    EXPECT_EQ(dragAnchorY, 0);
    mouseDragged(30, 30);
    mouseDragged(90, 90);
    expectNear(camera.position, {12, 4, 0.253f});
}

TEST_F(ViewerTest, MotionAsksForAFrameOnlyWhenNotPlaying) {
    // No button is held, yet each motion still asks for one frame while the show is not playing.
    mouseDragged(30, 30);
    mouseDragged(40, 40);
    EXPECT_EQ(redisplays, 2);
    showState = showPlaying;
    mouseDragged(50, 50);
    EXPECT_EQ(redisplays, 2);
}

TEST_F(ViewerTest, PrintCameraWritesEyeAndTarget) {
    // Each coordinate is printed with two decimals, so 0.125 appears as 0.12 and -0.004 as -0.00.
    // The expected text pins both the rounding and the kept sign.
    place({0, 4, 12}, {0, 0, 0});
    ::testing::internal::CaptureStdout();
    printCamera();
    place({-1.5f, 0.125f, 123.456f}, {7, -0.004f, 2.5f});
    printCamera();
    // Flushed so text still buffered in stdout is in the capture before it is read.
    std::fflush(stdout);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(),
              "camera position(0.00, 4.00, 12.00);\n"
              "camera target(0.00, 0.00, 0.00);\n\n"
              "camera position(-1.50, 0.12, 123.46);\n"
              "camera target(7.00, -0.00, 2.50);\n\n");
    // The print captures the drag state afresh.
    expectNear(eyeAtPress, {-1.5f, 0.125f, 123.456f});
}

// Where the facing rotations send the quad's normal (local +z).
xyz facedNormal(void (*face)(vectr), const vectr& p) {
    ensureGlWindow();
    glMatrixMode(GL_MODELVIEW);
    // Push and pop leave the caller's modelview matrix as it was.
    glPushMatrix();
    glLoadIdentity();
    face(p);
    float m[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, m);
    glPopMatrix();
    // OpenGL stores the matrix column by column, so entries 8 to 10 are the third column: where
    // local +z ends up.
    return {m[8], m[9], m[10]};
}

// Spherical facing points the normal along eye minus p: (3, 4, 5) over 7.071 gives (0.4243,
// 0.5657, 0.7071). Cylindrical facing drops the height first: (3, 5) over 5.831 gives (0.5145, 0,
// 0.8575).
TEST_F(ViewerTest, FacingTurnsPointTheQuadAtTheEye) {
    struct Case {
        xyz eye, p;
        xyz spherical, cylindrical;
    } cases[] = {
        {{0, 0, 10}, {0, 0, 0}, {0, 0, 1}, {0, 0, 1}},
        {{0, 0, -10}, {0, 0, 0}, {0, 0, -1}, {0, 0, -1}},
        {{10, 0, 0}, {0, 0, 0}, {1, 0, 0}, {1, 0, 0}},
        {{3, 4, 5}, {0, 0, 0}, {0.4243f, 0.5657f, 0.7071f}, {0.5145f, 0, 0.8575f}},
        {{-5, -2, 3}, {1, 2, -3}, {-0.6396f, -0.4264f, 0.6396f}, {-0.7071f, 0, 0.7071f}},
        // Straight above or below: no turn about the vertical, only the tilt.
        {{0, 10, 0}, {0, 0, 0}, {0, 1, 0}, {0, 0, 1}},
        {{2, -10, 3}, {2, 5, 3}, {0, -1, 0}, {0, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "eye " << c.eye.x << "," << c.eye.y << "," << c.eye.z);
        place(c.eye, {0, 0, 0});
        vectr p;
        p.set(c.p.x, c.p.y, c.p.z);
        xyz s = facedNormal(faceCameraSpherical, p);
        xyz y = facedNormal(faceCameraCylindrical, p);
        vectr sv, yv;
        sv.set(s.x, s.y, s.z);
        yv.set(y.x, y.y, y.z);
        expectNear(sv, c.spherical);
        expectNear(yv, c.cylindrical);
    }
}

TEST_F(ViewerTest, CylindricalTurnAngles) {
    ensureGlWindow();
    float m[16];
    vectr origin;
    origin.set(0, 0, 0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    place({10, 0, 0}, {0, 0, 0});
    faceCameraCylindrical(origin);
    glGetFloatv(GL_MODELVIEW_MATRIX, m);
    // 90 degrees about +y: local x goes to -z.
    EXPECT_NEAR(m[0], 0, 1e-5);
    EXPECT_NEAR(m[2], -1, 1e-5);
    EXPECT_NEAR(m[5], 1, 1e-5);
    glLoadIdentity();
}

}  // namespace
