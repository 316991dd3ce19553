// The middle of the show, 20 to 39 s: the fleet assembly, the hawk attack,
// the landing and the ground battle, stepped through the real timeline on the
// real scene. Their states at the edges of the windows, their sound calls at
// two step rates, a restart after a whole run, and four real frames.
#include <gtest/gtest.h>

#include <GL/gl.h>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/camera.h"
#include "engine/frame.h"
#include "engine/object3D.h"
#include "engine/shell.h"
#include "engine/sound.h"
#include "models/mamoth.h"
#include "shapes/plane.h"
#include "show/scene.h"
#include "support/modelframe.h"
#include "support/pixels.h"
#include "support/showdriver.h"

namespace {

using names = std::vector<std::string>;

// Every test goes through this one driver object.
showDriver& driver() { return showDriver::get(); }

// A linear search by name; a miss records a non-fatal failure and returns nullptr.
object3D* named(const std::string& name) {
    for (const auto& [n, o] : driver().objects())
        if (n == name) return o;
    ADD_FAILURE() << "no scene object named " << name;
    return nullptr;
}

// Starts at the parent, so an object never counts as its own descendant; the walk ends at the
// first null parent.
bool descendsFrom(const object3D* o, const object3D* ancestor) {
    for (const object3D* p = o->parent; p; p = p->parent)
        if (p == ancestor) return true;
    return false;
}

// Everything a step can set on one object, parts of models included.
struct pose {
    bool hidden;
    xyz position, rotation;
    float size;
    rgba colour;
    bool flatShading, translucent;
    const object3D* parent;
    // Exact float comparison over every field, translucency and parent included.
    bool operator==(const pose& o) const {
        return hidden == o.hidden && position == o.position && rotation == o.rotation && size == o.size &&
               colour == o.colour && flatShading == o.flatShading && translucent == o.translucent &&
               parent == o.parent;
    }
};

pose poseOf(const object3D* o) {
    return {o->hidden,
            {o->position.x, o->position.y, o->position.z},
            {o->rotation.x, o->rotation.y, o->rotation.z},
            o->size,
            {o->colour[0], o->colour[1], o->colour[2], o->colour[3]},
            o->flatShading,
            o->translucent,
            o->parent};
}

// A model with all its parts.
std::map<const object3D*, pose> poseOfModel(const std::string& name) {
    const object3D* model = named(name);
    std::map<const object3D*, pose> out{{model, poseOf(model)}};
    for (const object3D* o : objectList)
        if (descendsFrom(o, model)) out[o] = poseOf(o);
    return out;
}

// The whole state of the show after a step: every registered object, the
// camera, the sky box, the fade, the lights' places and every sound's flags.
struct fullState {
    std::map<const object3D*, pose> objects;
    std::set<const object3D*> seen;  // shown meshes and the models above them
    xyz eye, target;
    const skybox* sky;
    float fade;
    xyz light0;
    std::vector<std::pair<bool, bool>> sounds;  // playing, paused
};

fullState capture() {
    fullState s;
    // Every object that is some registered object's parent; nullptr is in the set too, from
    // top-level objects.
    std::set<const object3D*> parents;
    for (const object3D* o : objectList) {
        s.objects[o] = poseOf(o);
        parents.insert(o->parent);
    }
    // A composite draws nothing itself; a shown mesh brings its whole
    // parent chain into the picture.
    for (const object3D* o : objectList)
        if (!o->hidden && (o->numVertices > 0 || !parents.count(o)))
            for (const object3D* p = o; p; p = p->parent) s.seen.insert(p);
    s.eye = {camera.position.x, camera.position.y, camera.position.z};
    s.target = {camera.target.x, camera.target.y, camera.target.z};
    s.sky = currentSkybox;
    // The fade is the alpha of the fade plane's colour.
    s.fade = show::fadePlane->colour[3];
    s.light0 = driver().snapshot().light0Position;
    // Flags are kept in soundList order, so two states compare sound by sound only while that
    // order stays the same.
    for (const sound* snd : soundList) s.sounds.push_back({snd->playing, snd->paused});
    return s;
}

// A name for any registered object: its own, or "part of" its nearest named
// ancestor.
std::string labelOf(const object3D* o) {
    // Tries o first, then each ancestor in turn, against every named object; the first match gives
    // the label.
    for (const object3D* p = o; p; p = p->parent)
        for (const auto& [name, n] : driver().objects())
            if (n == p) return p == o ? name : "a part of " + name;
    return "an unnamed object";
}

std::string text(const xyz& v) {
    std::ostringstream out;
    out << "(" << v[0] << ", " << v[1] << ", " << v[2] << ")";
    return out.str();
}

// "" when equal, otherwise what differs (the first few objects); with
// seenOnly, only the objects in the picture of either state count.
enum class compare { everything, seenOnly };
// b must hold every object of a, since at() throws otherwise.
std::string differences(const fullState& a, const fullState& b, compare what = compare::everything) {
    std::ostringstream out;
    int objects = 0;
    for (const auto& [o, p] : a.objects) {
        const pose& q = b.objects.at(o);
        if (p == q) continue;
        if (what == compare::seenOnly && !a.seen.count(o) && !b.seen.count(o)) continue;
        // Every differing object is counted, but only the first eight are described.
        if (++objects > 8) continue;
        out << labelOf(o) << ":";
        if (p.hidden != q.hidden) out << " hidden " << p.hidden << " / " << q.hidden;
        if (p.position != q.position) out << " position " << text(p.position) << " / " << text(q.position);
        if (p.rotation != q.rotation) out << " rotation " << text(p.rotation) << " / " << text(q.rotation);
        if (p.size != q.size) out << " size " << p.size << " / " << q.size;
        if (p.colour != q.colour) out << " colour";
        if (p.flatShading != q.flatShading) out << " shading";
        if (p.parent != q.parent) out << " parent";
        out << "\n";
    }
    // For example, with 11 differing objects, eight lines are written, then "... 11 objects
    // differ".
    if (objects > 8) out << "... " << objects << " objects differ\n";
    if (a.eye != b.eye) out << "eye " << text(a.eye) << " / " << text(b.eye) << "\n";
    if (a.target != b.target) out << "target " << text(a.target) << " / " << text(b.target) << "\n";
    if (a.sky != b.sky) out << "sky box\n";
    if (a.fade != b.fade) out << "fade " << a.fade << " / " << b.fade << "\n";
    if (a.light0 != b.light0) out << "light0 position\n";
    if (a.sounds != b.sounds) out << "sound flags\n";
    return out.str();
}

void expectNear(const xyz& actual, const xyz& expected, float tolerance, const std::string& what) {
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(actual[i], expected[i], tolerance) << what << " " << text(actual) << ", expected " << text(expected);
}

std::vector<soundCall> calls(const std::string& sound) { return driver().soundCalls(sound); }

// ---------------------------------------------------------------------------
// A restart after a whole run plays the middle of the show as the first run
// did: nothing that a later scene leaves behind (a turret's swing, an
// explosion's roll) shows through. Defined first, so that its first run is
// the first of the process even when the whole program runs.

TEST(MiddleScenes, ARestartAfterAWholeRunPlaysAsTheFirstRun) {
    // State and sound calls are recorded at these two times in the first run and compared at the
    // same times after the restart.
    const float times[] = {28.3f, 34.5f};
    std::vector<fullState> first;
    std::vector<std::vector<soundCall>> firstCalls;
    driver().startRun();
    for (float t : times) {
        driver().runUntil(t);
        first.push_back(capture());
        firstCalls.push_back(driver().soundCalls());
    }
    // Runs on to 60 s so the whole show plays out and every later scene leaves its state behind
    // before the restart.
    driver().runUntil(60);
    ASSERT_EQ(showState, showFinished);

    driver().startRun();
    for (size_t i = 0; i < 2; ++i) {
        driver().runUntil(times[i]);
        // Only objects in the picture of either run must match; objects out of the picture may
        // keep whatever the later scenes left.
        EXPECT_EQ(differences(first[i], capture(), compare::seenOnly), "") << "at " << times[i];
        // The calls recorded up to this time must equal the first run's list at the same time.
        EXPECT_EQ(driver().soundCalls(), firstCalls[i]) << "at " << times[i];
    }
}

// ---------------------------------------------------------------------------
// The edges of the windows, as a table of steps in time order. Each step is
// taken at its time exactly after the schedule's steps before it.

struct stepView {
    float t;
    showSnapshot now;
    fullState all;
    // Taken before stepAt, so it shows what the step at t changed.
    fullState before;                           // after the schedule's step before t
    const std::map<float, fullState>* earlier;  // the table's earlier steps
    // The time must equal an earlier row's t as a float key, such as 31.8f; any other time throws.
    const fullState& at(float time) const { return earlier->at(time); }
};

struct checkpoint {
    float t;
    const char* what;
    std::function<void(const stepView&)> expect;
};

const names fleet{"brellikship1", "brellikship2", "hawk1", "hawk2", "hawk3",
                  "hawk6",        "hawk4",        "hawk5", "brellikship3", "brellikship4"};
const names explosions{"bbExpl1", "bbExpl2", "bbExpl3", "bbExpl4", "bbExpl5"};
const names sparks{"bbSparks1", "bbSparks2", "bbSparks3", "bbSparks4"};
const names landingObjects{"groundTerrain", "brownCyl1",    "brownCyl2", "brownSphere1",
                           "brownSphere2",  "croship1",     "fadePlane"};

// The posed parts of the named objects in one state.
std::map<const object3D*, pose> partsIn(const fullState& s, const names& models) {
    std::map<const object3D*, pose> out;
    for (const std::string& m : models)
        for (const auto& [o, p] : poseOfModel(m)) out[o] = s.objects.at(o);
    return out;
}

const std::vector<checkpoint>& edgeTable() {
    // Built once; rows must be in increasing time, since runEdgeTable only steps forward.
    static const std::vector<checkpoint> table = {
        {20, "the fleet is shown, the plane still black, no fleet sound yet",
         [](const stepView& v) {
             for (const std::string& ship : fleet) EXPECT_FALSE(v.now[ship].hidden) << ship;
             EXPECT_TRUE(v.now["dizadu1"].hidden);
             // Black since the planet faded out; this scene has not touched it yet.
             EXPECT_EQ(v.now.fadeAlpha, v.before.fade);
             EXPECT_TRUE(calls("sndAssemblefleet").empty());
             EXPECT_EQ(v.now.eye, (xyz{0, 4, 12}));
             EXPECT_EQ(v.now.target, (xyz{0, 3, 0}));
             // brellikship1 set off at 19 s.
             expectNear(v.now["brellikship1"].position, {0, 3, 1.5f}, 1e-4f, "brellikship1");
             expectNear(v.now["brellikship2"].position, {-4, 3, -30}, 1e-4f, "brellikship2");
             expectNear(v.now["hawk3"].position, {0, 4, -40}, 1e-4f, "hawk3");
             expectNear(v.now["hawk4"].position, {3, 7, -50}, 1e-4f, "hawk4");
             for (const char* h : {"hawk1", "hawk2", "hawk3", "hawk4", "hawk5", "hawk6"}) {
                 EXPECT_EQ(v.now[h].rotation, (xyz{0, -90, 0})) << h;
                 EXPECT_EQ(v.now[h].size, 0.5f) << h;
             }
             for (const char* b : {"brellikship1", "brellikship2", "brellikship3", "brellikship4"})
                 EXPECT_EQ(v.now[b].rotation, (xyz{0, 90, 0})) << b;
         }},
        {20.0166667f, "the first step in the fade-in window",
         [](const stepView& v) {
             // 20.0166667 is one 60 Hz step, 1/60 s, after 20, so the fade has barely begun.
             EXPECT_LT(v.now.fadeAlpha, 1);
             EXPECT_GT(v.now.fadeAlpha, 0.99f);
             // The fleet sound starts on this first step after 20, recorded at the step's own
             // time.
             EXPECT_EQ(calls("sndAssemblefleet"), (std::vector<soundCall>{{v.t, "start", "sndAssemblefleet"}}));
         }},
        {24.5f, "the fleet sound stops and the fade-out begins",
         [](const stepView& v) {
             // By 24.5 the fade plane is fully clear.
             EXPECT_EQ(v.now.fadeAlpha, 0);
             EXPECT_EQ(calls("sndAssemblefleet").back(), (soundCall{24.5f, "stop", "sndAssemblefleet"}));
         }},
        {25.5f, "both scenes run: the fleet is shown and hidden again",
         [](const stepView& v) {
             // Only these five objects are shown after the step, in this order.
             EXPECT_EQ(v.now.shown(), (names{"bbCroshot", "croship1", "hawk4", "fadePlane", "dizadu1"}));
             EXPECT_EQ(v.now.fadeAlpha, 1);
             EXPECT_EQ(v.now["dizadu1"].size, 10);
             EXPECT_EQ(v.now["dizadu1"].position, (xyz{-25, -10, -8}));
             expectNear(v.now["croship1"].rotation, {10, 0, 45}, 1e-4f, "croship1 rotation");
             expectNear(v.now["croship1"].position, {10, 11, -3}, 1e-4f, "croship1");
             expectNear(v.now.target, {10, 5, 0}, 1e-4f, "target");
             expectNear(v.now["bbCroshot"].position, {10, 11, -3}, 1e-4f, "bbCroshot");
             EXPECT_EQ(v.now["hawk4"].rotation, (xyz{0, 25, 0}));
             expectNear(v.now["hawk4"].position, {-1, 7, -10}, 1e-4f, "hawk4");
             EXPECT_EQ(calls("sndNostop"), (std::vector<soundCall>{{25.5f, "start", "sndNostop"}}));
         }},
        {27.5f, "the croshot reaches the hawk",
         [](const stepView& v) {
             EXPECT_FALSE(v.now["bbCroshot"].hidden);
             // The croshot is checked within 0.05 of the hawk's place rather than exactly, since
             // it moves every step.
             expectNear(v.now["bbCroshot"].position, {0.5f, 7, -8}, 0.05f, "bbCroshot");
             EXPECT_NEAR(v.now["bbCroshot"].rotation[2], 90, 1);
             for (const std::string& e : explosions) EXPECT_TRUE(v.now[e].hidden) << e;
             EXPECT_EQ(calls("sndAlraam1"), (std::vector<soundCall>{{27.5f, "start", "sndAlraam1"}}));
         }},
        {27.5166667f, "after 27.5 the croshot is hidden although its window is open",
         [](const stepView& v) {
             EXPECT_TRUE(v.now["bbCroshot"].hidden);
             for (const std::string& e : explosions) {
                 EXPECT_FALSE(v.now[e].hidden) << e;
                 EXPECT_EQ(v.now[e].size, v.now["bbExpl1"].size) << e;
                 EXPECT_EQ(v.now[e].rotation, (xyz{0, 0, 0})) << e;
             }
             EXPECT_GT(v.now["bbExpl1"].size, 1);
             // The explosion pieces sit at fixed offsets, compared exactly.
             EXPECT_EQ(v.now["bbExpl2"].position, (xyz{-0.01f, 7.01f, -9}));
             EXPECT_EQ(v.now["bbExpl3"].position, (xyz{0.01f, 6.09f, -9}));
             EXPECT_EQ(v.now["bbExpl4"].position, (xyz{0.01f, 7, -9.3f}));
             EXPECT_LT(v.now["hawk4"].rotation[0], 0);
             EXPECT_EQ(v.now["hawk4"].rotation[1], 25);
         }},
        {28, "the last step of the croshot's window",
         [](const stepView& v) {
             EXPECT_TRUE(v.now["bbCroshot"].hidden);
             for (const std::string& e : explosions) EXPECT_FALSE(v.now[e].hidden) << e;
             EXPECT_EQ(v.now.fadeAlpha, 0);
             EXPECT_GT(v.now["hawk4"].rotation[0], -90);
         }},
        {29.1833333f, "just before 29.2 the hit is still on screen",
         [](const stepView& v) {
             for (const char* o : {"hawk4", "croship1", "dizadu1", "bbExpl1", "bbExpl5"})
                 EXPECT_FALSE(v.now[o].hidden) << o;
         }},
        {29.2f, "the float 29.2 lies above 29.2: the sound stops and the screen empties",
         [](const stepView& v) {
             // Everything except the fade plane has been hidden on this step.
             EXPECT_EQ(v.now.shown(), names{"fadePlane"});
             EXPECT_GT(v.now.fadeAlpha, 0);
             EXPECT_LT(v.now.fadeAlpha, 1);
             EXPECT_EQ(calls("sndAlraam1"),
                       (std::vector<soundCall>{{27.5f, "start", "sndAlraam1"}, {29.2f, "stop", "sndAlraam1"}}));
         }},
        {29.5f, "29.5 is in no window: nothing changes",
         [](const stepView& v) { EXPECT_EQ(differences(v.before, v.all), ""); }},
        {29.5166667f, "the first step after 29.5: the landing behind a black plane",
         [](const stepView& v) {
             EXPECT_EQ(v.now.skybox, "sky12Skybox");
             EXPECT_EQ(v.now.shown(), landingObjects);
             EXPECT_EQ(v.now["croship1"].size, 5);
             EXPECT_EQ(v.now["croship1"].rotation, (xyz{0, 0, 0}));
             expectNear(v.now["croship1"].position, {3, 5, -5}, 0.01f, "croship1");
             expectNear(v.now.target, {3, 1, 0}, 0.01f, "target");
             EXPECT_GT(v.now.fadeAlpha, 0.99f);
             EXPECT_EQ(v.now.eye, (xyz{0, 4, 12}));
             EXPECT_EQ(v.now["fadePlane"].position, (xyz{0, 0, 8}));
             for (const char* b : {"brownCyl1", "brownCyl2", "brownSphere1", "brownSphere2"})
                 EXPECT_FALSE(v.now[b].flatShading) << b;
             // Both landing sounds start on this same step.
             EXPECT_EQ(calls("sndPlanetfall"), (std::vector<soundCall>{{v.t, "start", "sndPlanetfall"}}));
             EXPECT_EQ(calls("sndLanding"), (std::vector<soundCall>{{v.t, "start", "sndLanding"}}));
         }},
        {31.8f, "the float 31.8 lies below 31.8: the landing lines still run",
         [](const stepView& v) {
             expectNear(v.now["croship1"].position, {0.2f, 0.33f, -5}, 0.02f, "croship1");
             EXPECT_NEAR(v.now.target[0], -1.67f, 0.02f);
             EXPECT_EQ(v.now.fadeAlpha, 0);
             EXPECT_EQ(v.now.shown(), landingObjects);
         }},
        {31.8166667f, "the next step starts the fade-out and rewinds the explosion sound",
         [](const stepView& v) {
             EXPECT_GT(v.now.fadeAlpha, 0);
             EXPECT_LT(v.now.fadeAlpha, 0.01f);
             // The rewind is a seek to 0 on the explosion sound, made on the first step after
             // 31.8.
             EXPECT_EQ(calls("sndAlraam1").back(), (soundCall{v.t, "seek", "sndAlraam1", 0}));
         }},
        {32.4f, "between the parts the landed ship fades out and nothing moves",
         [](const stepView& v) {
             EXPECT_GT(v.now.fadeAlpha, 0);
             EXPECT_LT(v.now.fadeAlpha, 1);
             // The state recorded at the 31.8 row, the last step of the landing lines.
             const fullState& landed = v.at(31.8f);
             const names still{"croship1", "brownCyl1", "brownCyl2", "brownSphere1", "brownSphere2"};
             EXPECT_TRUE(partsIn(v.all, still) == partsIn(landed, still));
             EXPECT_EQ(v.all.target, landed.target);
             EXPECT_EQ(v.all.eye, landed.eye);
         }},
        {33, "the fly-in starts on the ground behind an opaque plane",
         [](const stepView& v) {
             EXPECT_EQ(v.now.eye, (xyz{0, 3, 0}));
             EXPECT_EQ(v.now["fadePlane"].position, (xyz{0, 3, 0.2f}));
             EXPECT_EQ(v.now.fadeAlpha, 1);
             EXPECT_EQ(v.now.target, (xyz{-10, -4, 70}));
             EXPECT_EQ(v.now.skybox, "sky12Skybox");
             EXPECT_EQ(v.now.shown(), (names{"groundTerrain", "mamoth1", "bbBoom1", "bbBoom2", "bbBoom3", "bbBoom4",
                                            "croatoan1", "croatoan2", "croatoan3", "fadePlane", "tank1", "tank2"}));
             for (const char* c : {"croatoan1", "croatoan2", "croatoan3"}) EXPECT_EQ(v.now[c].size, 0.5f) << c;
             EXPECT_EQ(v.now["croatoan1"].position, (xyz{-10, -4, 70}));
             EXPECT_EQ(v.now["croatoan2"].position, (xyz{10, -4, 74}));
             EXPECT_EQ(v.now["croatoan2"].rotation, (xyz{0, 0, 0}));
             EXPECT_EQ(v.now["croatoan3"].position, (xyz{40, 0, 130}));
             EXPECT_EQ(v.now["croatoan3"].rotation, (xyz{0, 42, 0}));
             EXPECT_EQ(v.now["mamoth1"].position, (xyz{-20, -5, 140}));
             EXPECT_EQ(v.now["mamoth1"].rotation, (xyz{0, 180, 0}));
             EXPECT_EQ(v.now["tank1"].position, (xyz{-24, -5, 130}));
             EXPECT_EQ(v.now["tank1"].rotation, (xyz{0, 190, 0}));
             EXPECT_EQ(v.now["tank2"].position, (xyz{38, -5, 120}));
             EXPECT_EQ(v.now["tank2"].rotation, (xyz{0, 90, 0}));
             EXPECT_EQ(v.now["bbBoom4"].position, (xyz{0, 0, 100}));
             EXPECT_EQ(v.now["bbBoom1"].size, 0.1f);
             EXPECT_EQ(calls("sndLanding").back(), (soundCall{33, "stop", "sndLanding"}));
             EXPECT_EQ(calls("sndGunfire"), (std::vector<soundCall>{{33, "start", "sndGunfire"}}));
             EXPECT_EQ(calls("sndAlraam2"), (std::vector<soundCall>{{33, "start", "sndAlraam2"}}));
         }},
        {35, "the pan: croatoans 1 and 2, tank1 and the mamoth hold their last pose",
         [](const stepView& v) {
             const names held{"croatoan1", "croatoan2", "tank1", "mamoth1"};
             // The held objects must not change on the step at 35, while croatoan3 and tank2 must.
             EXPECT_TRUE(partsIn(v.all, held) == partsIn(v.before, held));
             for (const char* moving : {"croatoan3", "tank2"})
                 EXPECT_FALSE(partsIn(v.all, {moving}) == partsIn(v.before, {moving})) << moving;
             EXPECT_EQ(v.now.eye, (xyz{0, 3, 120}));
             EXPECT_EQ(v.now["fadePlane"].position, (xyz{0, 3, 120.2f}));
             expectNear(v.now.target, {-10, -4, 70}, 1e-4f, "target");
         }},
        {35.5f, "in the pan only croatoan3 and tank2 keep moving",
         [](const stepView& v) {
             const names held{"croatoan1", "croatoan2", "tank1", "mamoth1"};
             // Compared with the 35 row, so the held objects have not moved anywhere in between.
             EXPECT_TRUE(partsIn(v.all, held) == partsIn(v.at(35), held));
             for (const char* moving : {"croatoan3", "tank2"})
                 EXPECT_FALSE(partsIn(v.all, {moving}) == partsIn(v.at(35), {moving})) << moving;
             EXPECT_GT(v.now.target[0], -10);
             EXPECT_LT(v.now.target[0], 100);
         }},
        {36, "the duel: croatoan2 jumps to the spark cube",
         [](const stepView& v) {
             // Before the step at 36, croatoan2 is still at the place it had at 33.
             EXPECT_EQ(v.before.objects.at(named("croatoan2")).position, (xyz{10, -4, 74}));
             EXPECT_EQ(v.now["croatoan2"].position, (xyz{-24, -3.5f, 126.5f}));
             EXPECT_EQ(v.now["croatoan2"].rotation, (xyz{0, 90, 0}));
             EXPECT_TRUE(v.now["croatoan1"].hidden);
             EXPECT_FALSE(v.now["sparkCube"].hidden);
             EXPECT_EQ(v.now["sparkCube"].position, (xyz{-24, -5, 128.5f}));
             EXPECT_NEAR(v.now["sparkCube"].rotation[0], 359, 1e-3);
             // Offsets in the order of sparks, relative to the sparkCube, their parent.
             const xyz offsets[] = {{0, -5, 0}, {0, 5, 0}, {0, 0, 5}, {0, 0, -5}};
             for (size_t i = 0; i < sparks.size(); ++i) {
                 const objectState& s = v.now[sparks[i]];
                 EXPECT_FALSE(s.hidden) << sparks[i];
                 EXPECT_EQ(s.parent, named("sparkCube")) << sparks[i];
                 EXPECT_EQ(s.size, 15) << sparks[i];
                 EXPECT_EQ(s.rotation, (xyz{0, 90, 0})) << sparks[i];
                 EXPECT_EQ(s.position, offsets[i]) << sparks[i];
             }
             EXPECT_EQ(v.now["fadePlane"].position, (xyz{0, 3, 120.2f}));
             EXPECT_EQ(v.now.fadeAlpha, 0);
             expectNear(v.now.target, {100, -4, 150}, 1e-3f, "target");
             // The turrets start to swing.
             const vectr& turret = show::mamoth1->turret->rotation;
             expectNear({turret.x, turret.y, turret.z}, {0, 90, 0}, 1e-3f, "mamoth turret");
             EXPECT_EQ(calls("sndPlanetfall").back(), (soundCall{36, "stop", "sndPlanetfall"}));
         }},
        {37.5f, "the camera is back on the duel",
         [](const stepView& v) {
             expectNear(v.now.target, {-20, -4, 135}, 1e-3f, "target");
             EXPECT_GT(v.now["bbBoom2"].size, 0.1f);
             EXPECT_LT(v.now["bbBoom2"].size, 5);
             EXPECT_EQ(v.now.fadeAlpha, 0);
         }},
        {38.9833333f, "the last step before 39 is almost black",
         [](const stepView& v) { EXPECT_GT(v.now.fadeAlpha, 0.99f); }},
    };
    return table;
}

// For each row, the schedule's steps after the last one taken and before the row's time are run,
// the state is captured, and then one step is taken at the row's time exactly. A schedule step
// equal to the row's time is skipped, and the next row skips everything up to that step. For
// example, between the rows at 20.0166667 and 24.5, every schedule step strictly between the two
// is run.
void runEdgeTable(const std::vector<float>& schedule) {
    driver().startRun();
    std::map<float, fullState> seen;
    for (const checkpoint& c : edgeTable()) {
        std::vector<float> fill;
        for (float s : schedule)
            if (s > driver().lastStep() && s < c.t) fill.push_back(s);
        driver().run(fill);
        const fullState before = capture();
        driver().stepAt(c.t);
        const stepView v{c.t, driver().snapshot(), capture(), before, &seen};
        SCOPED_TRACE(::testing::Message() << "step at " << c.t << ": " << c.what);
        c.expect(v);
        // Stored only after the row's checks, so at() never sees the current row.
        seen[c.t] = v.all;
    }
}

// The same table must hold at both step rates.
TEST(MiddleScenes, EdgesOfTheWindowsAt60Hz) { runEdgeTable(steps60Hz(0, 39)); }

TEST(MiddleScenes, EdgesOfTheWindowsAtAJittered8Hz) { runEdgeTable(stepsJittered8Hz(0, 39, 7)); }

// ---------------------------------------------------------------------------
// Sound calls from 20 s to just before 39 s, against the cue table: a play
// request starts a sound only when it is not playing, a stop only stops a
// playing one, a rewind always reaches the media layer.

struct cue {
    const char* call;  // "start", "stop" or "seek"
    // Given the step time as a double; a float time is widened before the test, so the float 29.2
    // is above 29.2 and the float 31.8 below 31.8.
    std::function<bool(double)> window;
};

const std::map<std::string, std::vector<cue>>& cueTable() {
    static const std::map<std::string, std::vector<cue>> table = {
        {"sndAssemblefleet",
         {{"start", [](double t) { return t >= 20.00001 && t <= 21.00001; }},
          {"stop", [](double t) { return t >= 24.5 && t <= 25.5; }}}},
        {"sndNostop",
         {{"start", [](double t) { return t >= 25.5 && t <= 28; }},
          {"stop", [](double t) { return t >= 28.01 && t <= 29.4999; }}}},
        {"sndAlraam1",
         {{"start", [](double t) { return t >= 27.5 && t <= 29.2; }},
          {"stop", [](double t) { return t >= 29.2 && t <= 29.4999; }},
          {"seek", [](double t) { return t > 31.8 && t < 33; }},
          {"start", [](double t) { return t >= 36.8 && t < 39; }}}},
        {"sndAlraam2", {{"start", [](double t) { return t >= 33 && t < 39; }}}},
        {"sndPlanetfall",
         {{"start", [](double t) { return t > 29.5 && t < 31.8; }},
          {"stop", [](double t) { return t >= 36 && t < 39; }}}},
        {"sndLanding",
         {{"start", [](double t) { return t > 29.5 && t < 31.8; }},
          {"stop", [](double t) { return t >= 33 && t < 39; }}}},
        {"sndGunfire", {{"start", [](double t) { return t >= 33 && t < 39; }}}},
        {"sndDragontir2", {{"start", [](double t) { return t >= 34.2 && t < 39; }}}},
        {"sndDragontir1", {{"start", [](double t) { return t >= 35.1 && t < 39; }}}},
    };
    return table;
}

// Replays the media rules over the steps: at each step every cue whose window holds is tried in
// list order; a seek is always recorded, a start only when the sound is not playing, a stop only
// when it is. One playing flag per sound spans all its cues, so sndAlraam1 starts at 27.5, stops
// at 29.2 and can start again from 36.8. At 60 Hz the fleet sound starts on the step at about
// 20.0167, since 20 lies below 20.00001, and stops on the first step from 24.5.
std::vector<soundCall> expectedCalls(const std::string& name, const std::vector<float>& steps) {
    std::vector<soundCall> out;
    bool playing = false;
    for (float t : steps)
        for (const cue& c : cueTable().at(name)) {
            if (!c.window(double(t))) continue;
            const std::string call = c.call;
            if (call == "seek")
                out.push_back({t, "seek", name, 0});
            else if (call == "start" && !playing)
                out.push_back({t, "start", name}), playing = true;
            else if (call == "stop" && playing)
                out.push_back({t, "stop", name}), playing = false;
        }
    return out;
}

void expectCueTable(const std::vector<float>& schedule) {
    std::vector<float> before, during;
    // Steps before 20 s run first, then their calls are forgotten, so only calls from 20 s on are
    // compared.
    for (float t : schedule) (t < 20 ? before : during).push_back(t);
    driver().startRun();
    driver().run(before);
    driver().forgetSoundCalls();
    driver().run(during);

    for (const auto& [name, cues] : cueTable()) {
        EXPECT_EQ(calls(name), expectedCalls(name, during)) << name;
        // Each sound in the table must be called at least once, so a window that no step falls in
        // fails here.
        EXPECT_FALSE(calls(name).empty()) << name;
    }
    // Any call for a sound missing from the table fails.
    for (const soundCall& c : driver().soundCalls())
        EXPECT_EQ(cueTable().count(c.sound), 1u) << "unexpected call: " << c;
}

// Ends at 38.99 so the last step stays before 39.
TEST(MiddleScenes, SoundCallsAt60Hz) { expectCueTable(steps60Hz(0, 38.99f)); }

TEST(MiddleScenes, SoundCallsAtAJittered8Hz) {
    // Three seeds give three different jittered step times over the same windows.
    for (unsigned seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(::testing::Message() << "seed " << seed);
        expectCueTable(stepsJittered8Hz(0, 38.99f, seed));
    }
}

// ---------------------------------------------------------------------------
// Real frames of the show's renderer, read back from the back buffer.

struct picture {
    std::vector<unsigned char> rgba = readBackRect(0, 0, 720, 576);  // rows bottom first

