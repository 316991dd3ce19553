// The last twenty-one seconds of the show: the space chase, the shark, the
// dalekships and the dalek finale, stepped by the timeline at fixed show
// times, then the real program's frames of them and of its end.
#include "support/glwindow.h"
#include "support/program.h"
#include "support/screenshot.h"
#include "support/showdriver.h"
#include "support/showlog.h"

#include "engine/clock.h"
#include "engine/frame.h"
#include "engine/object3D.h"
#include "engine/shell.h"
#include "models/croship.h"
#include "models/dalek.h"
#include "models/dhead.h"
#include "models/hawk.h"
#include "shapes/plane.h"
#include "show/scene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <sys/wait.h>
#include <set>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using names = std::vector<std::string>;

float below(float t) { return std::nextafter(t, -1.0f); }
// The largest float whose double value is at most the decimal bound.
float atOrBelow(double bound) {
    float f = float(bound);
    return double(f) > bound ? below(f) : f;
}

// E of the scene tables at the show time of the last step.
float E(float s, float r, float c, float a, float b) { return easeOverTime(s, r, c, a, b); }


// What the frame would draw, by name (a model counts as shown unless every
// mesh under it is hidden).
names shown(const showSnapshot& s) {
    names n = s.shown();
    std::sort(n.begin(), n.end());
    return n;
}

names sorted(names n) {
    std::sort(n.begin(), n.end());
    return n;
}

names lasers(int from, int to) {
    names n;
    for (int i = from; i <= to; ++i) n.push_back("laser" + std::to_string(i));
    return n;
}

