// The tanks, the shark and the dalekship: what each registers and loads, what
// hide and show reach, where the parts sit, the animation poses, and one lit
// frame of each.
#include "engine/texture.h"
#include "models/dalekship.h"
#include "models/mamoth.h"
#include "models/shark.h"
#include "models/tank.h"
#include "support/modelchecks.h"
#include "support/modelframe.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using parts = std::vector<object3D*>;
using vec3 = std::array<float, 3>;

using CraftTest = ModelTest;

// The committed gun barrel: gunpath.txt places six rings of pipeprofile.txt's
// eight points, and an extrusion joins rings by (2 rings - 2) triangles per point.
constexpr int gunFaces = (2 * 6 - 2) * 8;
// Face counts of the generators: sphere(n) and tsphere(n) n², cylinder(n) 3n,
// torus(a, b) a·b, cube 6; the table meshes as their tables have them.
constexpr int tracksFaces = 22, tbodyFaces = 10, tcockpitFaces = 18, mcockpitFaces = 16, finFaces = 6;

// One model, with the objects its constructor registers, in the order it
// must register them, the model itself last.
struct craftCase {
    // Used as the test-name suffix and passed to lookAtModel, so it must be usable in a test name.
    std::string name;
    // Builds a fresh model with new on each call, so calling it twice gives two independent
    // instances and two sets of parts.
    std::function<parts()> make;
    // Textures one instance loads, in load order; empty for the models that load none.
    std::vector<std::string> textureLoads;
    // Faces drawn in one frame of one instance, built from the face-count constants above.
    int polygons;
    // Camera position and look-at point used by the frame tests.
    vec3 eye, target;
};

// One row per model. For example, the tank sums four track meshes, body, cockpit and one barrel:
// 4·22 + 10 + 18 + 80 = 196.
std::vector<craftCase> crafts() {
    return {
        {"tank",
         [] {
             auto* m = new tank;
             return parts{m->track1, m->track2, m->track3, m->track4, m->body, m->turret, m->gun, m};
         },
         {},
         4 * tracksFaces + tbodyFaces + tcockpitFaces + gunFaces,
         {7, 6, 9},
         {0, 0, 0}},
        {"mamoth",
         [] {
             auto* m = new mamoth;
             return parts{m->track1, m->trackCover1, m->track2, m->trackCover2, m->track3, m->trackCover3,
                          m->track4, m->trackCover4, m->body,        m->turret, m->gun1,        m->gun2,
                          m->sideBox1, m->sideBox2, m->turretBase, m};
         },
         {},
         4 * tracksFaces + 4 * 6 + tbodyFaces + mcockpitFaces + 2 * 6 + 3 * 16 + 2 * gunFaces,
         {7, 6, 9},
         {0, 0.5f, 0}},
        {"shark",
         [] {
             auto* m = new shark;
             return parts{m->body, m->crest, m->head,  m->dorsalFin, m->ventralFin, m->sideFin1, m->sideFin2, m->nose,
                          m->noseLight, m->tube1, m->bore1, m->tube2, m->bore2, m->ring, m};
         },
         {},
         16 * 16 + 3 * 10 * 10 + 4 * finFaces + 3 * 3 * 20 + 2 * 3 * 8 + 12 * 8,
         {1.5f, 1.6f, 4.2f},
         {0.3f, 0, 0}},
        {"dalekship",
         [] {
             auto* m = new dalekship;
             // Hull, ring and disc come first, then every pod in array order, then the model.
             parts p{m->hull, m->ring, m->disc};
             p.insert(p.end(), std::begin(m->pods), std::end(m->pods));
             p.push_back(m);
             return p;
         },
         {"lightrockyback.gif", "goldholes.jpg", "lightrockyback2.gif"},
         10 * 16 * 16 + 12 * 8,
         {0, -1.6f, 5.5f},
         {0, -0.2f, 0}},
    };
}

