// The first twenty seconds of the show: the cro fleet, the croatoan, the
// spheres and the planet, stepped by the timeline at fixed show times.
#include "support/program.h"
#include "support/screenshot.h"
#include "support/showdriver.h"
#include "support/showlog.h"

#include "engine/object3D.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

// 60 Hz steps from 0 ending at t exactly, as the driver's runUntil makes them.
std::vector<float> upTo(float t) {
    std::vector<float> times;
    for (float s : steps60Hz(0, t))
        if (s < t) times.push_back(s);
    times.push_back(t);
    return times;
}

const float step = 1.0f / 60;

const object3D* named(const std::string& name) {
    for (const auto& [n, o] : showDriver::get().objects())
        if (n == name) return o;
    ADD_FAILURE() << "no scene object named " << name;
    return nullptr;
}

// The driver counts a model as hidden when every mesh under it is.
void expectHidden(const showSnapshot& s, const std::vector<std::string>& names, bool hidden) {
    for (const std::string& n : names) EXPECT_EQ(s[n].hidden, hidden) << n;
}

const std::vector<std::string> fleet = {"croship1",    "croship2",    "croship3",    "crofighter1",
                                        "crofighter2", "crofighter3", "crofighter4", "crofighter5",
                                        "crofighter6", "crofighter7", "crofighter8", "crofighter9"};
const std::vector<std::string> spheres = {"sph1", "sph2", "sph3", "sph4", "sph5",
                                          "sph6", "sph7", "sph8", "sph9", "sph10"};

void expectNear(const xyz& actual, const xyz& expected, const char* what) {
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(actual[i], expected[i], 1e-5) << what << " [" << i << "]";
}

// The fade plane covers the view, drawn opaque.
void expectBlack(const showSnapshot& s) {
    EXPECT_EQ(s.fadeAlpha, 1);
    EXPECT_FALSE(s["fadePlane"].translucent);
}

const rgba green{0, 1, 0, 1};
const rgba red{1, 0, 0, 1};

struct stateCase {
    const char* what;
    std::vector<float> steps;
    std::function<void(const showSnapshot&)> expect;
};

