// The cro models: the croship with its tusk pairs and trails, the crofighter
// and the croatoan with its head and legs.
#include "models/croafterburn.h"
#include "models/croatoan.h"
#include "models/crofighter.h"
#include "models/crohead.h"
#include "models/crohorns.h"
#include "models/croleg.h"
#include "models/croship.h"

#include "engine/shell.h"
#include "engine/texture.h"
#include "shapes/billboard.h"
#include "shapes/cube.h"
#include "shapes/cylinder.h"
#include "shapes/extrusion.h"
#include "shapes/pyramid.h"
#include "shapes/sphere.h"
#include "shapes/tsphere.h"
#include "support/glwindow.h"
#include "support/modelframe.h"
#include "support/scene.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

// Textures need a context; every test starts with an empty scene and load log.
class CroTest : public SceneTest {
protected:
    // The window comes first because loading a texture needs a context. Clearing the log
    // afterwards means each test sees only the loads of the models it builds.
    void SetUp() override {
        SceneTest::SetUp();
        ensureGlWindow();
        textureLoadLog.clear();
    }
};

// True for the grouping classes, which hold no mesh of their own; hide is expected to flag every
// other object.
bool isComposite(object3D* o) {
    return dynamic_cast<croship*>(o) || dynamic_cast<crohorns*>(o) || dynamic_cast<croafterburn*>(o) ||
           dynamic_cast<crofighter*>(o) || dynamic_cast<croatoan*>(o) || dynamic_cast<crohead*>(o) ||
           dynamic_cast<croleg*>(o);
}

// Colour within the tolerance, alpha exactly 1, and not translucent; the default tolerance of 0
// demands exact values.
void expectColour(object3D* o, float r, float g, float b, float tolerance = 0) {
    float cr, cg, cb, ca;
    o->getColour(&cr, &cg, &cb, &ca);
    EXPECT_NEAR(cr, r, tolerance);
    EXPECT_NEAR(cg, g, tolerance);
    EXPECT_NEAR(cb, b, tolerance);
    EXPECT_EQ(ca, 1.0f);
    EXPECT_FALSE(o->translucent);
}

void expectRotation(object3D* o, float x, float y, float z) {
    float rx, ry, rz;
    o->getRotation(&rx, &ry, &rz);
    EXPECT_NEAR(rx, x, 1e-4f);
    EXPECT_NEAR(ry, y, 1e-4f);
    EXPECT_NEAR(rz, z, 1e-4f);
}

// The creation order the models promise, written from their fields.
std::vector<object3D*> tusksThenPair(crohorns* h) { return {h->tusks[0], h->tusks[1], h}; }
// The twelve sprites in array order, then the trail itself.
std::vector<object3D*> spritesThenTrail(croafterburn* a) {
    std::vector<object3D*> v(a->sprites, a->sprites + 12);
    v.push_back(a);
    return v;
}
// Pivot, skull and both antennae, then the tusk pair after its tusks, then both eyes, then the
// head.
std::vector<object3D*> headOrder(crohead* h) {
    std::vector<object3D*> v = {h->pivot, h->skull, h->antennae[0], h->antennae[1]};
    for (object3D* o : tusksThenPair(h->horns)) v.push_back(o);
    v.insert(v.end(), {h->eyes[0], h->eyes[1], h});
    return v;
}
std::vector<object3D*> legOrder(croleg* l) { return {l->joint, l->limb, l->foot, l}; }

void append(std::vector<object3D*>& v, const std::vector<object3D*>& more) { v.insert(v.end(), more.begin(), more.end()); }

