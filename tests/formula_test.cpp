/*
 * Checks each shape constructor's mesh against its formulas: counts, exact vertex positions, face
 * corner order, outward unit normals, default material, and the fatal messages for out-of-range
 * arguments. The first test clears objectList, builds each table case, and checks that the new
 * object is the only one registered before cloning it through checkedClone and deleting it.
 * expectExactly, expectPosition and expectFace compare single vertices and faces, while
 * expectSoundMesh walks the faces in runs of equal corner count. The precision tests recompute
 * positions with each shape's angle-stepping rule and also show that the other rule gives
 * different floats at that resolution, so switching rules would fail.
 */
#include "shapes/cube.h"
#include "shapes/cylinder.h"
#include "shapes/gear.h"
#include "shapes/pyramid.h"
#include "shapes/sphere.h"
#include "shapes/torus.h"
#include "support/clone.h"
#include "support/compare.h"
#include "support/fatal.h"
#include "support/scene.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>
#include <string>
#include <typeinfo>
#include <vector>

namespace {

using FormulaTest = SceneTest;

// Allows a tolerance of tol, 1e-6 by default, for positions that come from trigonometry rather
// than from a literal table.
void expectPosition(const object3D& o, int v, float x, float y, float z, float tol = 1e-6f) {
    SCOPED_TRACE("vertex " + std::to_string(v));
    expectPoint(o.vertices[v].position, x, y, z, tol);
}

// The exact single-precision position, for the stepping rules.
void expectExactly(const object3D& o, int v, float x, float y, float z) {
    // Bitwise float equality, so a one-ulp change from a different stepping rule or operation
    // order fails here.
    SCOPED_TRACE("vertex " + std::to_string(v));
    const vectr& p = o.vertices[v].position;
    EXPECT_EQ(p.x, x);
    EXPECT_EQ(p.y, y);
    EXPECT_EQ(p.z, z);
}

void expectFace(const object3D& o, int f, std::vector<int> corners) {
    SCOPED_TRACE("face " + std::to_string(f));
    const face& fc = o.faces[f];
    // ASSERT rather than EXPECT, so a wrong corner count stops before the loop reads corners that
    // are not there.
    ASSERT_EQ(fc.count, int(corners.size()));
    for (int j = 0; j < fc.count; ++j) EXPECT_EQ(fc.index[j], corners[j]) << "corner " << j;
}

// A point inside the solid nearest to a face; every face normal must point
// away from it. For all but the torus that is the origin.
using insideFn = std::function<vectr(const vectr& faceCentre)>;

vectr origin(const vectr&) { return vectr(); }

// The tube's centre line is a polygon of ringSteps corners at radius R; a
// face centre lies in the plane through the middle of one of its sides.
insideFn tubeCentre(float R, int ringSteps) {
    // The distance from the axis to the middle of a side of a regular ringSteps-gon of
    // circumradius R; for R = 1 and 8 steps it is cos(22.5°), about 0.924.
    const float mid = R * cosDeg(180.0f / ringSteps);
    return [mid](const vectr& c) {
        vectr p;
        const float d = std::sqrt(c.x * c.x + c.z * c.z);
        // The face centre's horizontal direction is scaled to that distance, with y = 0 because
        // the centre line lies in the y = 0 plane.
        p.set(c.x / d * mid, 0, c.z / d * mid);
        return p;
    };
}

// Sizes, face kinds in order, index range and winding of every face.
struct run {
    int faces;
    int corners;
};

// The counts are ASSERTed first, so the face loop never indexes past either vector.
void expectSoundMesh(const object3D& o, uint32_t vertices, std::vector<run> runs, const insideFn& inside) {
    ASSERT_EQ(o.numVertices, vertices);
    ASSERT_EQ(o.vertices.size(), vertices);
    uint32_t total = 0;
    for (const run& r : runs) total += uint32_t(r.faces);
    ASSERT_EQ(o.numFaces, total);
    ASSERT_EQ(o.faces.size(), total);
    uint32_t f = 0;
    for (const run& r : runs)
        for (int k = 0; k < r.faces; ++k, ++f) {
            SCOPED_TRACE("face " + std::to_string(f));
            const face& fc = o.faces[f];
            ASSERT_EQ(fc.count, r.corners);
            for (int j = 0; j < fc.count; ++j) {
                ASSERT_GE(fc.index[j], 0);
                ASSERT_LT(uint32_t(fc.index[j]), vertices);
            }
            EXPECT_NEAR(fc.normal.length(), 1.0f, 1e-5f);
            // A positive dot product with the offset from the inside point means the normal points
            // out of the solid.
            EXPECT_GT(vectr::dot(fc.normal, fc.centre - inside(fc.centre)), 0.0f) << "normal points inward";
        }
    // Every vertex must be a homogeneous point with w equal to 1.
    for (const vertex& v : o.vertices) EXPECT_EQ(v.position.w, 1.0f);
}

// One row of the shape table: a factory, the expected vertex count, face runs, inside point,
// shading mode and colour.
struct shapeCase {
    std::string name;
    std::function<object3D*()> make;
    uint32_t vertices;
    std::vector<run> runs;
    insideFn inside;
    // Smooth shapes are expected to have flatShading false, and the rest true.
    bool smooth;
    float r, g, b;
};

std::vector<shapeCase> shapeCases() {
    // The shared colour of the flat-shaded shapes; spheres expect red and tori yellow.
    const float gr = 0.15f, gg = 0.85f, gb = 0.35f;
    // sphere(n) gives n(n-1)+2 vertices, n(n-2) quads and 2n triangles (16 gives 242, 224, 32);
    // torus(a, b) gives a·b vertices and quads; cylinder(n) gives 2n+2 vertices, 2n triangles and
    // n quads; gear(n) gives 4n+2 vertices and 4n quads.
    return {
        {"cube", [] { return new cube(); }, 8, {{6, 4}}, origin, false, gr, gg, gb},
        {"pyramid", [] { return new pyramid(); }, 5, {{4, 3}, {1, 4}}, origin, false, gr, gg, gb},
        {"sphere(3)", [] { return new sphere(3); }, 8, {{3, 4}, {6, 3}}, origin, true, 1, 0, 0},
        {"sphere(16)", [] { return new sphere(16); }, 242, {{224, 4}, {32, 3}}, origin, true, 1, 0, 0},
        {"sphere(13)", [] { return new sphere(13); }, 158, {{143, 4}, {26, 3}}, origin, true, 1, 0, 0},
        {"torus(12, 8, 1, 0.2)", [] { return new torus(12, 8, 1, 0.2f); }, 96, {{96, 4}}, tubeCentre(1, 8), true, 1, 1,
         0},
        {"torus(10, 20, 1.7, 0.3)", [] { return new torus(10, 20, 1.7f, 0.3f); }, 200, {{200, 4}}, tubeCentre(1.7f, 20),
         true, 1, 1, 0},
        {"torus(3, 3, 2, 1)", [] { return new torus(3, 3, 2, 1); }, 9, {{9, 4}}, tubeCentre(2, 3), true, 1, 1, 0},
        {"cylinder(3, 1, 1)", [] { return new cylinder(3, 1, 1); }, 8, {{6, 3}, {3, 4}}, origin, false, gr, gg, gb},
        {"cylinder(4, 0.02, 0.5)", [] { return new cylinder(4, 0.02f, 0.5f); }, 10, {{8, 3}, {4, 4}}, origin, false,
         gr, gg, gb},
        {"cylinder(13, 2, 0.1)", [] { return new cylinder(13, 2, 0.1f); }, 28, {{26, 3}, {13, 4}}, origin, false, gr,
         gg, gb},
        {"gear(10, 0.5, 0.57)", [] { return new gear(10, 0.5f, 0.57f); }, 42, {{40, 4}}, origin, false, gr, gg, gb},
        {"gear(2, 0.3, 0.3)", [] { return new gear(2, 0.3f, 0.3f); }, 10, {{8, 4}}, origin, false, gr, gg, gb},
        {"gear(7, 2, 0.1)", [] { return new gear(7, 2, 0.1f); }, 30, {{28, 4}}, origin, false, gr, gg, gb},
    };
}

}  // namespace