    // (x, y) from the top-left corner, as the saved PNG shows it.
    const unsigned char* at(int x, int y) const { return &rgba[(size_t(575 - y) * 720 + size_t(x)) * 4]; }

    // Pixels in [x0, x1) x [y0, y1) that pass the test: how many, what
    // share of the region, and where their centre lies.
    struct region {
        int count = 0;
        double share = 0, meanX = 0, meanY = 0;
    };
    // The region is half-open; share divides by its area, and the means stay 0 when nothing
    // passes.
    region count(int x0, int y0, int x1, int y1, const std::function<bool(int, int, int)>& test) const {
        region r;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const unsigned char* p = at(x, y);
                if (test(p[0], p[1], p[2])) {
                    ++r.count;
                    r.meanX += x;
                    r.meanY += y;
                }
            }
        r.share = double(r.count) / double((x1 - x0) * (y1 - y0));
        if (r.count) {
            r.meanX /= r.count;
            r.meanY /= r.count;
        }
        return r;
    }
    region whole(const std::function<bool(int, int, int)>& test) const { return count(0, 0, 720, 576, test); }
};

class MiddleFrames : public ::testing::Test {
protected:
    void SetUp() override {
        driver();
        windowWidth = 720;
        windowHeight = 576;
        glViewport(0, 0, 720, 576);
        // Each frame test starts its own run from the beginning.
        driver().startRun();
    }
    // The frame of the step at t, saved for looking at.
    picture frameAt(float t, const std::string& file) {
        driver().runUntil(t);
        drawFrame();
        EXPECT_TRUE(saveBackBufferPng(file));
        // picture reads the back buffer when it is built, so it must come after drawFrame.
        return picture();
    }
};

