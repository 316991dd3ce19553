/*
 * Tests that an extrusion built from a profile file (outline points in the x-y plane) and a path
 * file (comma-separated steps such as p, m, y, s) gets the expected rings, vertex positions,
 * triangle faces and normals. Each fixture is written as a file under the test's own directory
 * before the mesh reads it. The expected ring count in each case equals the number of p steps in
 * its path, and ring j's point k is checked at vertex j*4+k. The tests also check that every mesh,
 * empty ones included, is added to objectList, and they check the fatal message for each kind of
 * unreadable file.
 */
#include "shapes/extrusion.h"
#include "support/clone.h"
#include "support/compare.h"
#include "support/fatal.h"
#include "support/fixtures.h"
#include "support/matrices.h"
#include "support/scene.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

namespace {

std::string dir() { return fixtureDir("extrusion_test"); }

std::string fixture(const std::string& name, const std::string& text) { return writeFixture("extrusion_test", name, text); }

// Unit square, counter-clockwise seen from +z.
std::string squareProfile() { return fixture("square.txt", "// square\n1, -1\n1, 1\n-1, 1\n-1, -1\n"); }
// The square profile's four points in file order, so point k of any ring can be predicted from
// squareX[k] and squareY[k].
const float squareX[4] = {1, 1, -1, -1};
const float squareY[4] = {-1, 1, 1, -1};

using ExtrusionTest = SceneTest;

}  // namespace

TEST_F(ExtrusionTest, SquareTubeCountsRingsAndOutwardNormals) {
    extrusion* e = new extrusion(squareProfile(), fixture("short.txt", "p, m 1, p\n"));
    EXPECT_EQ(e->profilePoints, 4);
    EXPECT_EQ(e->rings, 2);
    ASSERT_EQ(e->numVertices, 8u);
    ASSERT_EQ(e->vertices.size(), 8u);
    for (int j = 0; j < 2; ++j)
        for (int k = 0; k < 4; ++k) expectPoint(e->vertices[j * 4 + k].position, squareX[k], squareY[k], float(j));
    ASSERT_EQ(e->numFaces, 8u);
    ASSERT_EQ(e->faces.size(), 8u);
    // Side k joins point k of ring 0 (index k) to ring 1 (index 4+k). Side 0 splits into triangles
    // (0, 1, 5) and (0, 5, 4).
    EXPECT_EQ(e->faces[0].count, 3);
    EXPECT_EQ(e->faces[0].index[0], 0);
    EXPECT_EQ(e->faces[0].index[1], 1);
    EXPECT_EQ(e->faces[0].index[2], 5);
    EXPECT_EQ(e->faces[1].index[0], 0);
    EXPECT_EQ(e->faces[1].index[1], 5);
    EXPECT_EQ(e->faces[1].index[2], 4);
    // Side k of the outline faces +x, +y, -x, -y in turn, both of its triangles.
    const float nx[4] = {1, 0, -1, 0}, ny[4] = {0, 1, 0, -1};
    // Faces come two per side, so face f lies on side f/2. For example, face 5 is on side 2, and
    // its normal points along -x.
    for (int f = 0; f < 8; ++f) {
        SCOPED_TRACE(f);
        expectPoint(e->faces[f].normal, nx[f / 2], ny[f / 2], 0);
        EXPECT_EQ(e->faces[f].count, 3);
    }
    const float blue[4] = {0.38f, 0.48f, 0.74f, 1.0f};
    for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(e->colour[i], blue[i]);
    EXPECT_FALSE(e->translucent);
    EXPECT_TRUE(e->flatShading);
    // The constructor adds the new mesh to objectList, so it is the only entry there.
    ASSERT_EQ(objectList.size(), 1u);
    EXPECT_EQ(objectList.back(), e);

    // The copy keeps the ring count. The original is deleted only after the copy is checked.
    auto copy = checkedClone(*e);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->rings, 2);
    delete e;
}

namespace {

// One path text with its expected ring count and where it puts each profile point.
struct pathCase {
    const char* path;
    int rings;
    // Where profile point (x, y) of ring j lands.
    std::function<vectr(int j, float x, float y)> place;
};

}  // namespace