TEST_F(FormulaTest, EveryShapeBuildsASoundOutwardMesh) {
    for (const shapeCase& c : shapeCases()) {
        SCOPED_TRACE(c.name);
        // Cleared first, so the size check below counts only the object this constructor
        // registers.
        objectList.clear();
        object3D* o = c.make();
        ASSERT_EQ(objectList.size(), 1u);
        EXPECT_EQ(objectList[0], o);
        expectSoundMesh(*o, c.vertices, c.runs, c.inside);
        EXPECT_FLOAT_EQ(o->colour[0], c.r);
        EXPECT_FLOAT_EQ(o->colour[1], c.g);
        EXPECT_FLOAT_EQ(o->colour[2], c.b);
        EXPECT_EQ(o->colour[3], 1.0f);
        EXPECT_FALSE(o->translucent);
        EXPECT_EQ(o->flatShading, !c.smooth);
        EXPECT_EQ(o->specular[3], 1.0f);
        EXPECT_EQ(o->shininess, 25.0f);
        for (const vertex& v : o->vertices) EXPECT_NEAR(v.normal.length(), 1.0f, 1e-5f);

        checkedClone(*o);
        // Cleared before the delete, so objectList never keeps a pointer to the freed object.
        objectList.clear();
        delete o;
    }
}