TEST(OpeningScenes, StateAtTheEdgesOfTheScenes) {
    const std::vector<stateCase> cases = {
        {"first step: black, every ship at its start", {0.0f},
         [](const showSnapshot& s) {
             expectBlack(s);
             expectHidden(s, fleet, false);
             EXPECT_EQ(s["croship1"].position, (xyz{10, 0, 0}));
             EXPECT_EQ(s["croship2"].position, (xyz{11, -0.5f, -5}));
             EXPECT_EQ(s["croship3"].position, (xyz{10, 0, 5}));
             EXPECT_EQ(s["crofighter4"].position, (xyz{10, 2, 5}));
             EXPECT_EQ(s["crofighter7"].position, (xyz{13, 2, 2}));
             EXPECT_EQ(s["crofighter9"].position, (xyz{15, 3, -4}));
             EXPECT_EQ(s.target, (xyz{10, 0, 0}));
             EXPECT_EQ(s.eye, (xyz{0, 4, 12}));
         }},
        {"still black at 0.1 s", upTo(0.1f),
         [](const showSnapshot& s) {
             expectBlack(s);
         }},
        {"last cro fleet step: every move ended", upTo(7),
         [](const showSnapshot& s) {
             EXPECT_EQ(s["croship1"].position, (xyz{-10, 0, 0}));
             EXPECT_EQ(s["croship2"].position, (xyz{-9, -0.5f, -5}));
             EXPECT_EQ(s["croship3"].position, (xyz{0, 0, 5}));
             EXPECT_EQ(s["crofighter4"].position, (xyz{-20, 2, 5}));
             EXPECT_EQ(s["crofighter5"].position, (xyz{-20, 2, -5}));
             EXPECT_EQ(s["crofighter6"].position, (xyz{-20, 3, 0}));
             EXPECT_EQ(s["crofighter7"].position, (xyz{-15, 2, 2}));
             EXPECT_EQ(s["crofighter8"].position, (xyz{-15, 2, 1}));
             EXPECT_EQ(s["crofighter9"].position, (xyz{-15, 3, -4}));
             // The first three fly in formation: their built places, now
             // relative to the lead ship.
             for (const char* f : {"crofighter1", "crofighter2", "crofighter3"}) {
                 EXPECT_EQ(s[f].parent, named("croship1")) << f;
                 EXPECT_EQ(s[f].rotation, (xyz{0, 90, 0})) << f;
                 EXPECT_EQ(s[f].size, 0.1f) << f;
             }
             EXPECT_EQ(s["crofighter1"].position, (xyz{-5, -3, 0}));
             EXPECT_EQ(s["crofighter2"].position, (xyz{0, 0, 3}));
             EXPECT_EQ(s["crofighter3"].position, (xyz{0, 0, -3}));
             expectHidden(s, fleet, false);
             EXPECT_TRUE(s["croatoan1"].hidden);
             EXPECT_EQ(s.target, (xyz{-10, 0, 0}));
             EXPECT_EQ(s.eye, (xyz{0, 4, 12}));
         }},
        {"first croatoan step", upTo(7 + step),
         [](const showSnapshot& s) {
             expectHidden(s, fleet, true);
             EXPECT_FALSE(s["croatoan1"].hidden);
             EXPECT_EQ(s["croatoan1"].position, (xyz{-10, 0, 0}));
             EXPECT_EQ(s["croatoan1"].rotation, (xyz{0, 90, 0}));
             EXPECT_EQ(s["croatoan1"].size, 1);
             // The target stays where the lead ship stopped.
             EXPECT_EQ(s.target, (xyz{-10, 0, 0}));
         }},
        {"croatoan still seen at 10 s", upTo(10),
         [](const showSnapshot& s) {
             EXPECT_FALSE(s["croatoan1"].hidden);
             EXPECT_EQ(s.target, (xyz{-10, 0, 0}));
             EXPECT_EQ(s.fadeAlpha, 1);
         }},
        {"croatoan scene first reached after 8 s: never shown", {6.9f, 8.01f},
         [](const showSnapshot& s) { EXPECT_TRUE(s["croatoan1"].hidden); }},
        {"first spheres step hides the croatoan", upTo(10 + step),
         [](const showSnapshot& s) {
             EXPECT_TRUE(s["croatoan1"].hidden);
             expectHidden(s, spheres, false);
             EXPECT_EQ(s.target, (xyz{0, 0, 0}));
             EXPECT_EQ(s.eye, (xyz{0, 4, 12}));
         }},
        {"12.5 s: two red, one turning, the rest green", upTo(12.5f),
         [](const showSnapshot& s) {
             EXPECT_EQ(s["sph7"].colour, red);
             EXPECT_EQ(s["sph10"].colour, red);
             const rgba turning = s["sph9"].colour;
             EXPECT_GT(turning[0], 0.1f);
             EXPECT_LT(turning[0], 0.9f);
             EXPECT_NEAR(turning[0] + turning[1], 1, 1e-5);
             EXPECT_EQ(turning[2], 0);
             EXPECT_EQ(turning[3], 1);
             for (const char* g : {"sph1", "sph2", "sph3", "sph4", "sph5", "sph6", "sph8"})
                 EXPECT_EQ(s[g].colour, green) << g;
         }},
        {"14 s: the dive's end, black; the planet scene not yet acting", upTo(14),
         [](const showSnapshot& s) {
             expectNear(s.eye, {0, 1, 2}, "eye");
             EXPECT_EQ(s.target, (xyz{0, 0, 0}));
             EXPECT_EQ(s["fadePlane"].position, (xyz{0, 0, 1.5f}));
             expectBlack(s);
             expectHidden(s, spheres, false);
             EXPECT_TRUE(s["dizadu1"].hidden);
         }},
        {"the step after 14 s: eye and plane back, still black", upTo(14 + step),
         [](const showSnapshot& s) {
             EXPECT_EQ(s.eye, (xyz{0, 4, 12}));
             EXPECT_EQ(s["fadePlane"].position, (xyz{0, 0, 8}));
             expectBlack(s);
             expectHidden(s, spheres, true);
             EXPECT_FALSE(s["dizadu1"].hidden);
             EXPECT_EQ(s["dizadu1"].position, (xyz{0, 0, 0}));
             EXPECT_EQ(s["dizadu1"].size, 1);
         }},
        {"planet seen at 17 s from the reset eye", upTo(17),
         [](const showSnapshot& s) {
             EXPECT_EQ(s.eye, (xyz{0, 4, 12}));
             EXPECT_EQ(s.target, (xyz{0, 0, 0}));
             EXPECT_EQ(s.fadeAlpha, 0);
             EXPECT_EQ(s.skybox, "spaceSkybox");
             expectHidden(s, spheres, true);
             EXPECT_FALSE(s["dizadu1"].hidden);
         }},
    };
    showDriver& show = showDriver::get();
    for (const stateCase& c : cases) {
        SCOPED_TRACE(c.what);
        show.startRun();
        show.run(c.steps);
        c.expect(show.snapshot());
    }
}

