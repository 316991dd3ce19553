/*
 * Checks what a brellikship instance registers and loads, how its parts hang together with their
 * colours and shading, which rotations animate sets, and what hide, show and a frame reach. The
 * helpers turn a model into a flat part list and read rotations back as plain numbers, so each
 * test compares values.
 */
#include "models/brellikship.h"
#include "shapes/cube.h"
#include "shapes/cylinder.h"
#include "shapes/torus.h"
#include "shapes/tsphere.h"

#include "engine/texture.h"
#include "support/modelchecks.h"
#include "support/modelframe.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using BrellikshipTest = ModelTest;

// Lists the twenty-three parts in the order the registration test expects: spine, bow and stern
// spheres, stern cube, then ring k, hub k and spokes 2k and 2k+1 for each k, then the three
// windows. The model itself is left off so callers can append it or pass the parts alone.
std::vector<object3D*> partsOf(const brellikship& s) {
    std::vector<object3D*> parts{s.spine, s.bowSphere, s.sternSphere, s.sternCube};
    for (int k = 0; k < 4; ++k) parts.insert(parts.end(), {s.rings[k], s.hubs[k], s.spokes[2 * k], s.spokes[2 * k + 1]});
    parts.insert(parts.end(), {s.windows[0], s.windows[1], s.windows[2]});
    return parts;
}

vectr rotationOf(const object3D* o) {
    vectr r;
    o->getRotation(&r.x, &r.y, &r.z);
    return r;
}

void expectRotation(const object3D* o, float x, float y, float z) {
    vectr r = rotationOf(o);
    EXPECT_EQ(r.x, x);
    EXPECT_EQ(r.y, y);
    EXPECT_EQ(r.z, z);
}

TEST_F(BrellikshipTest, RegistersTwentyFourObjectsAndEachInstanceLoadsItsThreeTextures) {
    brellikship* first = new brellikship();
    std::vector<object3D*> expected = partsOf(*first);
    expected.push_back(first);
    expectRegistered(expected);

    const std::vector<std::string> loads{"organic.jpg", "organicyellow.jpg", "organicyellow2.jpg"};
    EXPECT_EQ(textureLoadLog, loads);
    brellikship* second = new brellikship();
    // Twenty-four per instance: the second model's objects follow the first's, with the model
    // itself last.
    EXPECT_EQ(objectList.size(), 48u);
    EXPECT_EQ(objectList.back(), second);
    // Instances share no texture; each constructor loads its own three, so the log grows to six.
    EXPECT_NE(second->texOrganic, first->texOrganic);
    EXPECT_EQ(textureLoadLog.size(), 6u);
}

TEST_F(BrellikshipTest, PartTreeColoursAndNoTextureOnAnyPart) {
    brellikship s;
    EXPECT_EQ(s.spine->parent, &s);
    EXPECT_EQ(s.bowSphere->parent, s.spine);
    EXPECT_EQ(s.sternSphere->parent, s.spine);
    EXPECT_EQ(s.sternCube->parent, s.sternSphere);
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(s.rings[k]->parent, s.spine);
        EXPECT_EQ(s.hubs[k]->parent, s.rings[k]);
        EXPECT_EQ(s.spokes[2 * k]->parent, s.rings[k]);
        EXPECT_EQ(s.spokes[2 * k + 1]->parent, s.rings[k]);
    }
    for (cylinder* w : s.windows) EXPECT_EQ(w->parent, s.bowSphere);

    const std::vector<object3D*> parts = partsOf(s);
    for (object3D* p : parts) {
        const bool window = p == s.windows[0] || p == s.windows[1] || p == s.windows[2];
        float r, g, b, a;
        p->getColour(&r, &g, &b, &a);
        EXPECT_FLOAT_EQ(r, window ? 0.0f : 0.6f);
        EXPECT_FLOAT_EQ(g, window ? 0.15f : 0.6f);
        EXPECT_FLOAT_EQ(b, window ? 0.25f : 0.8f);
        EXPECT_EQ(a, 1.0f);
        EXPECT_EQ(p->tex, nullptr);
        // Only the cube and the windows stay flat.
        EXPECT_EQ(p->flatShading, window || p == s.sternCube);
    }
    EXPECT_EQ(s.bowSphere->size, 0.5f);
    EXPECT_EQ(s.sternCube->size, 0.5f);
}

TEST_F(BrellikshipTest, AnimateSetsOnlyTheRingAnglesFromTAlone) {
    brellikship s;
    for (cylinder* hub : s.hubs) expectRotation(hub, 0, 0, 0);
    for (torus* ring : s.rings) expectRotation(ring, 0, 0, 0);

    struct row {
        float t;
        float angles[4];
    };
    // Angles are not wrapped; t = 7 first shows that nothing carries over.
    s.animate(7);
    // The angles rise by 15 per unit of t and sit 15 apart from ring to ring. At t = 2 ring 0 is
    // at 20 and ring 3 at 65, and at t = 30 they reach 440 to 485 with no wrap at 360.
    for (const row& r : std::vector<row>{{0, {-10, 5, 20, 35}}, {2, {20, 35, 50, 65}}, {30, {440, 455, 470, 485}}}) {
        SCOPED_TRACE(r.t);
        // Animating twice at the same t must give the same angles, so animate sets the rotation
        // rather than adding to it.
        for (int repeat = 0; repeat < 2; ++repeat) {
            s.animate(r.t);
            for (int k = 0; k < 4; ++k) expectRotation(s.rings[k], 0, r.angles[k], 0);
        }
        // Hubs, spokes and spine keep their constructor rotations at every t.
        for (cylinder* hub : s.hubs) expectRotation(hub, 0, 0, 0);
        for (int k = 0; k < 4; ++k) {
            expectRotation(s.spokes[2 * k], 45, 0, 90);
            expectRotation(s.spokes[2 * k + 1], -45, 0, 90);
        }
        expectRotation(s.spine, 0, 0, 90);
    }
}

TEST_F(BrellikshipTest, HideAndShowReachAllTwentyThreeParts) {
    brellikship s;
    expectHideShowReach(s, partsOf(s));
}

TEST_F(BrellikshipTest, OneFrameCounts1948Polygons) {
    brellikship s;
    // 60 spine + 2 x 256 spheres + 6 cube + 4 x 200 rings + 4 x 60 hubs + 8 x 30 spokes + 3 x 30 windows.
    EXPECT_EQ(drawModelFrame(5, 3, 8, 0, 0, 0), 1948);
}

TEST_F(BrellikshipTest, LitPicture) {
    brellikship* s = new brellikship();
    s->animate(2);
    EXPECT_GT(lookAtModel("brellikship", 4, 3, 7, 0, 0, 0), 20000);
}

}  // namespace