names operator+(names a, const names& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

void expectNear(const xyz& actual, const xyz& expected, const std::string& what, float tolerance = 1e-4f) {
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(actual[i], expected[i], tolerance) << what << " [" << i << "]";
}

// Every field of the two snapshots that differs, by name.
names differences(const showSnapshot& a, const showSnapshot& b) {
    names d;
    for (const auto& [n, x] : a.objects) {
        const objectState& y = b.objects.at(n);
        if (x.hidden != y.hidden || x.position != y.position || x.rotation != y.rotation || x.size != y.size ||
            x.colour != y.colour || x.translucent != y.translucent || x.parent != y.parent)
            d.push_back(n);
    }
    if (a.eye != b.eye) d.push_back("eye");
    if (a.target != b.target) d.push_back("target");
    if (a.skybox != b.skybox) d.push_back("sky box");
    if (a.light0Position != b.light0Position) d.push_back("light0");
    return d;
}

const names chaseCast = {"brellikship1", "hawk2", "croship1", "hawk5", "hawk4"};

struct checkpoint {
    const char* what;
    float time;  // the run goes on at 60 Hz to this step
    std::function<void(const showSnapshot&)> expect;
};

// One run from 0 s at 60 Hz, looked at on its way at the edges of the scenes.
TEST(SpaceChaseToFinale, StateAtTheEdgesOfTheScenes) {
    showDriver& show = showDriver::get();
    const std::vector<checkpoint> checkpoints = {
        {"39 s: space again, black in front of the eye", 39,
         [](const showSnapshot& s) {
             EXPECT_EQ(shown(s), sorted(chaseCast + names{"bbCroshot", "fadePlane"}));
             EXPECT_EQ(s.skybox, "spaceSkybox");
             EXPECT_EQ(s.eye, (xyz{3, 8, -30}));
             EXPECT_EQ(s["fadePlane"].position, (xyz{0, 0, -28}));
             EXPECT_EQ(s.fadeAlpha, 1);
             EXPECT_FALSE(s["fadePlane"].translucent);
             EXPECT_EQ(s["hawk2"].position, (xyz{0, 0, 0}));
             EXPECT_EQ(s.target, s["hawk2"].position);
             EXPECT_EQ(s["hawk5"].position, (xyz{5, 0, 1.5f}));
             EXPECT_EQ(s["hawk4"].position, (xyz{-5, 0, E(38.3f, 1, 3.7f, 0, -50)}));
             EXPECT_LT(s["hawk4"].position[2], -2) << "hawk4 set off at 38.3 s";
             for (const char* h : {"hawk2", "hawk4", "hawk5"}) EXPECT_EQ(s[h].rotation, (xyz{0, 90, 0})) << h;
             EXPECT_EQ(s["croship1"].position, (xyz{0, 0, -100}));
             EXPECT_EQ(s["croship1"].size, 5) << "the landing's size";
             EXPECT_EQ(s["brellikship1"].position, (xyz{3, -4, 10}));
             EXPECT_EQ(s["brellikship1"].rotation, (xyz{0, -90, 0}));
             EXPECT_EQ(s["bbCroshot"].position, (xyz{-4.5f, 0, -90}));
             for (const char* b : {"bbExpl1", "bbExpl2", "bbExpl3"}) EXPECT_EQ(s[b].size, 0.01f) << b;
             EXPECT_EQ(s["bbExpl1"].position, (xyz{-4, 0, 4}));
             EXPECT_EQ(s["bbExpl2"].position, (xyz{-4, 0, 5}));
             EXPECT_EQ(s["bbExpl3"].position, (xyz{-3.5f, 0, 0}));
         }},
        {"40 s: all six bolts out, each at its hawk until it starts", 40,
         [](const showSnapshot& s) {
             EXPECT_EQ(shown(s), sorted(chaseCast + lasers(1, 6) + names{"bbCroshot", "fadePlane"}));
             EXPECT_EQ(s.fadeAlpha, 0);
             const float z2 = s["hawk2"].position[2], z5 = s["hawk5"].position[2];
             EXPECT_LT(z2, 0);
             const std::vector<std::pair<const char*, xyz>> bolts = {
                 {"laser1", {0.1f, 0, z2}}, {"laser2", {-0.1f, 0, z2}}, {"laser3", {5.1f, 0, z5}},
                 {"laser4", {4.9f, 0, z5}}, {"laser5", {0.1f, 0, z2}},  {"laser6", {-0.1f, 0, z2}}};
             for (const auto& [name, at] : bolts) {
                 EXPECT_EQ(s[name].position, at) << name;
                 EXPECT_EQ(s[name].rotation, (xyz{90, 0, 90})) << name;
             }
         }},
        {"40.6 s: the first pair well on its way, the others leaving", 40.6f,
         [](const showSnapshot& s) {
             const float z2 = s["hawk2"].position[2], z5 = s["hawk5"].position[2];
             EXPECT_EQ(s["laser1"].position[2], E(40, 0.01f, 2, z2, -150));
             EXPECT_LT(s["laser1"].position[2], z2 - 20);
             EXPECT_EQ(s["laser3"].position[2], E(40.5f, 0.01f, 2, z5, -150));
             EXPECT_LT(s["laser3"].position[2], z5);
             EXPECT_EQ(s["laser5"].position[2], z2) << "starts at 40.7 s";
             expectNear(s.target, s["hawk2"].position, "target");
         }},
        {"the step before 41.7 s: the croshot waiting, the explosions tiny", below(41.7f),
         [](const showSnapshot& s) {
             EXPECT_FALSE(s["bbCroshot"].hidden);
             EXPECT_EQ(s["bbCroshot"].position, (xyz{-4.5f, 0, -32}));
             for (const char* b : {"bbExpl1", "bbExpl2", "bbExpl3"}) {
                 EXPECT_TRUE(s[b].hidden) << b;
                 EXPECT_EQ(s[b].size, 0.01f) << b;
             }
         }},
        {"41.7 s as a float: the croshot gone, three explosions at size 1", 41.7f,
         [](const showSnapshot& s) {
             ASSERT_GT(double(41.7f), 41.7);
             EXPECT_EQ(shown(s),
                       sorted(chaseCast + lasers(1, 6) + names{"bbExpl1", "bbExpl2", "bbExpl3", "fadePlane"}));
             for (const char* b : {"bbExpl1", "bbExpl2", "bbExpl3"}) {
                 EXPECT_EQ(s[b].size, 1) << b;
                 EXPECT_EQ(s[b].rotation, (xyz{0, 0, 0})) << b;
             }
             EXPECT_EQ(s["hawk4"].rotation, (xyz{0, 90, 0}));
             EXPECT_EQ(s["fadePlane"].position, (xyz{0, 0, -32}));
         }},
        {"43.5 s: hawk4 rolled over, the explosions grown and turned, fading out", 43.5f,
         [](const showSnapshot& s) {
             EXPECT_EQ(s["hawk4"].rotation, (xyz{E(42, 0.3f, 2, 0, -90), 90, 0}));
             EXPECT_LT(s["hawk4"].rotation[0], -45);
             for (const char* b : {"bbExpl1", "bbExpl2", "bbExpl3"}) EXPECT_EQ(s[b].size, 5) << b;
             EXPECT_EQ(s["bbExpl1"].rotation[2], s["bbExpl3"].rotation[2]);
             EXPECT_EQ(s["bbExpl2"].rotation[2], -s["bbExpl1"].rotation[2]);
             EXPECT_GT(s["bbExpl2"].rotation[2], 45);
             EXPECT_GT(s.fadeAlpha, 0.3f);
             EXPECT_LT(s.fadeAlpha, 0.7f);
         }},
        {"the first shark step, just above 44.01 s", std::nextafter(atOrBelow(44.01), 100.0f),
         [](const showSnapshot& s) {
             EXPECT_EQ(shown(s), sorted(lasers(1, 12) + names{"shark1", "bbZoom1", "bbZoom2", "fadePlane"}));
             EXPECT_EQ(s["fadePlane"].position, (xyz{0, 0, -32})) << "where the chase left it";
             EXPECT_GT(s.fadeAlpha, 0.99f);
             EXPECT_EQ(s.eye, (xyz{3, 8, -30}));
             EXPECT_EQ(s.target, s["shark1"].position);
             EXPECT_NEAR(s["shark1"].position[2], -100, 0.01f);
             EXPECT_EQ(s["shark1"].rotation, (xyz{0, 90, 0}));
             EXPECT_EQ(s["bbZoom2"].size, 0.5f);
             // Every bolt waits at the shark until its start time.
             for (int i = 1; i <= 12; ++i) {
                 const std::string bolt = "laser" + std::to_string(i);
                 EXPECT_EQ(s[bolt].position, (xyz{i % 2 ? -5.5f : -4.5f, 0, s["shark1"].position[2]})) << bolt;
             }
         }},
        {"48 s: the shark nearer, its pairs of bolts leaving one by one", 48,
         [](const showSnapshot& s) {
             const float zs = s["shark1"].position[2];
             EXPECT_EQ(s["shark1"].position, (xyz{-5, 0, E(44, 0.3f, 8, -100, 0)}));
             EXPECT_EQ(s["bbZoom1"].position, (xyz{-5, 0, zs - 3}));
             EXPECT_NEAR(s["bbZoom2"].position[2], zs - 2, 1e-4f);
             const float starts[12] = {45, 45, 45.5f, 45.5f, 46, 46, 46.5f, 46.5f, 47, 47, 47.5f, 47.5f};
             for (int i = 0; i < 12; ++i) {
                 const std::string bolt = "laser" + std::to_string(i + 1);
                 EXPECT_EQ(s[bolt].position[2], E(starts[i], 0.01f, 2, zs, 150)) << bolt;
                 EXPECT_GT(s[bolt].position[2], zs + 1) << bolt << " has left";
             }
             EXPECT_EQ(s["laser1"].position[2], 150);
             EXPECT_LT(s["laser12"].position[2], 150);
             EXPECT_EQ(s.fadeAlpha, 0);
         }},
        {"51 s: the view jumps close to the origin, opaque black", 51,
         [](const showSnapshot& s) {
             EXPECT_EQ(shown(s),
                       sorted(lasers(1, 12) + names{"bbZoom2", "dalekship1", "dalekship2", "dalekship3", "fadePlane"}));
             EXPECT_EQ(s.eye, (xyz{0, 0, -5.5f}));
             EXPECT_EQ(s.target, (xyz{0, 0, 0}));
             EXPECT_EQ(s["fadePlane"].position, (xyz{0, 0, -5}));
             EXPECT_EQ(s.fadeAlpha, 1) << "F+(51) stands over F-(50)";
             EXPECT_FALSE(s["fadePlane"].translucent);
             EXPECT_NEAR(s["dalekship1"].position[2], 52.5f, 1e-4f);
             for (int i = 1; i <= 12; ++i) EXPECT_EQ(s["laser" + std::to_string(i)].position[2], 150);
         }},
        {"52 s: three saucers coming in, the middle one ahead", 52,
         [](const showSnapshot& s) {
             EXPECT_EQ(s.fadeAlpha, 0);
             EXPECT_EQ(s["dalekship1"].position, (xyz{0, 0, E(50, 0.5f, 2.5f, 70, 0)}));
             EXPECT_EQ(s["dalekship2"].position, (xyz{4, -1, E(50, 0.5f, 2.5f, 80, 3)}));
             EXPECT_EQ(s["dalekship3"].position, (xyz{-4, -1, E(50, 0.5f, 2.5f, 80, 3)}));
             for (const char* d : {"dalekship1", "dalekship2", "dalekship3"})
                 EXPECT_EQ(s[d].rotation, (xyz{0, 90, 0})) << d;
         }},
        {"the last step before 53.5 s: black, the saucers arrived, light0 still in place", below(53.5f),
         [](const showSnapshot& s) {
             EXPECT_GT(s.fadeAlpha, 0.99f);
             expectNear(s["dalekship1"].position, {0, 0, 0}, "dalekship1", 1e-3f);
             expectNear(s["dalekship2"].position, {4, -1, 3}, "dalekship2", 1e-3f);
             EXPECT_EQ(s.light0Position, (xyz{10, 10, 20}));
         }},
        {"53.5 s: the robots behind the black plane, the light moved", 53.5f,
         [](const showSnapshot& s) {
             EXPECT_EQ(shown(s), sorted(lasers(1, 12) + names{"bbZoom2", "dalek1", "dalek2", "dalek3",
                                                                      "rockyWall", "rockyFloor", "fadePlane"}));
             EXPECT_EQ(s.fadeAlpha, 1);
             EXPECT_FALSE(s["fadePlane"].translucent);
             EXPECT_EQ(s["fadePlane"].position, (xyz{0, 0, -5}));
             EXPECT_EQ(s.light0Position, (xyz{30, 10, -25}));
             EXPECT_TRUE(s.light0Enabled);
             EXPECT_EQ(s["dalek1"].position, (xyz{3, -1, 4}));
             EXPECT_EQ(s["dalek2"].position, (xyz{0, -1, 3}));
             EXPECT_EQ(s["dalek3"].position, (xyz{-3, -1, 4}));
             for (const char* d : {"dalek1", "dalek2", "dalek3"}) EXPECT_EQ(s[d].rotation, (xyz{0, 90, 0})) << d;
             EXPECT_EQ(s["rockyWall"].position, (xyz{0, 0, 6}));
             EXPECT_EQ(s["rockyWall"].size, 10);
             EXPECT_EQ(s["rockyFloor"].position, (xyz{0, -2.21f, 0}));
             EXPECT_EQ(s["rockyFloor"].rotation, (xyz{90, 0, 0}));
             EXPECT_EQ(s["rockyFloor"].size, 10);
             EXPECT_EQ(s.eye, (xyz{0, 0, -5.5f}));
             EXPECT_EQ(s["bbZoom2"].position, (xyz{-5, 0, -2})) << "at rest, out of the view";
         }},
        {"the step after 53.5 s: the black begins to clear", 53.5f + 1.0f / 60,
         [](const showSnapshot& s) {
             EXPECT_LT(s.fadeAlpha, 1);
             EXPECT_TRUE(s["fadePlane"].translucent);
         }},
        {"54.5 s: clear", 54.5f, [](const showSnapshot& s) { EXPECT_EQ(s.fadeAlpha, 0); }},
        {"59 s: the fade-out starts", 59,
         [](const showSnapshot& s) {
             EXPECT_EQ(s.fadeAlpha, 0);
             EXPECT_FALSE(s["dalek2"].hidden);
         }},
        {"59.5 s: half way to black", 59.5f,
         [](const showSnapshot& s) {
             EXPECT_GT(s.fadeAlpha, 0.3f);
             EXPECT_LT(s.fadeAlpha, 0.7f);
         }},
        {"60 s: opaque, the robots and planes hidden, the show over", 60,
         [](const showSnapshot& s) {
             EXPECT_EQ(s.fadeAlpha, 1);
             EXPECT_FALSE(s["fadePlane"].translucent);
             EXPECT_EQ(s.state, showFinished);
             // What the frame after the end still draws: the plane, and
             // out of the view behind it one flare and the twelve bolts.
             EXPECT_EQ(shown(s), sorted(lasers(1, 12) + names{"bbZoom2", "fadePlane"}));
             EXPECT_EQ(s.light0Position, (xyz{30, 10, -25}));
         }},
    };
    show.startRun();
    for (const checkpoint& c : checkpoints) {
        SCOPED_TRACE(c.what);
        show.runUntil(c.time);
        c.expect(show.snapshot());
    }
    show.startRun();
    EXPECT_EQ(show.snapshot().light0Position, (xyz{10, 10, 20})) << "resetShow puts light0 back";
    show.stepAt(0);
    EXPECT_EQ(show.snapshot().light0Position, (xyz{10, 10, 20}));
}

// Steps whose show time falls in no window change nothing; from 46 s the
// shark scene no longer hides the chase or fades in.
TEST(SpaceChaseToFinale, GapAt44AndTheEndOfTheSharkSceneLines) {
    showDriver& show = showDriver::get();
    show.startRun();
    show.runUntil(below(44));
    const showSnapshot lastChase = show.snapshot();
    for (float t : {44.0f, 44.005f, atOrBelow(44.01)}) {
        SCOPED_TRACE(t);
        ASSERT_LT(double(t), 44.01);
        show.stepAt(t);
        EXPECT_EQ(differences(lastChase, show.snapshot()), names{});
        EXPECT_EQ(show.snapshot().fadeAlpha, lastChase.fadeAlpha);
    }

    struct edge {
        float time;
        bool hidesTheChase;
    };
    for (const edge& e : {edge{below(46), true}, edge{46, false}, edge{49.9f, false}}) {
        SCOPED_TRACE(e.time);
        show.runUntil(below(46) - 0.1f);
        show::hawk2->show();
        show::croship1->show();
        show::fadePlane->setColour(0, 0, 0, 0.5f);
        show.stepAt(e.time);
        EXPECT_EQ(show.snapshot()["hawk2"].hidden, e.hidesTheChase);
        EXPECT_EQ(show.snapshot()["croship1"].hidden, e.hidesTheChase);
        EXPECT_EQ(show.snapshot().fadeAlpha, e.hidesTheChase ? 0 : 0.5f);
    }
}

// The pose of a robot: the turns and places of its moving parts.
std::vector<xyz> pose(const dalek* d) {
    std::vector<xyz> p;
    for (const object3D* o : {static_cast<const object3D*>(d->plungerPivot), static_cast<const object3D*>(d->gunPivot),
                              static_cast<const object3D*>(d->head), static_cast<const object3D*>(d->head->eye)}) {
        p.push_back({o->rotation.x, o->rotation.y, o->rotation.z});
        p.push_back({o->position.x, o->position.y, o->position.z});
    }
    return p;
}

TEST(SpaceChaseToFinale, EachRobotMovesWithItsOwnPhase) {
    showDriver& show = showDriver::get();
    for (float t : {53.5f, 56.0f, 57.3f, 59.6f}) {
        SCOPED_TRACE(t);
        show.startRun();
        show.stepAt(t);
        const std::vector<xyz> first = pose(show::dalek1), second = pose(show::dalek2), third = pose(show::dalek3);
        EXPECT_NE(first, third);
        EXPECT_NE(first, second);
        show::dalek1->animate(t + 70);
        EXPECT_EQ(pose(show::dalek1), third) << "dalek3 shows dalek1's pose seventy seconds later";
        show::dalek1->animate(1.5f * t);
        EXPECT_EQ(pose(show::dalek1), second) << "dalek2 moves one and a half times as fast";
    }
}

// The frame drawn after the step that ends the show: only the opaque fade
// plane is seen. The sky box (6), the plane (2), bbZoom2 (1) and the twelve
// bolts (18 faces each) behind it are drawn and counted: 225.
TEST(SpaceChaseToFinale, FrameAfterTheEndIsThePlaneAlone) {
    showDriver& show = showDriver::get();
    show.startRun();
    show.runUntil(60);
    ASSERT_EQ(showState, showFinished);
    ensureGlWindow();
    windowWidth = 720;
    windowHeight = 576;
    glViewport(0, 0, 720, 576);
    frameCount = 0;
    showHud = true;
    drawFrame();
    showHud = false;
    EXPECT_EQ(polygonCount, 225);

    // Rows of the back buffer; with `text`, only where it is near white.
    auto readRows = [](int y, int h, bool text) {
        std::vector<unsigned char> px(size_t(720) * h * 3);
        glReadBuffer(GL_BACK);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, y, 720, h, GL_RGB, GL_UNSIGNED_BYTE, px.data());
        if (text)
            for (unsigned char& c : px) c = c > 200;
        return px;
    };
    const std::vector<unsigned char> picture = readRows(40, 576 - 40, false);
    EXPECT_LT(*std::max_element(picture.begin(), picture.end()), 8) << "something shows past the fade plane";
    const std::vector<unsigned char> text = readRows(0, 40, true);

    // The same screen text drawn alone.
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    drawScreenText("Frame: 0, Polygons: 225, Time: 60.0", 10, 20);
    drawSwapRate();
    EXPECT_TRUE(readRows(0, 40, true) == text) << "the heads-up line reads otherwise";
}

