// The dalek and its fittings: what each construction registers and in which
// order, hide and show down the tree, the animation table, where the parts
// end up in the world, and one lit frame of a whole dalek.
#include "engine/texture.h"
#include "models/dalek.h"
#include "support/glwindow.h"
#include "support/modelframe.h"
#include "support/scene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using objects = std::vector<object3D*>;

// Taking a by value lets expected orders be chained from temporaries while each operand stays
// unchanged.
objects operator+(objects a, const objects& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Creation order of each composite: its parts depth first, the model last.
objects order(dear* m) { return {m->outer, m->inner, m}; }
// The disc, the stalk and three rings make 5 meshes, and the eye itself is the single composite.
objects order(deye* m) { return {m->disc, m->stalk, m->ring1, m->ring2, m->ring3, m}; }
objects order(dgun* m) { return {m->barrel, m->fin1, m->fin2, m->fin3, m}; }
// The core, the gear ring and four rings make 6 meshes, followed by the section itself.
objects order(dnecksection* m) {
    return {m->core, m->gearRing, m->ring1, m->ring2, m->ring3, m->ring4, m};
}
// The eye and both ears are spliced in whole, each ending with its own composite. A head therefore
// lists 1 + 6 + 3 + 3 + 1 = 15 objects: 10 meshes and 4 composites, as in the dhead case.
objects order(dhead* m) { return objects{m->dome} + order(m->eye) + order(m->ear1) + order(m->ear2) + objects{m}; }
// The studs are copied out in array index order. With 28 other meshes in this list, the dalek
// case's 70 meshes leave 42 studs, the same 42 the lit-frame test counts.
objects order(dalek* m) {
    objects studs(std::begin(m->studs), std::end(m->studs));
    return objects{m->body} + studs + objects{m->base, m->midBand, m->gunBox, m->mid} + order(m->neck) +
           order(m->head) + objects{m->plungerPivot, m->plunger, m->gunPivot} + order(m->gun) + objects{m};
}

// A composite owns no geometry; everything else in these trees is a mesh.
bool isComposite(const object3D* o) { return o->numVertices == 0 && o->numFaces == 0; }

// One parameter per composite type: a factory and how many of the objects in its expected order
// should be meshes and how many composites.
struct compositeCase {
    std::string name;
    std::function<objects()> build;  // constructs one instance, returns its expected order
    size_t meshes;
    size_t composites;
};

// GoogleTest calls this when it reports a failing case, so the case prints by name and not as raw
// bytes.
void PrintTo(const compositeCase& c, std::ostream* os) { *os << c.name; }

template <class T>
std::function<objects()> builder() {
    // Each call constructs a fresh instance, so two calls give two separate trees.
    return [] { return order(new T()); };
}

class CompositeTest : public SceneTest, public ::testing::WithParamInterface<compositeCase> {
protected:
    void SetUp() override {
        ensureGlWindow();  // sweeps record display lists
        SceneTest::SetUp();
    }
};

TEST_P(CompositeTest, RegistersPartsDepthFirstAndItselfLastOncePerInstance) {
    const compositeCase& c = GetParam();
    // Taken before anything is built, so only loads caused by the two constructions below can
    // change the log.
    const size_t loads = textureLoadLog.size();
    const objects first = c.build();
    // Registration must match exactly, so a missing, duplicated or out-of-order part stops the
    // case before the counts are checked.
    ASSERT_EQ(objectList, first);
    size_t meshes = 0, composites = 0;
    // For example, a dear's order (outer, inner, itself) counts 2 meshes and 1 composite.
    for (object3D* o : first) (isComposite(o) ? composites : meshes)++;
    EXPECT_EQ(meshes, c.meshes);
    EXPECT_EQ(composites, c.composites);

    const objects second = c.build();
    // A second construction appends its own full order after the first and leaves the first's
    // entries in place.
    ASSERT_EQ(objectList, first + second);
    std::set<object3D*> distinct(objectList.begin(), objectList.end());
    // objectList holds 2 * first.size() entries, so a set of that size proves that no pointer
    // appears twice anywhere.
    EXPECT_EQ(distinct.size(), 2 * first.size()) << "the second instance shares no part with the first";
    EXPECT_EQ(textureLoadLog.size(), loads) << "no dalek fitting loads a texture";
}

// The dalek's 7 composites are the dalek itself, the neck, the head, the eye, both ears and the
// gun.
INSTANTIATE_TEST_SUITE_P(Dalek, CompositeTest,
                         ::testing::Values(compositeCase{"dalek", builder<dalek>(), 70, 7},
                                           compositeCase{"dhead", builder<dhead>(), 10, 4},
                                           compositeCase{"dnecksection", builder<dnecksection>(), 6, 1},
                                           compositeCase{"dgun", builder<dgun>(), 4, 1},
                                           compositeCase{"deye", builder<deye>(), 5, 1},
                                           compositeCase{"dear", builder<dear>(), 2, 1}),
                         [](const auto& info) { return info.param.name; });

class DalekTest : public SceneTest {
protected:
    void SetUp() override {
        ensureGlWindow();
        SceneTest::SetUp();
    }
};

TEST_F(DalekTest, HideReachesEveryMeshAndNoCompositeShowRestores) {
    dalek* d = new dalek();
    // Copied straight after construction, so this is exactly the dalek's whole tree.
    const objects all = objectList;
    const std::set<object3D*> composites = {d, d->neck, d->head, d->head->eye, d->head->ear1, d->head->ear2, d->gun};
    d->hide();
    // After hide, every mesh must be hidden and each of the seven composites must not be.
    for (object3D* o : all) EXPECT_EQ(o->hidden, composites.count(o) == 0);
    d->show();
    // Since the composites were never hidden, this shows that show clears the flag on every mesh
    // below.
    for (object3D* o : all) EXPECT_FALSE(o->hidden);
}

TEST_F(DalekTest, OnlyTheLampGlassIsTranslucent) {
    dalek* d = new dalek();
    const std::set<object3D*> glass = {d->head->ear1->outer, d->head->ear2->outer};
    // Every other registered object, the inner lamp parts included, must stay opaque.
    for (object3D* o : objectList) EXPECT_EQ(o->translucent, glass.count(o) == 1);
}

struct pose {
    vectr plungerPivot, gunPivot, head, eye;
};

// These four rotations are the only values that animate changes (checked in the next test but
// one).
pose poseOf(dalek* d) { return {d->plungerPivot->rotation, d->gunPivot->rotation, d->head->rotation, d->head->eye->rotation}; }

void expectRotation(const vectr& got, float x, float y, float z, float tolerance) {
    EXPECT_NEAR(got.x, x, tolerance);
    EXPECT_NEAR(got.y, y, tolerance);
    EXPECT_NEAR(got.z, z, tolerance);
}

// The loop walks the four fields through pointers to members, so the same check covers every
// rotation.
void expectSamePose(const pose& a, const pose& b, float tolerance) {
    for (auto field : {&pose::plungerPivot, &pose::gunPivot, &pose::head, &pose::eye})
        expectRotation(a.*field, (b.*field).x, (b.*field).y, (b.*field).z, tolerance);
}

TEST_F(DalekTest, AnimateSetsArmsHeadAndEyeFromTimeAlone) {
    struct row {
        float t;
        float plunger, gun, head, eye;  // plunger pivot (0, p, p), gun pivot (0, 0, g), head (0, h, 0), eye (0, 0, e)
    };
    // At t 0 every angle is zero. At t 1 the plunger pivot is (0, -10, -10) and the head (0, -5,
    // 0). By t 3 the head has swung to +5 while the arms and eye reach -20.
    const row table[] = {{0, 0, 0, 0, 0}, {1, -10, -10, -5, -10}, {3, -20, -20, 5, -20}};
    dalek* d = new dalek();
    dalek* other = new dalek();
    for (const row& r : table) {
        SCOPED_TRACE(r.t);
        other->animate(r.t + 1.5f);  // a second dalek moves on its own
        d->animate(r.t);
        const pose p = poseOf(d);
        expectRotation(p.plungerPivot, 0, r.plunger, r.plunger, 1e-4f);
        expectRotation(p.gunPivot, 0, 0, r.gun, 1e-4f);
        expectRotation(p.head, 0, r.head, 0, 1e-4f);
        expectRotation(p.eye, 0, 0, r.eye, 1e-4f);

        d->animate(r.t + 12);
        expectSamePose(poseOf(d), p, 1e-3f);  // one period later, to single-precision rounding
        // Jumping to an unrelated time and back must reproduce the pose bit for bit, so animate
        // carries no state from one call into the next.
        d->animate(7.25f);
        d->animate(r.t);
        expectSamePose(poseOf(d), p, 0);  // whatever came before
    }
}

TEST_F(DalekTest, AnimateTouchesNothingButTheFourRotations) {
    dalek* d = new dalek();
    struct snapshot {
        vectr rotation, position, scale;
        float size;
        float colour[4];
        bool hidden;
    };
    // Values are captured in objectList order, so before and after line up index by index.
    auto take = [] {
        std::vector<snapshot> s;
        for (object3D* o : objectList)
            s.push_back({o->rotation, o->position, o->scale, o->size,
                         {o->colour[0], o->colour[1], o->colour[2], o->colour[3]}, o->hidden});
        return s;
    };
    const std::vector<snapshot> before = take();
    d->animate(1);
    const std::vector<snapshot> after = take();
    const std::set<object3D*> turned = {d->plungerPivot, d->gunPivot, d->head, d->head->eye};
    // The list must not grow, otherwise the index pairing would break.
    ASSERT_EQ(objectList.size(), before.size());
    for (size_t i = 0; i < before.size(); ++i) {
        const snapshot &a = before[i], &b = after[i];
        const bool sameRotation = a.rotation.x == b.rotation.x && a.rotation.y == b.rotation.y &&
                                  a.rotation.z == b.rotation.z;
        // Each turned object has a nonzero angle in the t 1 row, so its rotation must differ from
        // the one set at construction, while every other object's must stay equal.
        EXPECT_EQ(sameRotation, turned.count(objectList[i]) == 0) << "object " << i;
        EXPECT_TRUE(a.position.x == b.position.x && a.position.y == b.position.y && a.position.z == b.position.z);
        EXPECT_TRUE(a.scale.x == b.scale.x && a.scale.y == b.scale.y && a.scale.z == b.scale.z);
        EXPECT_EQ(a.size, b.size);
        for (int k = 0; k < 4; ++k) EXPECT_EQ(a.colour[k], b.colour[k]);
        EXPECT_EQ(a.hidden, b.hidden);
    }
}

// Refreshes the world matrix first, then maps the object's local origin through it.
vectr worldOrigin(object3D* o) {
    o->updateWorld();
    return o->world * vectr();
}

// How much larger than its own units an object is drawn (its world matrix's
// scale along x; no part of the dalek has a per-axis scale on the way).
float drawnSize(object3D* o) {
    o->updateWorld();
    const matrix& w = o->world;
    // This is the length of the image of the x unit axis, so rotation leaves it unchanged. Under a
    // uniform scale of 0.3 it reads 0.3.
    return std::sqrt(w.m[0][0] * w.m[0][0] + w.m[1][0] * w.m[1][0] + w.m[2][0] * w.m[2][0]);
}

float distance(const vectr& a, const vectr& b) { return (a - b).length(); }

TEST_F(DalekTest, WorldPlacementFollowsTheTransformTree) {
    dalek* d = new dalek();
    const vectr head = worldOrigin(d->head);
    // The head sits 2.5 above the dalek's origin and 0.05 back along x.
    EXPECT_NEAR(head.x, -0.05f, 1e-5f);
    EXPECT_NEAR(head.y, 2.5f, 1e-5f);
    EXPECT_NEAR(head.z, 0, 1e-5f);

    deye* eye = d->head->eye;
    // The distance is measured in world units, after every scale on the way down to the eye.
    EXPECT_NEAR(distance(worldOrigin(eye->stalk), worldOrigin(eye->disc)), 0.405f, 1e-5f);
    EXPECT_NEAR(drawnSize(eye->stalk), 0.3f, 1e-5f);
    EXPECT_NEAR(drawnSize(eye->ring1), 0.3f, 1e-5f);

    // The arms hang on pivots of size 0.01.
    EXPECT_NEAR(distance(worldOrigin(d->plunger), worldOrigin(d->plungerPivot)), 0.4f, 1e-5f);
    EXPECT_NEAR(drawnSize(d->plunger), 0.405f, 1e-5f);
    EXPECT_NEAR(distance(worldOrigin(d->gun), worldOrigin(d->gunPivot)), 0.35f, 1e-5f);
    EXPECT_NEAR(drawnSize(d->gun->barrel), 0.1f, 1e-5f);
    EXPECT_NEAR(drawnSize(d->gun->fin2), 0.075f, 1e-5f);
    EXPECT_NEAR(drawnSize(d->plungerPivot), 0.01f, 1e-6f);

    // The base plate's underside.
    d->base->updateWorld();
    // Vertex 11 of the base plate lies on its underside, which must end at world y -1.2.
    EXPECT_NEAR((d->base->world * d->base->vertices[11].position).y, -1.2f, 1e-5f);
}

// The committed shape files, counted as their readers count them: a profile
// point per line that is neither blank nor a comment, a ring per path field
// that begins with "p".
std::vector<std::string> dataLines(const std::string& name) {
    // The data directory comes from the build as the macro ASSET_DATA_DIR.
    std::ifstream in(std::string(ASSET_DATA_DIR) + "/" + name);
    // A file that is missing yields no lines, so its counts fall to zero and the total check
    // further down fails as well.
    EXPECT_TRUE(in) << name;
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        std::istringstream words(line);
        std::string first;
        // Blank or whitespace-only lines fail the word read. rfind at position 0 tests whether the
        // first word begins with "//".
        if (words >> first && first.rfind("//", 0) != 0) lines.push_back(line);
    }
    return lines;
}