// For example, (255, 140, 40) is fiery: green lies between 60 and r - 50 and blue is below 120.
bool fiery(int r, int g, int b) { return r > 200 && g > 60 && g < r - 50 && b < 120; }
bool dim(int r, int g, int b) { return r + g + b < 200; }
bool pale(int r, int g, int b) { return r > 110 && g > 110 && b > 130 && b >= r - 10; }
// Blue above red at middle brightness: a sum above 240 and below 660.
bool cloudy(int r, int g, int b) { return b > r && r + g + b > 240 && r + g + b < 660; }
// The terrain's reddish brown, not the gold of the croship's balls.
bool brown(int r, int g, int b) {
    // For example, (150, 100, 70) passes: r - g = 50 and g - b = 30.
    return r > 90 && r < 190 && r - g > 35 && r - g < 70 && g - b > 12 && g - b < 48;
}
bool white(int r, int g, int b) { return r > 230 && g > 230 && b > 230; }

TEST_F(MiddleFrames, FleetAssemblyAt21_8) {
    picture p = frameAt(21.8f, "middle_21.8.png");
    // The bow sphere of brellikship1, close to the eye, fills the bottom
    // centre; the starry space sky shows in the top corners.
    picture::region bow = p.count(300, 460, 420, 576, pale);
    EXPECT_GT(bow.share, 0.9);
    EXPECT_GT(p.count(0, 0, 180, 90, dim).share, 0.8);
    EXPECT_GT(p.count(540, 0, 720, 90, dim).share, 0.8);
}

