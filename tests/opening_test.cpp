// The first twenty seconds of the show: the cro fleet, the croatoan, the
// spheres and the planet, stepped by the timeline at fixed show times.
#include "support/showdriver.h"

#include "engine/object3D.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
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

// How much of a model the frame would draw. A composite's own hidden flag
// never changes (hide and show reach its parts), so this looks at the
// leaves of its part tree. Parts of another named model (the fighters that
// fly under the lead ship) belong to that model.
std::string visibility(const std::string& name) {
    const object3D* model = named(name);
    std::set<const object3D*> models;
    for (const auto& [n, o] : showDriver::get().objects()) models.insert(o);
    std::set<const object3D*> parents;
    for (const object3D* o : objectList)
        if (o->parent) parents.insert(o->parent);
    int leaves = 0, shown = 0;
    for (const object3D* o : objectList) {
        if (parents.count(o)) continue;
        const object3D* owner = o;
        while (owner && !models.count(owner)) owner = owner->parent;
        if (owner != model) continue;
        ++leaves;
        if (!o->hidden) ++shown;
    }
    if (!model || leaves == 0) return "unknown";
    return shown == leaves ? "shown" : shown == 0 ? "hidden" : "partly shown";
}

void expectVisibility(const std::vector<std::string>& names, const std::string& expected) {
    for (const std::string& n : names) EXPECT_EQ(visibility(n), expected) << n;
}

const std::vector<std::string> fleet = {"croship1",    "croship2",    "croship3",    "crofighter1",
                                        "crofighter2", "crofighter3", "crofighter4", "crofighter5",
                                        "crofighter6", "crofighter7", "crofighter8", "crofighter9"};
const std::vector<std::string> spheres = {"sph1", "sph2", "sph3", "sph4", "sph5",
                                          "sph6", "sph7", "sph8", "sph9", "sph10"};

void expectNear(const xyz& actual, const xyz& expected, const char* what) {
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(actual[i], expected[i], 1e-5) << what << " [" << i << "]";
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
             EXPECT_EQ(s.fadeAlpha, 1);
             EXPECT_FALSE(s["fadePlane"].translucent);
             expectVisibility(fleet, "shown");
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
             EXPECT_EQ(s.fadeAlpha, 1);
             EXPECT_FALSE(s["fadePlane"].translucent);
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
             expectVisibility(fleet, "shown");
             expectVisibility({"croatoan1"}, "hidden");
             EXPECT_EQ(s.target, (xyz{-10, 0, 0}));
             EXPECT_EQ(s.eye, (xyz{0, 4, 12}));
         }},
        {"first croatoan step", upTo(7 + step),
         [](const showSnapshot& s) {
             expectVisibility(fleet, "hidden");
             expectVisibility({"croatoan1"}, "shown");
             EXPECT_EQ(s["croatoan1"].position, (xyz{-10, 0, 0}));
             EXPECT_EQ(s["croatoan1"].rotation, (xyz{0, 90, 0}));
             EXPECT_EQ(s["croatoan1"].size, 1);
             // The target stays where the lead ship stopped.
             EXPECT_EQ(s.target, (xyz{-10, 0, 0}));
         }},
        {"croatoan still seen at 10 s", upTo(10),
         [](const showSnapshot& s) {
             expectVisibility({"croatoan1"}, "shown");
             EXPECT_EQ(s.target, (xyz{-10, 0, 0}));
             EXPECT_EQ(s.fadeAlpha, 1);
         }},
        {"croatoan scene first reached after 8 s: never shown", {6.9f, 8.01f},
         [](const showSnapshot&) { expectVisibility({"croatoan1"}, "hidden"); }},
        {"first spheres step hides the croatoan", upTo(10 + step),
         [](const showSnapshot& s) {
             expectVisibility({"croatoan1"}, "hidden");
             expectVisibility(spheres, "shown");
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
             EXPECT_EQ(s.fadeAlpha, 1);
             EXPECT_FALSE(s["fadePlane"].translucent);
             expectVisibility(spheres, "shown");
             expectVisibility({"dizadu1"}, "hidden");
         }},
        {"the step after 14 s: eye and plane back, still black", upTo(14 + step),
         [](const showSnapshot& s) {
             EXPECT_EQ(s.eye, (xyz{0, 4, 12}));
             EXPECT_EQ(s["fadePlane"].position, (xyz{0, 0, 8}));
             EXPECT_EQ(s.fadeAlpha, 1);
             EXPECT_FALSE(s["fadePlane"].translucent);
             expectVisibility(spheres, "hidden");
             expectVisibility({"dizadu1"}, "shown");
             EXPECT_EQ(s["dizadu1"].position, (xyz{0, 0, 0}));
             EXPECT_EQ(s["dizadu1"].size, 1);
         }},
        {"planet seen at 17 s from the reset eye", upTo(17),
         [](const showSnapshot& s) {
             EXPECT_EQ(s.eye, (xyz{0, 4, 12}));
             EXPECT_EQ(s.target, (xyz{0, 0, 0}));
             EXPECT_EQ(s.fadeAlpha, 0);
             EXPECT_EQ(s.skybox, "spaceSkybox");
             expectVisibility(spheres, "hidden");
             expectVisibility({"dizadu1"}, "shown");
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

float firstStep(const std::vector<float>& times, const std::function<bool(double)>& inWindow) {
    for (float t : times)
        if (inWindow(double(t))) return t;
    ADD_FAILURE() << "no step in the window";
    return -1;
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
            std::vector<soundCall> expected = {{firstStep(rate.times, c.play), "start", c.sound}};
            if (c.stop) expected.push_back({firstStep(rate.times, c.stop), "stop", c.sound});
            EXPECT_EQ(show.soundCalls(c.sound), expected);
        }
    }
}

}  // namespace