int profilePoints(const std::string& name) { return int(dataLines(name).size()); }

int pathRings(const std::string& name) {
    int rings = 0;
    for (const std::string& line : dataLines(name)) {
        std::istringstream fields(line);
        // Leading spaces and tabs are skipped in each comma-separated field. For example, " p1, x,
        // p2" counts 2 rings.
        for (std::string field; std::getline(fields, field, ',');) {
            const size_t start = field.find_first_not_of(" \t");
            rings += start != std::string::npos && field[start] == 'p';
        }
    }
    return rings;
}

// Faces of each generator, from its formula.
int sweepFaces(const std::string& profile) { return (profilePoints(profile) - 1) * 16; }
int extrusionFaces(const std::string& profile, const std::string& path) {
    // For example, a path with 3 rings and a profile of 4 points gives (6 - 2) * 4 = 16 faces.
    return (2 * pathRings(path) - 2) * profilePoints(profile);
}
constexpr int cylinderFaces = 3 * 20, sphereFaces = 10 * 10, eyeRingFaces = 6 * 10, gearFaces = 4 * 10, cubeFaces = 6;

TEST_F(DalekTest, OneLitFrameCountsEveryPartOnceAndShowsTheRobot) {
    const int hull = 4 * 21 + 15;
    const int neck = 5 * cylinderFaces + gearFaces;
    const int eye = cylinderFaces + sweepFaces("dalekeyestalk.txt") + 3 * eyeRingFaces;
    const int head = sweepFaces("dalekhead.txt") + eye + 2 * 2 * cylinderFaces;
    const int arms = 2 * cubeFaces + sweepFaces("dalekplunger.txt") +
                     extrusionFaces("pipeprofile.txt", "gunpath.txt") +
                     3 * extrusionFaces("dalekgunprofile.txt", "dgunpath.txt");
    // The 42 sphere meshes are the studs.
    const int expected = hull + 42 * sphereFaces + neck + head + arms;
    // Pins the total taken from the shape files, so an edited file shows up here and not only as a
    // frame mismatch.
    EXPECT_EQ(expected, 5783) << "the committed shape files changed";

    new dalek();
    // Each registered part must be sent exactly once, so the count a frame returns equals the
    // formula total.
    EXPECT_EQ(drawModelFrame(7, 1.2f, 0, 0, 0.8f, 0), expected);
    // More than 720 * 576 / 20 = 20736 pixels must be lit.
    EXPECT_GT(litPixels(), 720 * 576 / 20);

    // The two screenshots are written to the system temp directory and that path is printed below,
    // so the pictures can be looked at after the run.
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "dalek_test";
    std::filesystem::create_directories(dir);
    ASSERT_TRUE(saveBackBufferPng((dir / "front.png").string()));
    // From the plunger's side, a little from the front.
    EXPECT_EQ(drawModelFrame(2.5f, 1.5f, 6.5f, 0, 0.8f, 0), expected);
    EXPECT_GT(litPixels(), 720 * 576 / 20);
    ASSERT_TRUE(saveBackBufferPng((dir / "side.png").string()));
    std::cout << "dalek screenshots in " << dir << "\n";
}

}  // namespace