TEST_F(MiddleFrames, HawkAttackExplosionAt28_3MovesRight) {
    // Frames are taken in time order within one run, so 28.1 is drawn before 28.3.
    picture early = frameAt(28.1f, "middle_28.1.png");
    picture p = frameAt(28.3f, "middle_28.3.png");
    picture::region now = p.whole(fiery);
    EXPECT_GT(now.count, 3000);
    EXPECT_LT(now.meanX, 340);
    EXPECT_GT(now.meanX, 200);
    // The fire's centre must move more than 20 pixels right between 28.1 and 28.3 and end between
    // x = 200 and 340.
    EXPECT_GT(now.meanX, early.whole(fiery).meanX + 20);
}

TEST_F(MiddleFrames, LandingAt31UnderTheSky12Box) {
    picture p = frameAt(31, "middle_31.png");
    // The sky12 clouds above the horizon, the brown ground below, and the
    // big ship, neither sky nor ground, in the upper centre.
    EXPECT_GT(p.count(0, 0, 720, 30, cloudy).share, 0.8);
    EXPECT_GT(p.count(0, 440, 720, 576, brown).share, 0.6);
    // Ship pixels are those that are neither ground, sky nor dark.
    const auto ship = [](int r, int g, int b) { return !brown(r, g, b) && !cloudy(r, g, b) && !dim(r, g, b); };
    EXPECT_GT(p.count(180, 110, 540, 300, ship).share, 0.7);
    EXPECT_LT(p.count(0, 440, 180, 576, ship).share, 0.2);
}

TEST_F(MiddleFrames, GroundBurstAt37_5WithTheCreditLine) {
    picture p = frameAt(37.5f, "middle_37.5.png");
    // The burst stands on the horizon above the centre, the only fire there.
    EXPECT_GT(p.count(300, 100, 480, 240, fiery).count, 150);
    // Not a single fiery pixel is allowed in the top 100 rows.
    EXPECT_EQ(p.count(0, 0, 720, 100, fiery).count, 0);
    // The credit line, white text along the bottom edge, and nowhere else.
    EXPECT_GT(p.count(0, 556, 720, 576, white).count, 300);
    EXPECT_LT(p.count(0, 0, 720, 540, white).count, 50);
}

}  // namespace