TEST_F(FormulaTest, CubeAndPyramidTables) {
    cube c;
    // Vertices 0 to 3 are the z = +1 face and 4 to 7 the z = −1 face, in the same order.
    const float corners[8][3] = {{-1, 1, 1},  {1, 1, 1},  {1, -1, 1},  {-1, -1, 1},
                                 {-1, 1, -1}, {1, 1, -1}, {1, -1, -1}, {-1, -1, -1}};
    for (int v = 0; v < 8; ++v) expectExactly(c, v, corners[v][0], corners[v][1], corners[v][2]);
    expectFace(c, 0, {0, 3, 2, 1});
    expectFace(c, 1, {1, 2, 6, 5});
    expectFace(c, 2, {5, 6, 7, 4});
    expectFace(c, 3, {4, 7, 3, 0});
    expectFace(c, 4, {4, 0, 1, 5});
    expectFace(c, 5, {3, 7, 6, 2});

    pyramid p;
    // The apex is vertex 0 at y = 1, and the four base corners sit at y = −1; face 4 is the square
    // base.
    expectExactly(p, 0, 0, 1, 0);
    expectExactly(p, 1, 1, -1, 1);
    expectExactly(p, 2, 1, -1, -1);
    expectExactly(p, 3, -1, -1, 1);
    expectExactly(p, 4, -1, -1, -1);
    expectFace(p, 0, {0, 1, 2});
    expectFace(p, 1, {0, 2, 4});
    expectFace(p, 2, {0, 4, 3});
    expectFace(p, 3, {0, 3, 1});
    expectFace(p, 4, {1, 3, 4, 2});
}

TEST_F(FormulaTest, SphereLayout) {
    sphere s(4);  // rings at 45, 0, -45 degrees
    const float k = cosDeg(45);
    // Ring r, longitude j is vertex r·n + j, so vertex 4 starts the equator ring and vertex 11 is
    // ring 2 at 270°, giving z = −k.
    expectPosition(s, 0, k, sinDeg(45), 0);
    expectPosition(s, 1, 0, sinDeg(45), k);  // longitude grows towards +Z
    expectPosition(s, 4, 1, 0, 0);
    expectPosition(s, 11, 0, -sinDeg(45), -k);
    expectExactly(s, 12, 0, 1, 0);
    expectExactly(s, 13, 0, -1, 0);
    // The n(n-2) quads come first, then the n north cap triangles (faces 8 to 11), then the n
    // south ones.
    expectFace(s, 0, {0, 1, 5, 4});
    // The last quad of a ring wraps back to that ring's first longitude: vertex 7 pairs with
    // vertex 4.
    expectFace(s, 7, {7, 4, 8, 11});
    expectFace(s, 8, {12, 1, 0});   // north cap
    expectFace(s, 11, {12, 0, 3});
    expectFace(s, 12, {8, 9, 13});  // south cap
    expectFace(s, 15, {11, 8, 13});

    // The smallest sphere: two equator points and the poles; each cap
    // triangle appears twice, once each way round.
    sphere two(2);
    // With n = 2 there are no quads, since n(n-2) is 0, leaving the 2n cap triangles.
    ASSERT_EQ(two.numVertices, 4u);
    ASSERT_EQ(two.numFaces, 4u);
    expectPosition(two, 0, 1, 0, 0);
    expectPosition(two, 1, -1, 0, 0);
    expectFace(two, 0, {2, 1, 0});
    expectFace(two, 1, {2, 0, 1});
    expectFace(two, 2, {0, 1, 3});
    expectFace(two, 3, {1, 0, 3});
    // A dot product of −1 shows each duplicate triangle faces exactly opposite its twin.
    EXPECT_NEAR(vectr::dot(two.faces[0].normal, two.faces[1].normal), -1.0f, 1e-5f);
    EXPECT_NEAR(vectr::dot(two.faces[2].normal, two.faces[3].normal), -1.0f, 1e-5f);
}