// Failure messages name the row, not its bytes.
void PrintTo(const craftCase& c, std::ostream* os) { *os << c.name; }

class CraftCaseTest : public CraftTest, public ::testing::WithParamInterface<craftCase> {};

TEST_P(CraftCaseTest, EachInstanceRegistersItsPartsInOrderAndLoadsItsOwnTextures) {
    const craftCase& c = GetParam();
    // Two instances: the expected list is the first's objects followed by the second's, so a new
    // model's objects must be appended after the earlier ones.
    parts expected = c.make();
    const parts second = c.make();
    expected.insert(expected.end(), second.begin(), second.end());
    expectRegistered(expected);
    // No object appears twice and none is null, so every field a row names was actually created.
    EXPECT_EQ(std::set<object3D*>(expected.begin(), expected.end()).size(), expected.size());
    EXPECT_EQ(std::count(expected.begin(), expected.end(), nullptr), 0);

    std::vector<std::string> loads = c.textureLoads;
    // Each instance loads its textures again, so the log holds the row's list twice.
    loads.insert(loads.end(), c.textureLoads.begin(), c.textureLoads.end());
    EXPECT_EQ(textureLoadLog, loads);
    // The composites own no geometry.
    EXPECT_EQ(second.back()->numVertices, 0u);
    EXPECT_EQ(second.back()->numFaces, 0u);
}

TEST_P(CraftCaseTest, HideAndShowReachEveryPartButNotTheModel) {
    const craftCase& c = GetParam();
    parts all = c.make();
    // The model is the last entry; hide and show are called on it and checked on the remaining
    // parts.
    object3D* model = all.back();
    all.pop_back();
    expectHideShowReach(*model, all);
    model->hide();
    // With every part hidden the frame draws no polygons, so the composite contributes none of its
    // own.
    EXPECT_EQ(drawModelFrame(c.eye[0], c.eye[1], c.eye[2], c.target[0], c.target[1], c.target[2]), 0);
}

TEST_P(CraftCaseTest, OneLitFrameDrawsEveryPart) {
    const craftCase& c = GetParam();
    c.make();
    // At least a twentieth of the 720 by 576 frame must be lit.
    EXPECT_GT(lookAtModel(c.name, c.eye[0], c.eye[1], c.eye[2], c.target[0], c.target[1], c.target[2]),
              720 * 576 / 20);
    // Read after lookAtModel's frame, so it must equal the row's face sum.
    EXPECT_EQ(polygonCount, c.polygons);
}

INSTANTIATE_TEST_SUITE_P(Craft, CraftCaseTest, ::testing::ValuesIn(crafts()),
                         [](const auto& info) { return info.param.name; });

TEST(CraftFigures, PolygonTotalsWithTheCommittedBarrels) {
    const std::vector<int> totals{crafts()[0].polygons, crafts()[1].polygons, crafts()[2].polygons,
                                  crafts()[3].polygons};
    // Pins each row's sum to a plain number, so a change to the face constants is reported here by
    // model.
    EXPECT_EQ(totals, (std::vector<int>{196, 358, 904, 2656}));
}

TEST_F(CraftTest, DalekshipTexturesLoadFromTheAssetsAndTileTheirParts) {
    auto* m = new dalekship;
    // A nonzero id means each image was loaded into the graphics context.
    for (texture* t : {m->texHull, m->texPods, m->texDisc}) EXPECT_NE(t->id, 0u);
    EXPECT_EQ(m->hull->tex, m->texHull);
    EXPECT_EQ(m->disc->tex, m->texDisc);
    // Tiling factors along u and v differ per part; every pod shares one texture and one tiling.
    EXPECT_EQ(std::make_pair(m->hull->texScaleU, m->hull->texScaleV), std::make_pair(10.0f, 10.0f));
    EXPECT_EQ(std::make_pair(m->disc->texScaleU, m->disc->texScaleV), std::make_pair(20.0f, 5.0f));
    for (tsphere* pod : m->pods) {
        EXPECT_EQ(pod->tex, m->texPods);
        EXPECT_EQ(std::make_pair(pod->texScaleU, pod->texScaleV), std::make_pair(5.0f, 5.0f));
    }
    EXPECT_EQ(m->ring->tex, nullptr);
}