// Builds the full expected registration list from the model's dynamic type; for any other type it
// holds only the model. Each sub-composite, such as a tusk pair or trail, follows its own parts,
// and the model comes last.
std::vector<object3D*> expectedOrder(object3D* model) {
    std::vector<object3D*> v;
    if (auto* s = dynamic_cast<croship*>(model)) {
        // The order is uneven: pod 0's strut comes before its nozzle, while pods 1 to 3 have
        // nozzle then strut.
        v = {s->hull,    s->pods[0],   s->struts[0],  s->nozzles[0], s->pods[1],   s->nozzles[1], s->struts[1],
             s->pods[2], s->nozzles[2], s->struts[2], s->pods[3],    s->nozzles[3], s->struts[3]};
        append(v, tusksThenPair(s->horns[0]));
        append(v, tusksThenPair(s->horns[1]));
        append(v, {s->mast, s->mastBalls[0], s->mastBalls[1], s->sideBalls[0], s->sideBalls[1]});
        for (croafterburn* a : s->afterburns) append(v, spritesThenTrail(a));
    } else if (auto* f = dynamic_cast<crofighter*>(model)) {
        v = {f->body, f->engine, f->hornMount};
        append(v, tusksThenPair(f->horns[0]));
        append(v, tusksThenPair(f->horns[1]));
        append(v, spritesThenTrail(f->afterburn));
    } else if (auto* c = dynamic_cast<croatoan*>(model)) {
        v = headOrder(c->head);
        append(v, {c->pivot, c->neck, c->body, c->shoulderA, c->armA, c->clawA, c->tuskA, c->shoulderB, c->armB,
                   c->clawB, c->tuskB});
        for (croleg* l : c->legs) append(v, legOrder(l));
    }
    v.push_back(model);
    return v;
}

struct modelCase {
    std::string name;
    std::function<object3D*()> make;
    // Objects one instance registers, the model included.
    size_t objects;
    std::vector<std::string> loads;  // per instance, in order
    // Objects flagged after hide: every registered object but the composites. For the croship that
    // is 77 minus itself, two tusk pairs and four trails, 70.
    int hiddenByHide;
};

const std::string organic = "organic.jpg", yellow = "organicyellow.jpg", yellow2 = "organicyellow2.jpg",
                  trail = "aftertrail.png";

// The counts follow expectedOrder. For the croship: 13 hull, pod, strut and nozzle objects, two
// tusk pairs of three, five mast objects, four trails of thirteen and itself make 77.
std::vector<modelCase> models() {
    return {
        {"croship", [] { return new croship(); }, 77,
         {organic, yellow, yellow2, trail, trail, trail, trail, trail}, 70},
        {"crofighter", [] { return new crofighter(); }, 23, {organic, yellow, yellow2, trail}, 19},
        {"croatoan", [] { return new croatoan(); }, 38, {organic, yellow, yellow2, organic, yellow, yellow2}, 31},
    };
}

class CroModelTest : public CroTest, public ::testing::WithParamInterface<modelCase> {};

TEST_P(CroModelTest, RegistersPartsFirstAndLoadsItsTexturesPerInstance) {
    const modelCase& c = GetParam();
    object3D* first = c.make();
    // Stops on a wrong count, so the order comparison only runs on a list of the right size.
    ASSERT_EQ(objectList.size(), c.objects);
    EXPECT_EQ(objectList, expectedOrder(first));
    EXPECT_EQ(textureLoadLog, c.loads);
    // The model object carries no vertices or faces of its own.
    EXPECT_EQ(first->numVertices, 0u);
    EXPECT_EQ(first->numFaces, 0u);

    // A second instance brings a whole second set and loads everything again.
    object3D* second = c.make();
    ASSERT_EQ(objectList.size(), 2 * c.objects);
    EXPECT_EQ(objectList.back(), second);
    EXPECT_EQ(textureLoadLog.size(), 2 * c.loads.size());
}

