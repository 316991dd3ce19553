#include "engine/camera.h"
#include "shapes/partialsweep.h"
#include "shapes/sweep.h"
#include "support/clone.h"
#include "support/compare.h"
#include "support/fatal.h"
#include "support/fixtures.h"
#include "support/glwindow.h"
#include "support/pixels.h"
#include "support/scene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

namespace {

std::string dir() { return fixtureDir("sweep_test"); }

std::string fixture(const std::string& name, const std::string& text) { return writeFixture("sweep_test", name, text); }

// The normal of a face seen in the plane through the Y axis: its component
// away from the axis (at the face centre) and its height component.
float awayFromAxis(const face& f) {
    const float r = std::sqrt(f.centre.x * f.centre.x + f.centre.z * f.centre.z);
    return (f.normal.x * f.centre.x + f.normal.z * f.centre.z) / r;
}

using SweepTest = SceneTest;
using PartialSweepTest = SceneTest;

}  // namespace

TEST_F(SweepTest, FourSegmentsOfACylinderFaceOutward) {
    ensureGlWindow();
    sweep* s = new sweep(fixture("cyl.txt", "1, 1\n1, -1\n"), 4);
    EXPECT_EQ(s->profilePoints, 2);
    ASSERT_EQ(s->numVertices, 8u);
    ASSERT_EQ(s->vertices.size(), 8u);
    const float x[4] = {1, 0, -1, 0}, z[4] = {0, 1, 0, -1};
    for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 4; ++j) expectPoint(s->vertices[i * 4 + j].position, x[j], i == 0 ? 1 : -1, z[j]);
    ASSERT_EQ(s->numFaces, 4u);
    ASSERT_EQ(s->faces.size(), 4u);
    const int first[4] = {0, 1, 5, 4};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(s->faces[0].index[i], first[i]);
    for (const face& f : s->faces) {
        EXPECT_EQ(f.count, 4);
        EXPECT_NEAR(awayFromAxis(f), 1, 1e-5f);
        EXPECT_NEAR(f.normal.y, 0, 1e-5f);
    }
    EXPECT_NE(s->displayList, 0u);
    for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(s->colour[i], 1);
    EXPECT_TRUE(s->flatShading);
    ASSERT_EQ(objectList.size(), 1u);
    EXPECT_EQ(objectList.back(), s);

    auto copy = checkedClone(*s);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->profilePoints, s->profilePoints);
    copy.reset();

    // Listed bottom first, the same profile faces the axis.
    sweep inward(fixture("cylup.txt", "1, -1\n1, 1\n"), 4);
    for (const face& f : inward.faces) EXPECT_NEAR(awayFromAxis(f), -1, 1e-5f);
    delete s;
}

TEST_F(SweepTest, NormalsFollowTheProfileDirection) {
    ensureGlWindow();
    // Outward at one height faces up; inward at one height faces down.
    sweep ring(fixture("ring.txt", "0.5, 0\n2, 0\n1, 0\n"), 8);
    ASSERT_EQ(ring.numFaces, 16u);
    for (uint32_t f = 0; f < 8; ++f) expectPoint(ring.faces[f].normal, 0, 1, 0);
    for (uint32_t f = 8; f < 16; ++f) expectPoint(ring.faces[f].normal, 0, -1, 0);
    // Radius 0 puts a whole circle of vertices on the axis; the quads
    // leaving it have two coincident first corners, so no normal.
    sweep cone(fixture("cone.txt", "0, 1\n1, 0\n"), 8);
    for (uint32_t v = 0; v < 8; ++v) expectPoint(cone.vertices[v].position, 0, 1, 0);
    for (const face& f : cone.faces) EXPECT_EQ(f.normal.length(), 0);
}