TEST_F(CraftTest, TheSharksSpareFieldsStayEmpty) {
    auto* m = new shark;
    // The spare fields are never filled, and hide and show must leave them null and run without
    // touching them.
    EXPECT_EQ(m->spare1, nullptr);
    EXPECT_EQ(m->spare2, nullptr);
    EXPECT_EQ(m->spare3, nullptr);
    EXPECT_EQ(m->spare4, nullptr);
    m->hide();
    m->show();
    EXPECT_EQ(m->spare1, nullptr);
}

// Where a part ends up in the model's frame: its origin and how much its own
// x, y and z axes are stretched, through the whole parent chain.
struct placementCase {
    std::string name;
    std::function<object3D*()> part;
    // Translation column of the part's world matrix.
    vec3 origin;
    // Length of each of the first three world-matrix columns: the total stretch on that axis.
    vec3 axisScale;
};

// In the side box row, the inherited 1.5·0.35 = 0.525 times its own axis scales 0.6, 1 and 2 gives
// 0.315, 0.525 and 1.05. In the turret base row the boxes' stretch does not reach the base.
std::vector<placementCase> placements() {
    return {
        // Sizes pass down the chain; per-axis scales stay with their part.
        {"tank_gun_at_the_turrets_size", [] { return (new tank)->gun; }, {-3.25f, 1.105f, 0}, {0.75f, 0.75f, 0.75f}},
        {"mamoth_gun_at_turret_times_own_size", [] { return (new mamoth)->gun1; }, {-2.5f, 1.03f, -0.9f},
         {0.75f, 0.75f, 0.75f}},
        {"mamoth_side_box_own_scale_on_inherited_size", [] { return (new mamoth)->sideBox1; },
         {0.65f, 0.88f, 1.8f}, {1.5f * 0.35f * 0.6f, 1.5f * 0.35f, 1.5f * 0.35f * 2}},
        {"mamoth_turret_base_unstretched_by_the_boxes", [] { return (new mamoth)->turretBase; },
         {0.5f, 0.13f, 0}, {1.5f, 1.5f, 1.5f}},
        {"mamoth_track_cover", [] { return (new mamoth)->trackCover3; }, {-2, 0, -2.4f},
         {0.55f * 2.8f, 0.55f * 0.3f, 0.55f * 1.3f}},
        // The body's stretch does not move its children.
        {"shark_head_in_the_unstretched_body_frame", [] { return (new shark)->head; }, {0.68f, -0.1f, 0},
         {0.8f, 0.4f, 0.55f}},
        {"shark_nose_light_at_the_tip", [] { return (new shark)->noseLight; }, {1.6f, -0.1f, 0}, {0.2f, 0.2f, 0.2f}},
        {"dalekship_pod_inside_the_disc_rim", [] { return (new dalekship)->pods[4]; }, {0.91f, -0.3f, 0.91f},
         {0.4f, 0.3f, 0.4f}},
        {"dalekship_ring_on_the_unflattened_hull", [] { return (new dalekship)->ring; }, {0.7f, 0.3f, 0},
         {0.8f, 0.8f, 0.8f}},
    };
}

void PrintTo(const placementCase& c, std::ostream* os) { *os << c.name; }

class PlacementTest : public CraftTest, public ::testing::WithParamInterface<placementCase> {};