struct schedule {
    const char* name;
    std::vector<float> times;
};

std::vector<schedule> bothRates(float to) {
    return {{"60 Hz", steps60Hz(0, to)}, {"jittered 8 Hz", stepsJittered8Hz(0, to)},
            {"jittered 8 Hz, another seed", stepsJittered8Hz(0, to, 7)}};
}

// The opening fade-in clears the view completely and keeps it clear until the
// fade-out, whatever the step rate.
TEST(OpeningScenes, OpeningFadeIsClearFrom1_1sUntilTheFadeOutAtAnyRate) {
    showDriver& show = showDriver::get();
    for (const schedule& rate : bothRates(7)) {
        SCOPED_TRACE(rate.name);
        show.startRun();
        int clearSteps = 0;
        for (float t : rate.times) {
            show.stepAt(t);
            const showSnapshot s = show.snapshot();
            if (double(t) < 0.1) {
                ASSERT_EQ(s.fadeAlpha, 1) << "t = " << t;
            } else if (double(t) >= 1.1 && double(t) < 6) {
                ASSERT_EQ(s.fadeAlpha, 0) << "t = " << t;
                ASSERT_TRUE(s["fadePlane"].translucent) << "t = " << t;
                ++clearSteps;
            } else if (double(t) > 6) {
                ASSERT_GT(s.fadeAlpha, 0) << "t = " << t;
            }
        }
        EXPECT_GT(clearSteps, 20);
    }
}

// Each later fade ends at its end value on the step at its window's end, and
// holds it until the next fade takes the plane.
TEST(OpeningScenes, LaterFadesReachTheirEndsAt60Hz) {
    const std::vector<std::pair<float, float>> alphaAt = {
        {7, 1}, {8, 0}, {8.5f, 0}, {10, 1}, {11, 0}, {12.5f, 0}, {14, 1}, {14.25f, 1}, {15.5f, 0}, {17, 0}, {19, 1},
    };
    showDriver& show = showDriver::get();
    show.startRun();
    size_t next = 0;
    for (float t : steps60Hz(0, 19)) {
        show.stepAt(t);
        if (next < alphaAt.size() && t == alphaAt[next].first) {
            EXPECT_EQ(show.snapshot().fadeAlpha, alphaAt[next].second) << "t = " << t;
            ++next;
        }
    }
    EXPECT_EQ(next, alphaAt.size()) << "a listed time was not a 60 Hz step";
}