// The cue table from 39 s on, as windows of the show time per sound: a
// play starts the sound unless it is playing, a stop stops it if it is, a
// rewind seeks to 0 on every step of its window (after a stop in the same step).
using window = std::function<bool(double)>;
window closedOpen(double a, double b) {
    return [=](double t) { return t >= a && t < b; };
}
window from(double a) {
    return [=](double t) { return t >= a; };
}
window either(window a, window b) {
    return [=](double t) { return a(t) || b(t); };
}

struct cue {
    const char* sound;
    window play = nullptr, stop = nullptr, rewind = nullptr;
};

const std::vector<cue>& cuesFrom39() {
    static const std::vector<cue> cues = {
        {"sndDarktime"},
        {"sndCroatoan"},
        {"sndPlanetafterplanet"},
        {"sndDrawtheline"},
        {"sndAssemblefleet"},
        {"sndNostop"},
        {"sndPlanetfall"},
        {"sndNohope", closedOpen(39, 44), closedOpen(44.01, 46)},
        {"sndZarthreturns", from(44.01)},
        {"sndEvil", from(51), from(60)},
        {"sndFboylas1", either(closedOpen(40, 42), closedOpen(44.9, 50)), either(closedOpen(42, 44), from(51)),
         closedOpen(42, 44)},
        {"sndFboylas2", either(closedOpen(40.4, 42), closedOpen(45.4, 50)), either(closedOpen(42, 44), from(51)),
         closedOpen(42, 44)},
        {"sndFboylas3", either(closedOpen(40.6, 42), closedOpen(45.9, 50)), either(closedOpen(42, 44), from(51)),
         closedOpen(42, 44)},
        {"sndFboylas4", closedOpen(46.4, 50), from(51)},
        {"sndFboylas5", closedOpen(46.9, 50), from(51)},
        {"sndFboylas6", closedOpen(47.4, 50), from(51)},
        {"sndAlraam1", either(closedOpen(41.7, 44), closedOpen(46.3, 50)),
         either(either(closedOpen(39, 41), closedOpen(44.01, 46)), from(51)),
         either(closedOpen(39, 41), closedOpen(44.01, 46))},
        {"sndAlraam2", closedOpen(48, 52.5), either(closedOpen(39, 41), closedOpen(52.5, 53.5)),
         closedOpen(44.01, 46)},
        {"sndDragontir1", nullptr, closedOpen(39, 41)},
        {"sndDragontir2", nullptr, closedOpen(39, 41)},
        {"sndGunfire", nullptr, closedOpen(39, 41)},
        {"sndWarning", closedOpen(42.5, 43.9), closedOpen(44.01, 46)},
        {"sndLanding"},
        {"sndMusic", nullptr, from(60)},
        {"sndAmbience", from(53.5), from(60)},
    };
    return cues;
}