TEST_P(CroModelTest, HideReachesEveryMeshAndSpriteButNoComposite) {
    const modelCase& c = GetParam();
    object3D* model = c.make();
    // Each hidden flag adds 0 or 1.
    auto hiddenCount = [] {
        int n = 0;
        for (object3D* o : objectList) n += o->hidden;
        return n;
    };
    // show first, so the count starts from a known all-visible state.
    model->show();
    EXPECT_EQ(hiddenCount(), 0);

    model->hide();
    EXPECT_EQ(hiddenCount(), c.hiddenByHide);
    // Each object must be hidden exactly when isComposite, by dynamic type, says it is not a
    // grouping class.
    for (object3D* o : objectList) EXPECT_EQ(o->hidden, !isComposite(o));

    model->show();
    EXPECT_EQ(hiddenCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Models, CroModelTest, ::testing::ValuesIn(models()),
                         [](const auto& info) { return info.param.name; });

// Everything animate may touch, for every object of the scene.
struct objectState {
    float rotation[3], position[3], scale[3], colour[4];
    float size;
    bool hidden, translucent, flat;
    texture* tex;

    explicit objectState(object3D* o)
        : rotation{o->rotation.x, o->rotation.y, o->rotation.z},
          position{o->position.x, o->position.y, o->position.z},
          scale{o->scale.x, o->scale.y, o->scale.z},
          colour{o->colour[0], o->colour[1], o->colour[2], o->colour[3]},
          size(o->size),
          hidden(o->hidden),
          translucent(o->translucent),
          flat(o->flatShading),
          tex(o->tex) {}
    // Exact float equality: untouched parts must keep identical values, and animating again at the
    // same t must reproduce them exactly.
    bool operator==(const objectState& s) const {
        return std::equal(rotation, rotation + 3, s.rotation) && std::equal(position, position + 3, s.position) &&
               std::equal(scale, scale + 3, s.scale) && std::equal(colour, colour + 4, s.colour) && size == s.size &&
               hidden == s.hidden && translucent == s.translucent && flat == s.flat && tex == s.tex;
    }
};

// Snapshot in objectList order, so indices line up between snapshots when no objects are added in
// between.
std::vector<objectState> sceneState() {
    std::vector<objectState> v;
    for (object3D* o : objectList) v.emplace_back(o);
    return v;
}

// Animating changes only the listed parts, and the same t always gives the same pose.
template <class Model>
void expectAnimateTouchesOnly(const std::vector<object3D*>& animated) {
    // Takes the model under test from the end of the list, where its constructor registered it
    // after all its parts; nothing may be built after it.
    Model* model = static_cast<Model*>(objectList.back());
    const std::vector<objectState> before = sceneState();
    model->animate(0.37f);
    const std::vector<objectState> once = sceneState();
    for (size_t i = 0; i < objectList.size(); ++i) {
        bool listed = std::find(animated.begin(), animated.end(), objectList[i]) != animated.end();
        if (!listed) {
            EXPECT_TRUE(once[i] == before[i]) << "object " << i << " changed";
        }
    }
    // A negative, a large and then the original t: if animate kept anything from earlier calls,
    // the second snapshot at 0.37 would differ.
    model->animate(-12.5f);
    model->animate(1000.0f);
    model->animate(0.37f);
    const std::vector<objectState> again = sceneState();
    for (size_t i = 0; i < objectList.size(); ++i) EXPECT_TRUE(again[i] == once[i]) << "object " << i;
}

TEST_F(CroTest, CroshipNozzlesPulseFromBrownThroughBlackToRed) {
    croship* ship = new croship();
    // Before any animate the nozzles hold their constructor colour, not a point on the pulse.
    for (cylinder* n : ship->nozzles) expectColour(n, 0.6f, 0.179f, 0.113f);

    // The rows fit the magnitude of a sine with half-period 0.9: zero at 0 and 0.9, peak 1 at
    // ±0.45, and sqrt(0.5) at 0.225, halfway to the peak. Green and blue drop to zero once
    // animated.
    const struct { float t, red; } rows[] = {{0, 0}, {0.45f, 1}, {-0.45f, 1}, {0.225f, std::sqrt(0.5f)}, {0.9f, 0}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.t);
        ship->animate(row.t);
        for (cylinder* n : ship->nozzles) expectColour(n, row.red, 0, 0, 1e-4f);
    }
    expectAnimateTouchesOnly<croship>({ship->nozzles[0], ship->nozzles[1], ship->nozzles[2], ship->nozzles[3]});
}

TEST_F(CroTest, CrofighterEnginePulsesTwiceAsFast) {
    crofighter* fighter = new crofighter();
    expectColour(fighter->engine, 1, 0, 0);

    // Half the nozzle period: peak at 0.225, zero again at 0.45, and -0.1125 gives sqrt(0.5), so
    // the sign of t does not matter.
    const struct { float t, red; } rows[] = {{0, 0}, {0.225f, 1}, {0.45f, 0}, {-0.1125f, std::sqrt(0.5f)}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.t);
        fighter->animate(row.t);
        expectColour(fighter->engine, row.red, 0, 0, 1e-4f);
    }
    expectAnimateTouchesOnly<crofighter>({fighter->engine});
}