// Every cue starts once, at the first step of its window, and is stopped at
// the first step of its stop window.
TEST(OpeningScenes, SoundCuesStartOnceAndStopWhereDue) {
    struct cue {
        const char* sound;
        std::function<bool(double)> play, stop;
    };
    const std::vector<cue> cues = {
        {"sndMusic", [](double t) { return t < 10; }, nullptr},
        {"sndDarktime", [](double t) { return t >= 0.1; }, [](double t) { return t >= 5.6; }},
        {"sndCroatoan", [](double t) { return t >= 7.5; }, [](double t) { return t >= 9.6; }},
        {"sndPlanetafterplanet", [](double t) { return t > 10; }, [](double t) { return t >= 13.5; }},
        {"sndDrawtheline", [](double t) { return t >= 14.2; }, [](double t) { return t >= 18.8; }},
    };
    showDriver& show = showDriver::get();
    for (const schedule& rate : bothRates(25.5f)) {
        SCOPED_TRACE(rate.name);
        show.startRun();
        show.run(rate.times);
        for (const cue& c : cues) {
            std::vector<soundCall> expected = {{firstStepIn(rate.times, c.play), "start", c.sound}};
            if (c.stop) expected.push_back({firstStepIn(rate.times, c.stop), "stop", c.sound});
            EXPECT_EQ(show.soundCalls(c.sound), expected);
        }
    }
}

// The real program's frames.

// The white highlight adds to every channel alike, so a channel's lead over
// the others tells the material's colour.
bool isRed(image::pixel p) { return p.r - std::max(p.g, p.b) > 60; }
bool isGreen(image::pixel p) { return p.g - std::max(p.r, p.b) > 60; }

// Pixels of the 9 by 9 square around a sphere's centre (the sphere is about
// 30 pixels across from the reset eye) that pass a colour test.
int matching(const image& im, windowPoint c, bool (*test)(image::pixel)) {
    int n = 0;
    for (int y = c.y - 4; y <= c.y + 4; ++y)
        for (int x = c.x - 4; x <= c.x + 4; ++x) n += test(im.at(x, y));
    return n;
}

// Near-white pixels in the band of the credit line at the foot of the window.
int creditPixels(const image& im) {
    int n = 0;
    for (int y = im.height - 20; y < im.height; ++y)
        for (int x = 0; x < im.width; ++x) n += std::min({im.at(x, y).r, im.at(x, y).g, im.at(x, y).b}) > 200;
    return n;
}

// Pixels brighter than `level` in a square of half-size h around (x, y).
int brightPixels(const image& im, windowPoint c, int h, int level) {
    int n = 0;
    for (int y = c.y - h; y <= c.y + h; ++y)
        for (int x = c.x - h; x <= c.x + h; ++x) n += brightness(im.at(x, y)) > level;
    return n;
}

const xyz resetEye{0, 4, 12};
const xyz origin{0, 0, 0};