// The calls a cue makes over the steps, from its playing state before them.
std::vector<soundCall> expectedCalls(const cue& c, const std::vector<float>& steps, bool playing) {
    std::vector<soundCall> calls;
    for (float t : steps) {
        if (c.play && c.play(t) && !playing) {
            calls.push_back({t, "start", c.sound});
            playing = true;
        }
        if (c.stop && c.stop(t) && playing) {
            calls.push_back({t, "stop", c.sound});
            playing = false;
        }
        if (c.rewind && c.rewind(t)) calls.push_back({t, "seek", c.sound, 0});
    }
    return calls;
}

// Show times of a schedule up to the step that ends the show.
std::vector<float> untilTheEnd(std::vector<float> times) {
    auto end = std::find_if(times.begin(), times.end(), [](float t) { return t >= 60; });
    times.erase(end + 1, times.end());
    return times;
}

TEST(SpaceChaseToFinale, SoundCuesFrom39sOn) {
    struct schedule {
        const char* name;
        std::vector<float> times;
    };
    const std::vector<schedule> schedules = {{"60 Hz", untilTheEnd(steps60Hz(0, 60.5f))},
                                             {"jittered 8 Hz", untilTheEnd(stepsJittered8Hz(0, 60.5f))},
                                             {"jittered 8 Hz, other seed", untilTheEnd(stepsJittered8Hz(0, 60.5f, 7))}};
    showDriver& show = showDriver::get();
    ASSERT_EQ(cuesFrom39().size(), show.sounds().size());
    for (const schedule& rate : schedules) {
        SCOPED_TRACE(rate.name);
        std::vector<float> before, after;
        for (float t : rate.times) (t < 39 ? before : after).push_back(t);
        show.startRun();
        show.run(before);
        std::set<std::string> playing;
        for (const soundCall& c : show.soundCalls())
            if (c.call == "start") playing.insert(c.sound);
            else if (c.call == "stop") playing.erase(c.sound);
        show.forgetSoundCalls();
        show.run(after);
        for (const cue& c : cuesFrom39())
            EXPECT_EQ(show.soundCalls(c.sound), expectedCalls(c, after, playing.count(c.sound) > 0)) << c.sound;
        // The six bolt sounds of the shark start once each, half a second apart.
        int boltStarts = 0;
        for (const soundCall& c : show.soundCalls())
            boltStarts += c.call == "start" && c.sound.rfind("sndFboylas", 0) == 0 && c.time >= 44.9f;
        EXPECT_EQ(boltStarts, 6);
    }
}