TEST_P(PlacementTest, PartSitsWhereTheChainPutsIt) {
    const placementCase& c = GetParam();
    object3D* part = c.part();
    // Refreshes world from the whole parent chain before it is read.
    part->updateWorld();
    const matrix& w = part->world;
    for (int i = 0; i < 3; ++i) {
        // Column 3 holds the translation.
        EXPECT_NEAR(w.m[i][3], c.origin[i], 1e-4f) << "origin " << i;
        // A column's length is unchanged by rotation, so only scaling shows in it.
        const float stretch = std::sqrt(w.m[0][i] * w.m[0][i] + w.m[1][i] * w.m[1][i] + w.m[2][i] * w.m[2][i]);
        EXPECT_NEAR(stretch, c.axisScale[i], 1e-4f) << "axis " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Craft, PlacementTest, ::testing::ValuesIn(placements()),
                         [](const auto& info) { return info.param.name; });

// Poses after animate(t), each row animated at another time first: animate
// keeps no state.
using pose = std::vector<std::pair<object3D*, vec3>>;

struct poseCase {
    std::string name;
    std::function<pose()> run;
};

// Expects the same rotation on every pod.
pose everyPod(dalekship* m, vec3 rotation) {
    pose p;
    for (tsphere* pod : m->pods) p.push_back({pod, rotation});
    return p;
}

// Each run animates at another time first, so any pose that depended on the earlier call would
// fail. mamoth_never_animated records the constructor pose, which differs from the pose animate(0)
// gives.
std::vector<poseCase> poses() {
    return {
        {"tank_at_0", [] { auto* m = new tank; m->animate(5); m->animate(0); return pose{{m->turret, {0, 0, 0}}}; }},
        {"tank_at_9", [] { auto* m = new tank; m->animate(2); m->animate(9); return pose{{m->turret, {0, 40, 0}}}; }},
        {"tank_turret_only",
         [] {
             auto* m = new tank;
             m->animate(9);
             // At t = 9 the gun keeps its constructor rotation and the body stays at zero: animate
             // moves the turret only.
             return pose{{m->gun, {-10, -90, 1}}, {m->body, {0, 0, 0}}};
         }},
        {"mamoth_never_animated", [] { auto* m = new mamoth; return pose{{m->turret, {1, 90, 1}}}; }},
        {"mamoth_at_0", [] { auto* m = new mamoth; m->animate(7); m->animate(0); return pose{{m->turret, {0, 90, 0}}}; }},
        {"mamoth_at_3", [] { auto* m = new mamoth; m->animate(1); m->animate(3); return pose{{m->turret, {0, 70, 0}}}; }},
        {"dalekship_at_0",
         [] {
             auto* m = new dalekship;
             m->animate(4);
             m->animate(0);
             pose p = everyPod(m, {0, 0, 0});
             p.push_back({m->disc, {0, 0, 0}});
             return p;
         }},
        {"dalekship_at_2",
         [] {
             auto* m = new dalekship;
             m->animate(9);
             m->animate(2);
             pose p = everyPod(m, {0, -60, 0});
             // At t = 2 the pods turn to -60 and the disc to 50 about y, while hull and ring stay
             // still.
             p.push_back({m->disc, {0, 50, 0}});
             p.push_back({m->hull, {0, 0, 0}});
             p.push_back({m->ring, {0, 0, 0}});
             return p;
         }},
    };
}

void PrintTo(const poseCase& c, std::ostream* os) { *os << c.name; }

class PoseTest : public CraftTest, public ::testing::WithParamInterface<poseCase> {};

TEST_P(PoseTest, AnimateSetsTheseRotations) {
    const pose p = GetParam().run();
    for (size_t i = 0; i < p.size(); ++i) {
        vec3 r;
        p[i].first->getRotation(&r[0], &r[1], &r[2]);
        // Compared within 1e-4 so float rounding in animate does not fail the row.
        for (int a = 0; a < 3; ++a) EXPECT_NEAR(r[a], p[i].second[a], 1e-4f) << "entry " << i << " axis " << a;
    }
}

INSTANTIATE_TEST_SUITE_P(Craft, PoseTest, ::testing::ValuesIn(poses()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