TEST_F(ExtrusionTest, PathStepsPlaceTheRings) {
    const pathCase cases[] = {
        // The second move runs along the turned z axis, which now points along +x.
        {"m 1, y 90 0, m 1, p", 1, [](int, float x, float y) { return v4(1, y, 1 - x); }},
        // Steps accumulate: 0, 10 and 20 degrees about the vertical line through (5, 0, 0).
        {"p, y 10 5, p, y 10 5, p", 3,
         [](int j, float x, float y) {
             // Ring j turns 10*j degrees about the line x = 5. For ring 1 and point (1, -1), x - 5
             // = -4, so x ≈ 5 - 3.94 = 1.06 and z ≈ 0.69.
             return v4(5 + cosDeg(10.0f * j) * (x - 5), y, -sinDeg(10.0f * j) * (x - 5));
         }},
        {"m 2, p", 1, [](int, float x, float y) { return v4(x, y, 2); }},
        {"p, s 2 2, p", 2, [](int j, float x, float y) { return v4(x * (1 + j), y * (1 + j), 0); }},
        {"p, s 2, p", 2, [](int j, float x, float y) { return v4(x * (1 + j), y * (1 - j), 0); }},
        {"q, p, M 1, p, 5, p", 3, [](int, float x, float y) { return v4(x, y, 0); }},
        // Turns about lines parallel to X and Z through their pivots.
        {"x 90 2, p", 1, [](int, float x, float y) { return v4(x, 2, y - 2); }},
        {"z 90 1 2, p", 1, [](int, float x, float y) { return v4(3 - y, 1 + x, 0); }},
        {"p, m 3, p, s 0.5 0.5, m 1, p", 3,
         [](int j, float x, float y) {
             // The scale applies only to the ring placed after it. The final m 1 still moves a
             // whole unit, so z goes from 3 to 4 and the move is not shrunk.
             const float s = j == 2 ? 0.5f : 1.0f;
             return v4(x * s, y * s, j == 0 ? 0.0f : j == 1 ? 3.0f : 4.0f);
         }},
    };
    int n = 0;
    for (const pathCase& c : cases) {
        SCOPED_TRACE(c.path);
        extrusion e(squareProfile(), fixture("path" + std::to_string(n++) + ".txt", std::string(c.path) + "\n"));
        EXPECT_EQ(e.rings, c.rings);
        ASSERT_EQ(e.numVertices, uint32_t(4 * c.rings));
        // Each pair of neighbouring rings gives two triangles per profile point. With 3 rings that
        // is (6 - 2) * 4 = 16 faces, and one ring gives none.
        EXPECT_EQ(e.numFaces, uint32_t((2 * c.rings - 2) * 4));
        ASSERT_EQ(e.faces.size(), e.numFaces);
        for (int j = 0; j < c.rings; ++j)
            for (int k = 0; k < 4; ++k) {
                const vectr want = c.place(j, squareX[k], squareY[k]);
                expectPoint(e.vertices[j * 4 + k].position, want.x, want.y, want.z);
            }
        // Every face was written, with corners inside the mesh.
        for (const face& f : e.faces) {
            ASSERT_EQ(f.count, 3);
            // Casting to uint32_t makes a negative index fail as well, because it becomes a huge
            // value.
            for (int i = 0; i < 3; ++i) EXPECT_LT(uint32_t(f.index[i]), e.numVertices);
        }
    }
}

TEST_F(ExtrusionTest, OneRingIsPointsOnly) {
    // The path text has no trailing newline, and its last p still places a ring.
    extrusion e(squareProfile(), fixture("one.txt", "m 2, p"));
    EXPECT_EQ(e.numVertices, 4u);
    EXPECT_EQ(e.numFaces, 0u);
}

TEST_F(ExtrusionTest, NoRingsOrNoPointsBuildAnEmptyMeshThatRegisters) {
    extrusion* noRings = new extrusion(squareProfile(), fixture("norings.txt", "m 1, s 2 2\n"));
    EXPECT_EQ(noRings->rings, 0);
    EXPECT_EQ(noRings->numVertices, 0u);
    EXPECT_EQ(noRings->numFaces, 0u);
    EXPECT_TRUE(noRings->faces.empty());
    // With an empty profile the path is still read in full (three rings), but it yields no
    // vertices or faces.
    extrusion* noPoints = new extrusion(fixture("nopoints.txt", "// nothing\n"), fixture("three.txt", "p, m 1, p, p"));
    EXPECT_EQ(noPoints->profilePoints, 0);
    EXPECT_EQ(noPoints->rings, 3);
    EXPECT_EQ(noPoints->numVertices, 0u);
    EXPECT_EQ(noPoints->numFaces, 0u);
    // Both empty meshes are registered, in the order they were built.
    EXPECT_EQ(objectList, (std::vector<object3D*>{noRings, noPoints}));
    delete noRings;
    delete noPoints;
}

TEST(ExtrusionDeath, Messages) {
    const std::string path = fixture("ok.txt", "p, m 1, p\n");
    EXPECT_FATAL(extrusion(dir() + "none.txt", path), "Unable to open extrusion profile " + dir() + "none.txt\n");
    EXPECT_FATAL(extrusion(squareProfile(), dir() + "none.txt"), "Unable to open extrusion path " + dir() + "none.txt\n");
    const std::string bad = fixture("bad.txt", "1, 1\n2 2\n");
    EXPECT_FATAL(extrusion(bad, path), "Missing comma in extrusion profile " + bad + "\n");
    // The profile is read in full before the path is opened.
    EXPECT_FATAL(extrusion(bad, dir() + "none.txt"), "Missing comma in extrusion profile " + bad + "\n");
}

// The tube and blade files that the build puts in resources/ for the models.
TEST_F(ExtrusionTest, ShowFilesGiveTheirCounts) {
    const struct {
        const char* profileName;
        const char* pathName;
        int points, rings;
        uint32_t vertices, triangles;
    } cases[] = {
        {"pipeprofile.txt", "gunpath.txt", 8, 6, 48, 80},
        {"pipeprofile.txt", "tuskpath.txt", 8, 10, 80, 144},
        {"pipeprofile.txt", "clawpath2.txt", 8, 12, 96, 176},
        {"dalekgunprofile.txt", "dgunpath.txt", 6, 4, 24, 36},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pathName);
        // Bare names are looked up among the resource files. For 8 points and 6 rings there are 48
        // vertices and 5 * 2 * 8 = 80 triangles.
        extrusion e(c.profileName, c.pathName);
        EXPECT_EQ(e.profilePoints, c.points);
        EXPECT_EQ(e.rings, c.rings);
        EXPECT_EQ(e.numVertices, c.vertices);
        EXPECT_EQ(e.numFaces, c.triangles);
        // A normal shorter than 0.5 marks a degenerate triangle, for example one with two equal
        // corners, whose normal comes out zero.
        for (uint32_t f = 0; f < e.numFaces; ++f) EXPECT_GT(e.faces[f].normal.length(), 0.5f) << "face " << f;
    }
}