// The real program's frames.


// Pixels of a square of half-size h around c that pass the test.
int count(const image& im, windowPoint c, int h, const std::function<bool(image::pixel)>& test) {
    int n = 0;
    for (int y = std::max(0, c.y - h); y <= std::min(im.height - 1, c.y + h); ++y)
        for (int x = std::max(0, c.x - h); x <= std::min(im.width - 1, c.x + h); ++x) n += test(im.at(x, y));
    return n;
}

int brighterThan(const image& im, windowPoint c, int h, int level) {
    return count(im, c, h, [=](image::pixel p) { return brightness(p) > level; });
}

// Pixels of the whole picture at or below a brightness.
int darkPixels(const image& im, int level) {
    return count(im, {im.width / 2, im.height / 2}, std::max(im.width, im.height),
                 [=](image::pixel p) { return brightness(p) <= level; });
}

// Whether `length` characters of the heads-up line in the screenshot, from
// its character `from`, are those of the back buffer from its character
// `drawnFrom`: its near-white pixels over the rows of that line, clear of the
// swap-rate line below it.
bool headsUpTailMatches(const image& shot, int drawnFrom, int from, int length) {
    const int width = 8 * length, rows = 17;
    std::vector<unsigned char> drawn(size_t(width) * rows * 3);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(11 + 8 * drawnFrom, 18, width, rows, GL_RGB, GL_UNSIGNED_BYTE, drawn.data());
    for (int y = 0; y < rows; ++y)
        for (int x = 0; x < width; ++x) {
            const unsigned char* d = &drawn[(size_t(y) * width + x) * 3];
            const bool white = std::min({d[0], d[1], d[2]}) > 200;
            const image::pixel p = shot.at(11 + 8 * from + x, 575 - 18 - y);
            if (white != (std::min({p.r, p.g, p.b}) > 200)) return false;
        }
    return true;
}