// Latitude is stepped by adding a float step, longitude by multiplying a
// double step; n = 13 is a resolution where the other rule would show.
TEST_F(FormulaTest, SphereSteppingPrecision) {
    const int n = 13;
    sphere s(n);
    const float step = 180.0f / n;
    // The first ring is one step below the pole, because the poles are separate vertices at the
    // end.
    float lat = 90.0f - step;
    bool latRuleMatters = false, lonRuleMatters = false;
    for (int i = 1; i < n; ++i) {
        // The rule the sphere does not use; latRuleMatters becomes true once any ring's sine or
        // cosine would differ under it.
        const float multipliedLat = float(90.0 - i * (180.0 / n));
        latRuleMatters |= sinDeg(multipliedLat) != sinDeg(lat) || cosDeg(multipliedLat) != cosDeg(lat);
        for (int j = 0; j < n; ++j) {
            const float lon = float(j * (360.0 / n));
            const float floatStepLon = j * float(360.0 / n);
            lonRuleMatters |= cosDeg(floatStepLon) != cosDeg(lon) || sinDeg(floatStepLon) != sinDeg(lon);
            // Rings start at i = 1, so ring i's vertices begin at index (i-1)·n.
            expectExactly(s, (i - 1) * n + j, cosDeg(lon) * cosDeg(lat), sinDeg(lat), sinDeg(lon) * cosDeg(lat));
        }
        lat -= step;
    }
    EXPECT_TRUE(latRuleMatters);
    EXPECT_TRUE(lonRuleMatters);
}

TEST_F(FormulaTest, TorusLayoutAndPrecision) {
    torus t(12, 8, 1, 0.2f);
    // Vertex i·ringSteps + j has tube angle 30°·i and ring angle 45°·j; at i = 0 the distance is 1
    // − 0.2 = 0.8, the inner equator.
    expectPosition(t, 0, 0.8f, 0, 0);  // inner equator
    expectPosition(t, 2, 0, 0, 0.8f);
    expectPosition(t, 8, 1 - 0.2f * cosDeg(30), 0.2f * sinDeg(30), 0);
    // i = 3 is a tube angle of 90°, where y = 0.2 and the distance is back to R; i = 6 (180°)
    // gives 1.2.
    expectPosition(t, 24, 1, 0.2f, 0, 1e-5f);  // the top of the tube
    expectPosition(t, 48, 1.2f, 0, 0, 1e-5f);  // outer equator
    expectFace(t, 0, {0, 1, 9, 8});
    // The last quad of a tube row wraps to the row's first ring step, vertex 0.
    expectFace(t, 7, {7, 0, 8, 15});
    // The last row pairs with row 0, closing the tube.
    expectFace(t, 95, {95, 88, 0, 7});  // wraps to the first tube step

    // Both angles are accumulated in single precision.
    const int tubeSteps = 7, ringSteps = 13;
    torus u(tubeSteps, ringSteps, 1.5f, 0.3f);
    const float tubeStep = 360.0f / tubeSteps, ringStep = 360.0f / ringSteps;
    bool ruleMatters = false;
    float phi = 0;
    for (int i = 0; i < tubeSteps; ++i) {
        const float y = 0.3f * sinDeg(phi), d = 1.5f - 0.3f * cosDeg(phi);
        // Theta restarts at zero for every tube row, while phi keeps accumulating across rows.
        float theta = 0;
        for (int j = 0; j < ringSteps; ++j) {
            const float multiplied = float(j * (360.0 / ringSteps));
            ruleMatters |= cosDeg(theta) != cosDeg(multiplied) || sinDeg(theta) != sinDeg(multiplied);
            expectExactly(u, i * ringSteps + j, cosDeg(theta) * d, y, sinDeg(theta) * d);
            theta += ringStep;
        }
        phi += tubeStep;
    }
    EXPECT_TRUE(ruleMatters);

    // Zero tube steps with a positive ring count is accepted and yields an empty mesh, not a fatal
    // error.
    torus empty(0, 5, 1, 0.2f);
    EXPECT_EQ(empty.numVertices, 0u);
    EXPECT_EQ(empty.numFaces, 0u);
}