// The program runs in real time: each shot pauses it ("p") at about its show
// time, reads the window back, and is judged at the show time of the frame
// it paused on; the camera print at each pause ("c") is read when the
// program has ended.
TEST(OpeningOnScreen, RealProgramFrames) {
    const std::vector<timedShot> shots = {
        // The fleet between the fade-in and the fade-out.
        {3, 1.2f, 5.8f, "opening_3s.png",
         [](const image& im, float) {
             // The view follows the lead ship: it fills the centre, and the
             // sky around it is dark; the music's credit line runs along the foot.
             EXPECT_GT(brightPixels(im, {360, 288}, 10, 40), 300);
             EXPECT_LT(brightPixels(im, {60, 60}, 30, 120), 200);
             EXPECT_GT(creditPixels(im), 150);
         }},
        // From sph10's turn to red to sph2's.
        {12.05f, 12, 12.5f, "opening_12_2s.png",
         [](const image& im, float) {
             for (xyz p : {xyz{0.6f, -5, 0}, xyz{0, -3, 0}}) {  // sph7, sph10
                 const windowPoint w = project(resetEye, origin, p);
                 EXPECT_GT(matching(im, w, isRed), 60) << "red sphere at " << w.x << ", " << w.y;
             }
             for (xyz p : {xyz{0, 0, 0}, xyz{1, -2, 0}, xyz{2, 0.5f, 0}, xyz{-0.5f, 2, 0}, xyz{-3, 4, 0},
                           xyz{-4, -5, 0}, xyz{5, 0.5f, 0}}) {  // sph1 to sph6, sph8
                 const windowPoint w = project(resetEye, origin, p);
                 EXPECT_GT(matching(im, w, isGreen), 60) << "green sphere at " << w.x << ", " << w.y;
             }
         }},
        // Black from the dive's end until the planet's fade-in begins.
        {14.05f, 14, 14.5f, "opening_14_1s.png",
         [](const image& im, float) {
             int lit = 0;
             for (int y = 0; y < im.height; ++y)
                 for (int x = 0; x < im.width; ++x) lit += brightness(im.at(x, y)) > 12;
             EXPECT_EQ(lit, 0);
         }},
        // The planet between its fade-in and its fade-out.
        {17, 15.6f, 17.9f, "opening_17s.png",
         [](const image& im, float time) {
             // The planet, radius 2, at the centre; its texture varies over
             // the disc.
             const windowPoint centre{360, 288};
             EXPECT_GT(brightPixels(im, centre, 50, 30), 8000);
             int darkest = 255, brightest = 0;
             for (int i = -50; i <= 50; ++i) {
                 const int b = brightness(im.at(centre.x + i, centre.y + i / 3));
                 darkest = std::min(darkest, b);
                 brightest = std::max(brightest, b);
             }
             EXPECT_GT(brightest - darkest, 30);
             // Beyond the disc on the far side from the moon: the sky.
             EXPECT_LT(brightPixels(im, {360 - 160, 288 + 40}, 10, 120), 30);
             // The moon circles at 3 degrees a second, 6 out and 1 up.
             const float a = (3 * time + 90) * 3.14159265f / 180;
             const windowPoint moon = project(resetEye, origin, {6 * std::sin(a), 1, 6 * std::cos(a)});
             EXPECT_GT(moon.x, centre.x + 100);
             EXPECT_LT(moon.y, centre.y);
             EXPECT_GT(brightPixels(im, moon, 6, 30), 120) << "moon at " << moon.x << ", " << moon.y;
             // The planet's credit line.
             EXPECT_GT(creditPixels(im), 150);
         }},
    };

    PrivateDisplay display;
    ASSERT_FALSE(display.name.empty()) << "no virtual X server";
    setenv("DISPLAY", display.name.c_str(), 1);
    setenv("ALSOFT_DRIVERS", "null", 1);
    showLog log("opening_show.log");
    Program program(ZEVORURO2_PROGRAM, "opening_stdout.txt", "", "", log.environment());
    const std::string window = program.window();
    ASSERT_FALSE(window.empty()) << "no window titled \"Zevoruro 2\"";
    ASSERT_TRUE(program.waitUntilIdle()) << "start-up did not end";
    size_t runStart = 0;
    const std::vector<takenShot> taken = takeShots(log, program, window, shots, runStart);
    key(window, "q");
    EXPECT_EQ(program.waitForExit(), 0);

    // The camera at the shots: following the lead ship along the x axis at
    // 3 s, and from the reset eye on the origin at 12.2 s and 17 s.
    const std::vector<std::array<float, 6>> prints = cameraPrints(program.standardOutput());
    EXPECT_EQ(prints.size(), size_t(taken.back().print + 1)) << program.standardOutput();
    expectPrint(prints, shots[0], taken[0], {0, 4, 12, easeAt(taken[0].time, 0, 1, 5, 10, -10), 0, 0});
    for (size_t i : {1, 3}) expectPrint(prints, shots[i], taken[i], {0, 4, 12, 0, 0, 0});
}

}  // namespace