// The profiles that the build puts in resources/ for the dalek.
TEST_F(SweepTest, ShowProfilesGiveTheirCounts) {
    ensureGlWindow();
    const struct {
        const char* name;
        int points;
        bool outward;  // the plunger's cup is hollow: its inner faces look toward the axis
    } cases[] = {{"dalekhead.txt", 9, true}, {"dalekeyestalk.txt", 13, true}, {"dalekplunger.txt", 10, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        sweep s(c.name, 16);
        EXPECT_EQ(s.profilePoints, c.points);
        EXPECT_EQ(s.numVertices, uint32_t(16 * c.points));
        EXPECT_EQ(s.numFaces, uint32_t(16 * (c.points - 1)));
        // Listed from the top down with no radius 0: no face is degenerate,
        // and none of dome or stalk looks toward the axis.
        for (const face& f : s.faces) {
            EXPECT_GT(f.normal.length(), 0.5f);
            if (c.outward) {
                EXPECT_GT(awayFromAxis(f), -1e-4f);
            }
        }
        polygonCount = 0;
        s.draw(false);
        EXPECT_EQ(polygonCount, 16 * (c.points - 1));
        s.draw(true);  // not its pass
        EXPECT_EQ(polygonCount, 16 * (c.points - 1));
    }
}

TEST_F(SweepTest, OnePointOrNoneBuildsNoFaces) {
    ensureGlWindow();
    sweep one(fixture("one.txt", "1, 0\n"), 6);
    EXPECT_EQ(one.numVertices, 6u);
    EXPECT_EQ(one.numFaces, 0u);
    EXPECT_NE(one.displayList, 0u);
    sweep none(fixture("none.txt", "// nothing\n"), 6);
    EXPECT_EQ(none.profilePoints, 0);
    EXPECT_EQ(none.numVertices, 0u);
    EXPECT_EQ(none.numFaces, 0u);
    EXPECT_NE(none.displayList, 0u);
    EXPECT_EQ(objectList, (std::vector<object3D*>{&one, &none}));
}

namespace {

// Draws the object through the frame's object path into a cleared back
// buffer and returns the pixels of the middle of the window.
std::vector<unsigned char> drawAndRead(object3D& o, bool lighting) {
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    useShowPerspective();
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CCW);
    glEnable(GL_NORMALIZE);
    if (lighting) {
        glEnable(GL_LIGHTING);
        glEnable(GL_LIGHT0);
        glLoadIdentity();
        const GLfloat from[4] = {1, 2, 3, 0};
        glLightfv(GL_LIGHT0, GL_POSITION, from);
    } else {
        glDisable(GL_LIGHTING);
        glColor4f(1, 0.5f, 0.25f, 1);
    }
    camera.setPosition(0.3f, 0.9f, 2.2f);
    camera.setTarget(0, 0, 0);
    camera.setUp(0, 1, 0);
    o.render(false);
    return readBackRect(180, 144, 360, 288);
}

}  // namespace

TEST_F(SweepTest, DisplayListAndArraysDrawTheSamePixels) {
    ensureGlWindow();
    sweep dome("dalekhead.txt", 16);
    dome.setRotation(20, 30, 0);  // show the rim and a little of the underside's edge
    const GLuint list = dome.displayList;
    for (bool lighting : {false, true}) {
        SCOPED_TRACE(lighting ? "lit" : "unlit");
        dome.displayList = list;
        const auto fromList = drawAndRead(dome, lighting);
        dome.displayList = 0;
        const auto fromArrays = drawAndRead(dome, lighting);
        EXPECT_GT(countPixels(fromList, isLit), 20000);
        if (!lighting) {
            EXPECT_TRUE(fromList == fromArrays);
        } else {
            // Flat-shaded strips take their colour from a corner's averaged
            // normal, the arrays from the face normal: the same faces show,
            // in slightly different shades.
            int differentCover = 0;
            for (size_t i = 0; i < fromList.size(); i += 4) {
                const bool a = fromList[i] || fromList[i + 1] || fromList[i + 2];
                const bool b = fromArrays[i] || fromArrays[i + 1] || fromArrays[i + 2];
                differentCover += a != b;
            }
            EXPECT_EQ(differentCover, 0);
        }
    }
    dome.displayList = list;
    glDisable(GL_LIGHTING);
}