TEST_F(FormulaTest, CylinderLayoutAndPrecision) {
    cylinder rod(4, 0.02f, 0.5f);
    // Radius comes first and half-height second: top ring at y = 0.5, bottom ring at n = 4
    // onwards, centres at 2n and 2n+1.
    expectExactly(rod, 0, 0.02f, 0.5f, 0);
    expectPosition(rod, 1, 0, 0.5f, 0.02f);
    // Held to the exact float product, even though the tolerant check above lets it pass near
    // zero.
    EXPECT_EQ(rod.vertices[1].position.x, cosDeg(90) * 0.02f);
    expectExactly(rod, 4, 0.02f, -0.5f, 0);
    expectExactly(rod, 8, 0, 0.5f, 0);
    expectExactly(rod, 9, 0, -0.5f, 0);
    // Faces 0 to n-1 are top fans around vertex 8, n to 2n-1 bottom fans around 9, and 2n onwards
    // the side quads.
    expectFace(rod, 0, {8, 1, 0});
    expectFace(rod, 3, {8, 0, 3});
    expectFace(rod, 4, {9, 4, 5});
    expectFace(rod, 7, {9, 7, 4});
    expectFace(rod, 8, {0, 1, 5, 4});
    expectFace(rod, 11, {3, 0, 4, 7});

    // n = 0: only the two centres, drawn as points.
    cylinder none(0, 1, 2);
    ASSERT_EQ(none.numVertices, 2u);
    EXPECT_EQ(none.numFaces, 0u);
    expectExactly(none, 0, 0, 2, 0);
    expectExactly(none, 1, 0, -2, 0);

    // Angles multiply a double step.
    const unsigned n = 13;
    cylinder c(n, 2, 0.1f);
    bool ruleMatters = false;
    float accumulated = 0;
    for (unsigned i = 0; i < n; ++i) {
        const float a = float(i * (360.0 / n));
        ruleMatters |= sinDeg(accumulated) != sinDeg(a) || cosDeg(accumulated) != cosDeg(a);
        expectExactly(c, int(i), cosDeg(a) * 2, 0.1f, sinDeg(a) * 2);
        expectExactly(c, int(n + i), cosDeg(a) * 2, -0.1f, sinDeg(a) * 2);
        // Accumulating the float step is the rule the cylinder does not use; it must differ
        // somewhere for the test to mean anything.
        accumulated += float(360.0 / n);
    }
    EXPECT_TRUE(ruleMatters);
}