TEST_F(CroTest, CroatoanSwaysHeadShouldersAndArmTusks) {
    croatoan* c = new croatoan();
    expectRotation(c->head, 0, 0, 0);
    expectRotation(c->tuskA, 45, 0, 0);
    expectRotation(c->tuskB, 45, 0, 0);
    expectRotation(c->shoulderA, 20, 0, 0);
    expectRotation(c->shoulderB, -20, 0, 0);

    using rot = std::array<float, 3>;
    // animate(0) already differs from the constructor pose: head {10, 0, 5} and shoulder z 20 and
    // 30. The t = 12 row repeats t = 0. At t = 3 and t = -3 the head yaw reaches ∓20 and the tusks
    // 45 ± 10.
    const struct {
        float t;
        rot head, tusk, shoulderB, shoulderA;
    } rows[] = {
        {0, {10, 0, 5}, {45, 0, 0}, {-20, 0, 20}, {20, 0, 30}},
        {3, {0, -20, 0}, {55, 0, 0}, {-10, 0, 30}, {30, 0, 20}},
        {12, {10, 0, 5}, {45, 0, 0}, {-20, 0, 20}, {20, 0, 30}},  // one full sway later
        {-3, {0, 20, 0}, {35, 0, 0}, {-30, 0, 10}, {10, 0, 20}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.t);
        c->animate(row.t);
        expectRotation(c->head, row.head[0], row.head[1], row.head[2]);
        expectRotation(c->tuskA, row.tusk[0], row.tusk[1], row.tusk[2]);
        expectRotation(c->tuskB, row.tusk[0], row.tusk[1], row.tusk[2]);
        expectRotation(c->shoulderB, row.shoulderB[0], row.shoulderB[1], row.shoulderB[2]);
        expectRotation(c->shoulderA, row.shoulderA[0], row.shoulderA[1], row.shoulderA[2]);
    }
    expectAnimateTouchesOnly<croatoan>({c->head, c->tuskA, c->tuskB, c->shoulderA, c->shoulderB});
}

// Lengths of the world matrix's three axis columns.
std::array<float, 3> drawnScale(object3D* o) {
    o->updateWorld();
    std::array<float, 3> s{};
    for (int j = 0; j < 3; ++j)
        s[j] = std::sqrt(o->world.m[0][j] * o->world.m[0][j] + o->world.m[1][j] * o->world.m[1][j] +
                         o->world.m[2][j] * o->world.m[2][j]);
    return s;
}

void expectDrawnScale(object3D* o, float x, float y, float z) {
    std::array<float, 3> s = drawnScale(o);
    EXPECT_NEAR(s[0], x, 1e-4f);
    EXPECT_NEAR(s[1], y, 1e-4f);
    EXPECT_NEAR(s[2], z, 1e-4f);
}

TEST_F(CroTest, UniformSizeMultipliesDownTheChainButPerAxisScaleStaysPut) {
    croatoan* c = new croatoan();
    // The body's per-axis stretch under a uniform size of 2.
    expectDrawnScale(c->body, 2 * 1.5f, 2 * 0.5f, 2 * 0.5f);
    expectDrawnScale(c->neck, 0.8f * 2, 0.8f * 0.5f, 0.8f * 0.5f);
    // The body's stretch is not passed on: shoulders, arms, tusks and feet all come out uniform.
    expectDrawnScale(c->shoulderA, 0.4f, 0.4f, 0.4f);
    expectDrawnScale(c->armB, 0.4f, 0.4f, 0.4f);
    expectDrawnScale(c->tuskA, 0.36f, 0.36f, 0.36f);
    expectDrawnScale(c->tuskB, 0.36f, 0.36f, 0.36f);
    expectDrawnScale(c->legs[3]->foot, 0.4f, 0.4f, 0.4f);

    // The head hangs from the creature, not the pivot.
    c->head->updateWorld();
    const matrix headBefore = c->head->world;
    // Compared element by element with exact equality, so moving or turning the pivot may not
    // change even rounding.
    c->pivot->setPosition(5, 5, 5);
    c->pivot->setRotation(30, 40, 50);
    c->head->updateWorld();
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) EXPECT_EQ(c->head->world.m[i][j], headBefore.m[i][j]);

    // The fighter's tusk pairs: 10 under the mount's 0.2.
    crofighter* f = new crofighter();
    expectDrawnScale(f->horns[0], 2, 2, 2);
    // 0.4 is the pair's drawn 2 times a further 0.2 on each tusk.
    expectDrawnScale(f->horns[1]->tusks[0], 0.4f, 0.4f, 0.4f);
}

