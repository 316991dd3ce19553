/*
 * Checks how the hawk model builds itself from parts. Mid sits under the hawk, top, base and both
 * wings sit under mid, and tail fin and ring sit under top. Each part has a set colour, size 1 and
 * no texture, and nothing is loaded. Further tests cover the registration order, that hide and
 * show reach every part, the polygon count of one frame, that the hawk's size carries down the
 * parent chain, and that a lit picture is drawn.
 */
#include "models/hawk.h"
#include "models/hawkbase.h"
#include "models/hawkmid.h"
#include "models/hawktop.h"
#include "models/shipwing.h"
#include "shapes/torus.h"

#include "engine/texture.h"
#include "support/modelchecks.h"
#include "support/modelframe.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using HawkTest = ModelTest;

// The seven parts, without the hawk itself, in an order other than their registration.
std::vector<object3D*> partsOf(const hawk& h) {
    return {h.top, h.mid, h.base, h.wing1, h.wing2, h.tailFin, h.ring};
}

TEST_F(HawkTest, RegistersItsPartsInCreationOrderUnderMidAndLoadsNoTexture) {
    hawk* h = new hawk();
    // Mid is registered first and the hawk itself last, after all its parts.
    expectRegistered({h->mid, h->top, h->base, h->wing1, h->wing2, h->tailFin, h->ring, h});
    EXPECT_TRUE(textureLoadLog.empty());

    struct row {
        object3D* part;
        object3D* parent;
        float r, g, b;
    };
    for (const row& p : std::vector<row>{{h->mid, h, 0.6f, 0.6f, 0.6f},
                                          {h->top, h->mid, 0.8f, 0.8f, 0.8f},
                                          {h->base, h->mid, 0.8f, 0.8f, 0.8f},
                                          {h->wing1, h->mid, 1, 0, 0},
                                          {h->wing2, h->mid, 1, 0, 0},
                                          {h->tailFin, h->top, 1, 0, 0},
                                          {h->ring, h->top, 0.1f, 0.1f, 0.1f}}) {
        EXPECT_EQ(p.part->parent, p.parent);
        float r, g, b, a;
        p.part->getColour(&r, &g, &b, &a);
        EXPECT_FLOAT_EQ(r, p.r);
        EXPECT_FLOAT_EQ(g, p.g);
        EXPECT_FLOAT_EQ(b, p.b);
        EXPECT_EQ(a, 1.0f);
        EXPECT_EQ(p.part->tex, nullptr);
        EXPECT_EQ(p.part->size, 1.0f);
    }
    // The mirrored wing: turned over and round, so its plate lies on the -z side.
    float x, y, z;
    // The second wing alone is turned: 180 degrees about x and 90 about y.
    h->wing2->getRotation(&x, &y, &z);
    EXPECT_EQ(x, 180.0f);
    EXPECT_EQ(y, 90.0f);
    EXPECT_EQ(z, 0.0f);
    // The hawk holds no geometry of its own, so everything drawn comes from its parts.
    EXPECT_EQ(h->numVertices, 0u);
    EXPECT_EQ(h->numFaces, 0u);
}

TEST_F(HawkTest, HideAndShowReachAllSevenParts) {
    hawk h;
    expectHideShowReach(h, partsOf(h));
}

TEST_F(HawkTest, OneFrameCounts150PolygonsAndNoneWhenHidden) {
    hawk h;
    // The 150 polygons all come from the seven parts; once the hawk is hidden, none is drawn or
    // counted.
    EXPECT_EQ(drawModelFrame(8, 6, 12, 0, 0, 0), 150);
    h.hide();
    EXPECT_EQ(drawModelFrame(8, 6, 12, 0, 0, 0), 0);
}

// A size on the hawk reaches the ring two levels down, through mid and top.
TEST_F(HawkTest, SizeOnTheHawkScalesItsDeepestPart) {
    hawk h;
    h.size = 0.5f;
    // The ring's world matrix is rebuilt through top, mid and the hawk, so the 0.5 size appears
    // both in its placed origin and in m[0][0].
    h.ring->updateWorld();
    vectr origin;
    vectr centre = h.ring->world * origin;
    EXPECT_NEAR(centre.x, 1.25f, 1e-5);
    EXPECT_NEAR(centre.y, 0.45f, 1e-5);
    EXPECT_NEAR(centre.z, 0.0f, 1e-5);
    EXPECT_NEAR(h.ring->world.m[0][0], 0.5f, 1e-6);
}

TEST_F(HawkTest, LitPicture) {
    new hawk();
    EXPECT_GT(lookAtModel("hawk", 7, 6, 10, -1, 0, 0), 20000);
}

}  // namespace
