/*
 * Checks a model made of a textured planet with a moon parented to it. Construction registers
 * planet, moon and then the model, and loads both maps. Animate sets the planet's spin and the
 * moon's local position from t alone, which puts the moon on a fixed circle in the model's frame.
 * Hide and show reach both spheres, and one lit frame sends every face.
 */
#include "models/dizadu.h"
#include "shapes/tsphere.h"

#include "engine/math3d.h"
#include "engine/texture.h"
#include "support/modelchecks.h"
#include "support/modelframe.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using DizaduTest = ModelTest;

TEST_F(DizaduTest, RegistersPlanetMoonAndItselfAndLoadsBothMaps) {
    dizadu* d = new dizadu();
    expectRegistered({d->planet, d->moon, d});
    EXPECT_EQ(textureLoadLog, (std::vector<std::string>{"dizadu.jpg", "moon.jpg"}));
    EXPECT_EQ(d->planet->tex, d->texDizadu);
    EXPECT_EQ(d->moon->tex, d->texMoon);
    EXPECT_EQ(d->planet->parent, d);
    // The moon hangs from the planet, so the planet's spin and size carry into where the moon
    // lands in the world.
    EXPECT_EQ(d->moon->parent, d->planet);
    EXPECT_EQ(d->planet->size, 2.0f);
    EXPECT_EQ(d->moon->size, 0.5f);
    for (tsphere* s : {d->planet, d->moon}) {
        EXPECT_EQ(s->resolution, 20);
        float r, g, b, a;
        s->getColour(&r, &g, &b, &a);
        EXPECT_FLOAT_EQ(r, 0.6f);
        EXPECT_FLOAT_EQ(g, 0.6f);
        EXPECT_FLOAT_EQ(b, 0.6f);
        EXPECT_EQ(a, 1.0f);
    }
    // Until the first animate call.
    EXPECT_EQ(d->moon->getPositionVector().x, -2.0f);
    EXPECT_EQ(d->moon->getPositionVector().y, 0.5f);
    EXPECT_EQ(d->moon->getPositionVector().z, -2.0f);
    float x, y, z;
    d->planet->getRotation(&x, &y, &z);
    EXPECT_EQ(y, 0.0f);
}

TEST_F(DizaduTest, AnimateTurnsThePlanetAndSetsTheMoonFromTAlone) {
    dizadu d;
    struct row {
        float t, planetY, moonX, moonZ;
    };
    // An earlier animate at t 100 shows that the rows below depend on their own t and not on the
    // call before.
    d.animate(100);
    // From t 0 to 45 the planet's y rotation goes from -90 to -45, 1 degree per unit of t. The
    // moon moves from (0, -3) to (-3, 0), a quarter turn, 2 degrees per unit. Together they make
    // the 3 degrees per unit seen from outside.
    for (const row& r : std::vector<row>{{0, -90, 0, -3}, {45, -45, -3, 0}}) {
        SCOPED_TRACE(r.t);
        d.animate(r.t);
        float x, y, z;
        d.planet->getRotation(&x, &y, &z);
        EXPECT_EQ(x, 0.0f);
        EXPECT_EQ(y, r.planetY);
        EXPECT_EQ(z, 0.0f);
        vectr m = d.moon->getPositionVector();
        EXPECT_NEAR(m.x, r.moonX, 1e-5);
        EXPECT_EQ(m.y, 0.5f);
        EXPECT_NEAR(m.z, r.moonZ, 1e-5);
    }
}

// Seen from outside the moon circles at radius 6, height 1, 3 degrees per unit of t.
TEST_F(DizaduTest, MoonStaysSixOutAndOneUpInTheModelsFrame) {
    dizadu d;
    for (float t : {0.0f, 13.5f, 45.0f, 120.0f, 359.0f}) {
        SCOPED_TRACE(t);
        d.animate(t);
        d.moon->updateWorld();
        vectr origin;
        vectr c = d.moon->world * origin;
        // The local offset is radius 3 at height 0.5 (rows above), and here both are expected
        // doubled, consistent with the planet's size 2 lying between the moon and the model.
        EXPECT_NEAR(std::hypot(c.x, c.z), 6.0f, 1e-4);
        EXPECT_NEAR(c.y, 1.0f, 1e-5);
        // At t 0 this gives x = 6 * sin 90 = 6 and z = 0.
        EXPECT_NEAR(c.x, 6 * sinDeg(3 * t + 90), 1e-3);
        EXPECT_NEAR(c.z, 6 * cosDeg(3 * t + 90), 1e-3);
    }
}

TEST_F(DizaduTest, HideAndShowReachPlanetAndMoon) {
    dizadu d;
    expectHideShowReach(d, {d.planet, d.moon});
}

TEST_F(DizaduTest, LitPicture) {
    dizadu* d = new dizadu();
    d->animate(20);
    // Both spheres have resolution 20, so the 800 polygons split into 400 for each.
    EXPECT_EQ(drawModelFrame(0, 4, 14, 0, 0, 0), 800);
    EXPECT_GT(lookAtModel("dizadu", 0, 4, 14, 0, 0, 0), 20000);
}

}  // namespace