TEST_F(CroTest, TrailSpritesAreTranslucentSphericalAndStrungAlongX) {
    croafterburn* a = new croafterburn();
    // Spaced 0.5 apart up to x = 4, then the gaps widen to 0.7, 0.8 and 1.
    const float xs[12] = {0, 0.5f, 1, 1.5f, 2, 2.5f, 3, 3.5f, 4, 4.7f, 5.5f, 6.5f};
    for (int i = 0; i < 12; ++i) {
        SCOPED_TRACE(i);
        billboard* s = a->sprites[i];
        EXPECT_TRUE(s->translucent);
        EXPECT_FALSE(s->cylindrical);
        EXPECT_EQ(s->tex, a->texAftertrail);
        EXPECT_EQ(s->parent, a);
        EXPECT_EQ(s->size, 0.4f);
        EXPECT_EQ(s->position.x, xs[i]);
        EXPECT_EQ(s->position.y, 0);
        EXPECT_EQ(s->position.z, 0);
    }
    // Checked once after the loop, since every sprite shares the trail's one texture.
    ASSERT_NE(a->texAftertrail->id, 0u);
}

TEST_F(CroTest, FighterTrailLeansOneDegreeOffItsAxis) {
    crofighter* f = new crofighter();
    // An x turn of 91 rather than 90 gives the one-degree lean.
    expectRotation(f->afterburn, 91, 0, -90);
    EXPECT_EQ(f->afterburn->parent, f->engine);
    EXPECT_EQ(f->afterburn->size, 5.0f);
}

// Under the show's renderer.

std::vector<unsigned char> backBufferRgb() {
    // Reads the whole 720 by 576 back buffer as RGB bytes; a pack alignment of 1 keeps the rows
    // unpadded, so the vector is exactly width × height × 3.
    std::vector<unsigned char> px(720 * 576 * 3);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, 720, 576, GL_RGB, GL_UNSIGNED_BYTE, px.data());
    return px;
}

// Sets the flags directly instead of calling hide, then clears the one part's flag, so a frame
// draws only that part.
void showOnly(object3D* part) {
    for (object3D* o : objectList) o->hidden = true;
    part->hidden = false;
}

TEST_F(CroTest, MastDrawsPlainBrownAlthoughItHoldsATexture) {
    croship* ship = new croship();
    // Preconditions: the mast holds the loaded organic texture with tiling 3 by 2.
    ASSERT_EQ(ship->mast->tex, ship->texOrganic);
    ASSERT_NE(ship->texOrganic->id, 0u);
    EXPECT_EQ(ship->mast->texScaleU, 3.0f);
    EXPECT_EQ(ship->mast->texScaleV, 2.0f);
    showOnly(ship->mast);

    // Seen from the tail the mast is a rod across the whole view.
    drawModelFrame(1.5f, 0, 0, 0.2f, 0, 0);
    const std::vector<unsigned char> textured = backBufferRgb();
    ship->mast->tex = nullptr;
    drawModelFrame(1.5f, 0, 0, 0.2f, 0, 0);
    const std::vector<unsigned char> plain = backBufferRgb();
    // The frame with the texture pointer and the frame without it must match byte for byte, so the
    // texture changes nothing in this part's picture.
    EXPECT_TRUE(textured == plain);

    int brown = 0;
    for (size_t i = 0; i < plain.size(); i += 3) {
        const int r = plain[i], g = plain[i + 1], b = plain[i + 2];
        // Every lit pixel must have red above green and green at least blue, and over a thousand
        // pixels must be lit.
        if (r | g | b) {
            EXPECT_GT(r, g);
            EXPECT_GE(g, b);
            ++brown;
        }
    }
    EXPECT_GT(brown, 1000);
}

TEST_F(CroTest, TrailSpritesDrawOnlyInTheBlendedPassAndFaceTheCamera) {
    croafterburn* a = new croafterburn();
    billboard* s = a->sprites[0];
    useShowPerspective();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    polygonCount = 0;
    // With false the sprite draws nothing; with true it adds exactly one polygon.
    s->render(false);
    EXPECT_EQ(polygonCount, 0);
    s->render(true);
    EXPECT_EQ(polygonCount, 1);

    // Seen from the front, edge-on to its own plane and from above, at one
    // distance, the sprite covers the same area: it turns to the camera.
    showOnly(s);
    // Four eyes, each two units from the origin: on the z axis, on the x axis, and two raised
    // views.
    const float eyes[][3] = {{0, 0, 2}, {2, 0, 0}, {0, 1.6f, 1.2f}, {-1.2f, 1.2f, 1.0392f}};
    std::vector<int> areas;
    for (const auto& e : eyes) {
        drawModelFrame(e[0], e[1], e[2], 0, 0, 0);
        areas.push_back(litPixels());
    }
    ASSERT_GT(areas[0], 500);
    // Every view must lie within 10 percent of the front view's area.
    for (int area : areas) EXPECT_NEAR(area, areas[0], areas[0] * 0.1);
}