TEST_F(PartialSweepTest, HalfTurnOpenAndClosed) {
    const std::string profile = fixture("half.txt", "// two rows\n2, 1\n2, -1\n");
    partialsweep* open = new partialsweep(profile, 4, 180, false);
    EXPECT_EQ(open->rows, 2);
    ASSERT_EQ(open->numVertices, 10u);
    for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 5; ++j)
            expectPoint(open->vertices[i * 5 + j].position, 2 * cosDeg(45.0f * j), i == 0 ? 1 : -1,
                       2 * sinDeg(45.0f * j));
    EXPECT_EQ(open->vertices[4].position.x, 2 * cosDeg(180));  // exactly the end angle
    ASSERT_EQ(open->numFaces, 4u);
    for (const face& f : open->faces) EXPECT_NEAR(awayFromAxis(f), 1, 1e-5f);
    const int last[4] = {3, 4, 9, 8};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(open->faces[3].index[i], last[i]);
    EXPECT_EQ(open->displayList, 0u);

    partialsweep* closed = new partialsweep(profile, 4, 180, true);
    ASSERT_EQ(closed->numFaces, 5u);
    // The closing quad runs from the end column straight back to angle 0:
    // a flat face across the open side, facing away from the half shell (-z).
    const int closing[4] = {4, 0, 5, 9};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(closed->faces[4].index[i], closing[i]);
    expectPoint(closed->faces[4].normal, 0, 0, -1);

    EXPECT_EQ(objectList, (std::vector<object3D*>{open, closed}));
    auto copy = checkedClone(*closed);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->rows, 2);
    copy.reset();
    delete open;
    delete closed;
}

TEST_F(PartialSweepTest, CountsForMoreRowsAndAFullTurn) {
    const std::string profile = fixture("three.txt", "1, 1\n1.5, 0\n1, -1\n");
    partialsweep open(profile, 4, 180, false);
    EXPECT_EQ(open.numVertices, 15u);
    EXPECT_EQ(open.numFaces, 8u);
    partialsweep closed(profile, 4, 180, true);
    EXPECT_EQ(closed.numFaces, 10u);
    // A closed full turn: the last column lies on the first, the closing quads have no width.
    partialsweep full(profile, 6, 360, true);
    ASSERT_EQ(full.numFaces, 14u);
    for (int i = 0; i < 3; ++i) {
        const vectr& a = full.vertices[i * 7].position;
        const vectr& b = full.vertices[i * 7 + 6].position;
        EXPECT_NEAR(a.x, b.x, 1e-5f);
        EXPECT_NEAR(a.z, b.z, 1e-5f);
    }
    const int closing[4] = {6, 0, 7, 13};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(full.faces[6].index[i], closing[i]);
    partialsweep none(fixture("none2.txt", ""), 4, 90, true);
    EXPECT_EQ(none.numVertices, 0u);
    EXPECT_EQ(none.numFaces, 0u);
    EXPECT_EQ(objectList.back(), &none);
}

TEST(SweepDeath, Messages) {
    const std::string ok = fixture("ok.txt", "1, 1\n1, -1\n");
    const std::string bad = fixture("bad.txt", "1, 1\n1 -1\n");
    EXPECT_FATAL(sweep(dir() + "missing.txt", 8), "Unable to open sweep profile " + dir() + "missing.txt\n");
    EXPECT_FATAL(sweep(bad, 8), "Missing comma in sweep profile " + bad + "\n");
    EXPECT_FATAL(partialsweep(dir() + "missing.txt", 8, 90, false),
                 "Unable to open partialsweep profile " + dir() + "missing.txt\n");
    EXPECT_FATAL(partialsweep(bad, 8, 90, true), "Missing comma in partialsweep profile " + bad + "\n");
    for (int segments : {0, -3}) {
        EXPECT_FATAL(sweep(ok, segments), "sweep of " + ok + " needs at least 1 segment");
        EXPECT_FATAL(partialsweep(ok, segments, 90, false), "partialsweep of " + ok + " needs at least 1 segment");
    }
    // No OpenGL context here, so no list can be made.
    EXPECT_FATAL(sweep(ok, 8), "sweep constructor couldn't record shape into an OpenGL list");
}