const xyz closeEye{0, 0, -5.5f};
const xyz origin{0, 0, 0};
const windowPoint centre{360, 288};

// The program runs in real time: each shot pauses it ("p") at about its show
// time and is judged at the show time of the frame it paused on; the camera
// print at each pause ("c") is checked against the scene at that time.
// After the end the frame stays black while the program waits, and "a" plays
// the show again.
TEST(FinaleOnScreen, RealProgramFrames) {
    const std::vector<timedShot> shots = {
        {40.4f, 40.2f, 41.6f, "finale_40_6s.png",
         [](const image& im, float) {
             // The eye follows hawk2 from behind and above: the hawk over the
             // centre, the dark starry sky all round.
             EXPECT_GT(brighterThan(im, centre, 12, 40), 60);
             EXPECT_GT(darkPixels(im, 30), im.width * im.height / 2);
         }},
        {47.8f, 47.5f, 48.6f, "finale_48s.png",
         [](const image& im, float) {
             // The shark at the centre, and its blue flares near it.
             EXPECT_GT(brighterThan(im, centre, 10, 40), 60);
             EXPECT_GT(count(im, centre, 80, [](image::pixel p) { return p.b > 100 && p.b > p.r + 30; }), 30);
             EXPECT_GT(darkPixels(im, 30), im.width * im.height / 2);
         }},
        {51.95f, 51.9f, 52.6f, "finale_52s.png",
         [](const image& im, float time) {
             // Three saucers coming at the eye, the middle one ahead at the centre.
             EXPECT_GT(brighterThan(im, centre, 6, 40), 100);
             const float z = easeAt(time, 50, 0.5f, 2.5f, 80, 3);
             for (float x : {4.0f, -4.0f}) {
                 const windowPoint side = project(closeEye, origin, {x, -1, z});
                 EXPECT_GT(brighterThan(im, side, 6, 40), 60) << "saucer at " << side.x << ", " << side.y;
             }
         }},
        {56, 54.6f, 58.9f, "finale_56s.png",
         [](const image& im, float) {
             // Three robots in a row before the rocky wall, over the floor:
             // the wall fills the top of the view and the floor its foot, so
             // no sky shows anywhere.
             for (int x : {55, 360, 665}) {
                 EXPECT_EQ(brighterThan(im, {x, 55}, 50, 60), 101 * 101) << "the wall at " << x;
                 EXPECT_EQ(brighterThan(im, {x, 510}, 12, 40), 25 * 25) << "the floor at " << x;
             }
             for (xyz d : {xyz{3, -0.3f, 4}, xyz{0, -0.3f, 3}, xyz{-3, -0.3f, 4}}) {
                 const windowPoint w = project(closeEye, origin, d);
                 EXPECT_GT(brighterThan(im, w, 20, 100), 300) << "robot at " << w.x << ", " << w.y;
             }
         }},
    };

    PrivateDisplay display;
    ASSERT_FALSE(display.name.empty()) << "no virtual X server";
    setenv("DISPLAY", display.name.c_str(), 1);
    setenv("ALSOFT_DRIVERS", "null", 1);
    showLog log("finale_show.log");
    Program program(ZEVORURO2_PROGRAM, "finale_stdout.txt", "", "", log.environment());
    const std::string window = program.window();
    ASSERT_FALSE(window.empty()) << "no window titled \"Zevoruro 2\"";
    ASSERT_TRUE(program.waitUntilIdle()) << "start-up did not end";

    size_t runStart = 0;
    const std::vector<takenShot> taken = takeShots(log, program, window, shots, runStart);

    // The end, on the first step at or after 60 s: black, and it stays so
    // while the program waits for a key.
    const long ended = log.waitFor(
        runStart, [](const showEvent& e) { return e.what == "idle" && e.detail == "off" && e.time >= 60; }, program);
    ASSERT_GE(ended, 0) << "the show did not end";
    const std::vector<float> steps = log.frames(runStart);
    const float end = steps.back();
    EXPECT_EQ(end, firstStepIn(steps, [](double t) { return t >= 60; })) << "the show went on past its end";
    screenshot(window, "finale_end.png");
    const size_t endFrames = log.frames().size();
    std::this_thread::sleep_for(std::chrono::seconds(1));
    EXPECT_EQ(log.frames().size(), endFrames) << "still drawing after the end";
    screenshot(window, "finale_end2.png");
    EXPECT_EQ(commandOutput("xdotool getwindowname " + window), "Zevoruro 2\n") << "the program has gone";
    const image endImage = readImage("finale_end.png");
    ASSERT_EQ(endImage.width, 720);
    EXPECT_EQ(darkPixels(endImage, 12), 720 * 576) << "the frame after the end is not black";
    EXPECT_EQ(differingPixels("finale_end.png", "finale_end2.png"), 0);
    // The same frame again, with the heads-up line.
    key(window, "t");
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    screenshot(window, "finale_end_hud.png");
    const image endHud = readImage("finale_end_hud.png");

    // "a" plays the show again: at 3 s the lead ship at the centre.
    ASSERT_GE(startPlaying(log, program, window), 0) << "no restart";
    EXPECT_GE(pauseAt(log, program, 3), 0) << "no pause after the restart";
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    screenshot(window, "finale_again.png");
    const image againImage = readImage("finale_again.png");
    ASSERT_EQ(againImage.width, 720);
    EXPECT_GT(brighterThan(againImage, centre, 10, 40), 300) << "no show after the restart";
    key(window, "q");
    EXPECT_EQ(program.waitForExit(), 0);

    // The heads-up line after the end, from "Polygons" on (the frame count
    // before it can have any number of digits), read against the same text
    // drawn by a child that leaves the display before it goes away. The time
    // is that of the step that ended the show.
    char endTime[16];
    std::snprintf(endTime, sizeof endTime, "%0.1f", double(end));
    const std::string tail = std::string("Polygons: 225, Time: ") + endTime;
    pid_t child = fork();
    if (child == 0) {
        ensureGlWindow();
        glViewport(0, 0, 720, 576);
        windowWidth = 720;
        windowHeight = 576;
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        drawScreenText(("Frame: 0, " + tail).c_str(), 10, 20);
        for (int digits = 1; digits <= 6; ++digits)
            if (headsUpTailMatches(endHud, 10, 9 + digits, int(tail.size()))) {
                glFinish();
                _exit(0);
            }
        glFinish();
        _exit(1);
    }
    int status = -1;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status)) << "no reference text";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "no \"" << tail << "\" in finale_end_hud.png";

    // Where the camera stood at each shot: following hawk2, then the shark,
    // from the chase's eye; then close to the origin.
    const std::vector<std::array<float, 6>> prints = cameraPrints(program.standardOutput());
    EXPECT_EQ(prints.size(), size_t(taken.back().print + 1)) << program.standardOutput();
    expectPrint(prints, shots[0], taken[0], {3, 8, -30, 0, 0, easeAt(taken[0].time, 39, 0.3f, 4.4f, 0, -60)});
    expectPrint(prints, shots[1], taken[1], {3, 8, -30, -5, 0, easeAt(taken[1].time, 44, 0.3f, 8, -100, 0)});
    expectPrint(prints, shots[2], taken[2], {0, 0, -5.5f, 0, 0, 0});
    expectPrint(prints, shots[3], taken[3], {0, 0, -5.5f, 0, 0, 0});
}

}  // namespace