// Counts read from the asset files, the same way the readers do.
int profilePoints(const std::string& name) {
    // Counts the lines that are not blank and do not start with //, after skipping leading spaces,
    // tabs and carriage returns. A missing file reads as zero.
    std::ifstream in("resources/" + name);
    std::string line;
    int n = 0;
    while (std::getline(in, line)) {
        size_t first = line.find_first_not_of(" \t\r");
        if (first == std::string::npos || line.compare(first, 2, "//") == 0) continue;
        ++n;
    }
    return n;
}

int pathRings(const std::string& name) {
    std::ifstream in("resources/" + name);
    std::string line;
    int n = 0;
    while (std::getline(in, line)) {
        size_t first = line.find_first_not_of(" \t\r");
        if (first == std::string::npos || line.compare(first, 2, "//") == 0) continue;
        // Walks the comma-separated fields, skipping spaces and tabs, and counts each field whose
        // first character is p; a line with no comma is one field.
        for (size_t at = 0; (at = line.find_first_not_of(", \t", at)) != std::string::npos;) {
            n += line[at] == 'p';
            at = line.find(',', at);
            if (at == std::string::npos) break;
        }
    }
    return n;
}

// (2 rings - 2) triangles per outline point; n-sided cylinders 3n; 16-sphere and tsphere 256.
int extrusionFaces(const std::string& path) { return (2 * pathRings(path) - 2) * profilePoints("pipeprofile.txt"); }

struct frameCase {
    std::string name;
    std::function<object3D*()> make;
    // Recomputes the face count from the asset files on each call.
    std::function<int()> expected;
    // The count the committed files give; it is checked against the recomputed one, so an edited
    // asset is reported by model.
    int withCommittedFiles;
    float eye[3], target[3];
};

std::vector<frameCase> frames() {
    return {
        {"croship", [] { return new croship(); },
         [] {
             const int tusk = extrusionFaces("tuskpath.txt");
             // Nine 256-face spheres, nine 10-sided cylinders of 30 faces each, four tusks, and 48
             // trail sprites: four trails of twelve.
             return 9 * 256 + 9 * 3 * 10 + 4 * tusk + 48;
         },
         3198, {-3.0f, 3.5f, 8.0f}, {2.2f, 0, 0}},
        {"crofighter", [] { return new crofighter(); },
         [] { return 2 * 5 + 6 + 4 * extrusionFaces("tuskpath.txt") + 12; }, 604, {-3.0f, 5.0f, -6.0f}, {0, 0, 4}},
        {"croatoan", [] { return new croatoan(); },
         [] {
             const int tusk = extrusionFaces("tuskpath.txt"), claw = extrusionFaces("clawpath2.txt");
             const int head = 6 + 256 + 2 * 3 * 4 + 2 * tusk + 2 * 256;
             const int leg = 256 + 3 * 8 + claw;
             // The head, a 6-face cube and two spheres, then two copies of a leg's sum plus a
             // tusk, then four legs.
             return head + 6 + 2 * 256 + 2 * (256 + 3 * 8 + claw + tusk) + 4 * leg;
         },
         4628, {0, 1.0f, 14.0f}, {2.5f, -2.5f, 0}},
    };
}

class CroFrameTest : public CroTest, public ::testing::WithParamInterface<frameCase> {};

TEST_P(CroFrameTest, OneLitFrameCountsEveryPartAndShowsTheModel) {
    const frameCase& c = GetParam();
    c.make();
    const int expected = c.expected();
    EXPECT_EQ(expected, c.withCommittedFiles);
    EXPECT_EQ(drawModelFrame(c.eye[0], c.eye[1], c.eye[2], c.target[0], c.target[1], c.target[2]), expected);
    // At least a fiftieth of the frame must be lit.
    EXPECT_GT(litPixels(), 720 * 576 / 50);
    const std::string shot = ::testing::TempDir() + c.name + ".png";
    // Saves the frame under the test temp directory and prints its path so the picture can be
    // inspected.
    EXPECT_TRUE(saveBackBufferPng(shot));
    std::printf("screenshot: %s\n", shot.c_str());
}

INSTANTIATE_TEST_SUITE_P(Models, CroFrameTest, ::testing::ValuesIn(frames()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