TEST_F(FormulaTest, GearLayoutAndPrecision) {
    gear g(10, 0.5f, 0.57f);
    // Rim vertices step by 360/(2n) degrees, 18° for n = 10, alternating 0.57 and 0.5, with the
    // top layer at y = 1 and the bottom layer at index 2n.
    expectExactly(g, 0, 0.57f, 1, 0);
    expectExactly(g, 1, cosDeg(18) * 0.5f, 1, sinDeg(18) * 0.5f);
    expectExactly(g, 20, 0.57f, -1, 0);
    expectExactly(g, 21, cosDeg(18) * 0.5f, -1, sinDeg(18) * 0.5f);
    expectExactly(g, 40, 0, 1, 0);
    expectExactly(g, 41, 0, -1, 0);
    // The 2n side quads come first; face 0 wraps from rim vertex 19 back to 0.
    expectFace(g, 0, {19, 0, 20, 39});
    expectFace(g, 1, {0, 1, 21, 20});
    expectFace(g, 2, {1, 2, 22, 21});
    // The n top kites (faces 20 to 29) each join centre 40 to three rim vertices, and the bottom
    // kites follow at 30.
    expectFace(g, 20, {1, 0, 19, 40});   // top kite
    expectFace(g, 21, {3, 2, 1, 40});
    expectFace(g, 30, {41, 39, 20, 21});  // bottom kite
    expectFace(g, 31, {41, 21, 22, 23});

    // The radii may come in either order.
    gear swapped(10, 0.57f, 0.5f);
    // Identical output shows the larger radius always lands on the even rim vertices, whichever
    // argument holds it.
    for (int v = 0; v < 42; ++v) {
        const vectr& p = g.vertices[v].position;
        expectExactly(swapped, v, p.x, p.y, p.z);
    }
    for (int f = 0; f < 40; ++f)
        for (int j = 0; j < 4; ++j) EXPECT_EQ(swapped.faces[f].index[j], g.faces[f].index[j]);

    // Equal radii: a regular prism of 2n sides; the height stays 2.
    gear prism(3, 4, 4);
    for (int v = 0; v < 12; ++v) {
        const vectr& p = prism.vertices[v].position;
        EXPECT_NEAR(std::sqrt(p.x * p.x + p.z * p.z), 4.0f, 1e-5f);
        EXPECT_EQ(std::fabs(p.y), 1.0f);
    }
    // n = 3 gives 2n = 6 rim vertices per layer at 60° spacing, all of radius 4.
    expectExactly(prism, 1, cosDeg(60) * 4, 1, sinDeg(60) * 4);

    // Angles multiply a double step.
    const int n = 11, count = 2 * n;
    gear fine(n, 0.6f, 0.5f);
    bool ruleMatters = false;
    float accumulated = 0;
    for (int i = 0; i < count; ++i) {
        // Even indices take the larger radius, 0.6 here.
        const float a = float(i * (360.0 / count)), rad = i % 2 == 0 ? 0.6f : 0.5f;
        ruleMatters |= sinDeg(accumulated) != sinDeg(a) || cosDeg(accumulated) != cosDeg(a);
        expectExactly(fine, i, cosDeg(a) * rad, 1, sinDeg(a) * rad);
        accumulated += float(360.0 / count);
    }
    EXPECT_TRUE(ruleMatters);

    // With n = 0 only the two centre vertices are made and no faces.
    gear none(0, 1, 2);
    EXPECT_EQ(none.numVertices, 2u);
    EXPECT_EQ(none.numFaces, 0u);
}

// Arguments below the valid ranges: the count checks stop the ones they
// catch, and the constructors reject the rest before they build anything.
TEST_F(FormulaTest, InvalidArguments) {
    // Negative counts that are not caught by the constructors reach the count check and fail with
    // this message.
    const std::string fewerVertices = "^allocated space for more vertices than you generated\n$";
    EXPECT_FATAL(sphere(-3), fewerVertices);
    // Both counts are negative, so the same-sign rule is met and the count check fires instead.
    EXPECT_FATAL(torus(-2, -3, 1, 0.2f), fewerVertices);
    // However far below, and before any array of the declared size is made.
    EXPECT_FATAL(sphere(-50000), fewerVertices);
    EXPECT_FATAL(torus(-40000, -40000, 1, 0.2f), fewerVertices);

    // Pairs a constructor call with the exact fatal message it must produce.
    struct Case {
        std::function<void()> build;
        std::string message;
    } cases[] = {
        {[] { sphere(0); }, "^sphere: n must be 2 or more, got 0\n$"},
        {[] { sphere(1); }, "^sphere: n must be 2 or more, got 1\n$"},
        {[] { sphere(46341); }, "^sphere: n too large for one mesh, got 46341\n$"},
        {[] { torus(4, 0, 1, 0.2f); }, "^torus: ringSteps must be 1 or more, got 0\n$"},
        {[] { torus(4, -2, 1, 0.2f); }, "^torus: tubeSteps and ringSteps must have the same sign, got 4 and -2\n$"},
        {[] { torus(-4, 2, 1, 0.2f); }, "^torus: tubeSteps and ringSteps must have the same sign, got -4 and 2\n$"},
        {[] { torus(50000, 50000, 1, 0.2f); },
         "^torus: tubeSteps and ringSteps too large for one mesh, got 50000 and 50000\n$"},
        {[] { cylinder(UINT_MAX, 1, 1); }, "^cylinder: n too large for one mesh, got 4294967295\n$"},
        {[] { gear(-1, 0.5f, 0.57f); }, "^gear: n must be 0 or more, got -1\n$"},
        {[] { gear(INT_MAX, 0.5f, 0.57f); }, "^gear: n too large for one mesh, got 2147483647\n$"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        EXPECT_FATAL(c.build(), c.message);
    }
}
