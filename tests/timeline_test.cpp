// The timeline's windows and order, and the end of the show, with recording
// stand-ins linked in place of the scene functions: which scenes a step runs
// is then read off directly.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/shell.h"
#include "engine/sound.h"
#include "models/dalek.h"
#include "models/dalekship.h"
#include "shapes/plane.h"
#include "show/scene.h"
#include "support/showdriver.h"

using names = std::vector<std::string>;

namespace {
names sceneCalls;
}

// The stand-ins do what the real scenes do where the timeline's own lines
// depend on it: the dalekship scene shows the ships and requests the evil
// sound, the shark scene its theme, the finale its ambience and objects.
namespace show {
void animateCroFleetScene(float) { sceneCalls.push_back("croFleet"); }
void animateCroatoanScene(float) { sceneCalls.push_back("croatoan"); }
void animateSpheresScene(float) { sceneCalls.push_back("spheres"); }
void animateDizaduScene(float) { sceneCalls.push_back("dizadu"); }
void animateFleetAssemblyScene(float) { sceneCalls.push_back("fleetAssembly"); }
void animateHawkAttackScene(float) { sceneCalls.push_back("hawkAttack"); }
void animateLandingBattleScene(float) { sceneCalls.push_back("landingBattle"); }
void animateSpaceChaseScene(float) { sceneCalls.push_back("spaceChase"); }
void animateSharkScene(float) {
    sceneCalls.push_back("shark");
    sndZarthreturns->play();
}
void animateDalekshipScene(float) {
    sceneCalls.push_back("dalekship");
    sndEvil->play();
    for (dalekship* d : {dalekship1, dalekship2, dalekship3}) d->show();
}
void animateDalekScene(float) {
    sceneCalls.push_back("dalek");
    sndAmbience->play();
    for (object3D* o : {static_cast<object3D*>(dalek1), static_cast<object3D*>(dalek2),
                        static_cast<object3D*>(dalek3), static_cast<object3D*>(rockyWall),
                        static_cast<object3D*>(rockyFloor)})
        o->show();
}
}  // namespace show

namespace {

float below(float t) { return std::nextafter(t, -1.0f); }
float above(float t) { return std::nextafter(t, 100.0f); }
// The float times on either side of a decimal bound: the largest whose double
// value is at most the bound, and the next one up.
float atOrBelow(double bound) {
    float f = float(bound);
    return double(f) > bound ? below(f) : f;
}
float justAbove(double bound) { return above(atOrBelow(bound)); }

class TimelineTest : public ::testing::Test {
protected:
    showDriver& show = showDriver::get();
    void SetUp() override {
        show.startRun();
        sceneCalls.clear();
    }
    // One step of a fresh run at t.
    names scenesAt(float t) {
        show.startRun();
        sceneCalls.clear();
        show.stepAt(t);
        return sceneCalls;
    }
};

TEST_F(TimelineTest, EachStepRunsTheScenesOfItsWindowsInOrder) {
    const names cro{"croFleet"}, croatoan{"croatoan"}, middle{"spheres", "dizadu", "fleetAssembly"},
        hawk{"hawkAttack"}, landing{"landingBattle"}, chase{"spaceChase"}, none{}, shark{"shark"},
        sharkDalekship{"shark", "dalekship"}, finale{"shark", "dalekship", "dalek"};
    struct Case {
        float t;
        names scenes;
    };
    const Case cases[] = {
        {0, cro},
        {7, cro},
        {above(7), croatoan},
        {10, croatoan},
        {above(10), middle},
        {below(25.5f), middle},
        {25.5f, {"spheres", "dizadu", "fleetAssembly", "hawkAttack"}},
        {above(25.5f), hawk},
        {atOrBelow(29.4999), hawk},
        {justAbove(29.4999), none},
        {29.5f, none},
        {above(29.5f), landing},
        {below(39), landing},
        {39, chase},
        {below(44), chase},
        {44, none},
        {atOrBelow(44.01), none},
        {justAbove(44.01), shark},
        {below(51), shark},
        {51, sharkDalekship},
        {below(53.5f), sharkDalekship},
        {53.5f, finale},
        {below(59), finale},
        {59, finale},
        {60, finale},
        {75, finale},
    };
    for (const Case& c : cases) EXPECT_EQ(scenesAt(c.t), c.scenes) << "t = " << c.t;
    // The float nearest 44.01 lies below it, so it runs no scene.
    EXPECT_LT(double(44.01f), 44.01);
    EXPECT_EQ(atOrBelow(44.01), 44.01f);
}

TEST_F(TimelineTest, MusicIsRequestedBelowTenSecondsAndStartsOnce) {
    struct Case {
        float t;
        bool starts;
    };
    for (const Case& c : {Case{0, true}, Case{below(10), true}, Case{10, false}, Case{30, false}}) {
        scenesAt(c.t);
        EXPECT_EQ(show.soundCalls("sndMusic").size(), c.starts ? 1u : 0u) << "t = " << c.t;
    }
    show.startRun();
    show.runUntil(9.9f);
    EXPECT_EQ(show.soundCalls("sndMusic"), (std::vector<soundCall>{{0, "start", "sndMusic"}}));
}

TEST_F(TimelineTest, FinaleFadesInHidesTheDalekshipsAndFadesOut) {
    struct Case {
        float t;
        float alpha;
        bool dalekshipsHidden;
    };
    const Case cases[] = {
        {below(53.5f), -1, false}, {53.5f, 1, true},  {54, 0.5f, true}, {54.5f, 0, true},
        {below(59), 0, true},      {59, 0, false},    {59.5f, 0.5f, false}, {60, 1, false},
    };
    for (const Case& c : cases) {
        scenesAt(c.t);
        showSnapshot s = show.snapshot();
        if (c.alpha >= 0) {
            EXPECT_NEAR(s.fadeAlpha, c.alpha, 1e-5) << "t = " << c.t;
        }
        for (const char* d : {"dalekship1", "dalekship2", "dalekship3"})
            EXPECT_EQ(s[d].hidden, c.dalekshipsHidden) << d << " at t = " << c.t;
    }
}

TEST_F(TimelineTest, TheStepAtSixtyEndsTheShowAndTheIdleStepFreezesIt) {
    show.runUntil(below(60));
    EXPECT_EQ(showState, showPlaying);
    show.forgetSoundCalls();
    show.stepAt(60);

    showSnapshot s = show.snapshot();
    EXPECT_EQ(s.state, showFinished);
    for (const char* o : {"dalek1", "dalek2", "dalek3", "rockyWall", "rockyFloor"}) EXPECT_TRUE(s[o].hidden) << o;
    EXPECT_FLOAT_EQ(s.fadeAlpha, 1);
    // The theme of the shark scene plays on until the idle step.
    EXPECT_EQ(show.soundCalls(), (std::vector<soundCall>{{60, "stop", "sndAmbience"},
                                                          {60, "stop", "sndEvil"},
                                                          {60, "stop", "sndMusic"}}));
    EXPECT_TRUE(show::sndZarthreturns->playing);

    // The idle step: removes itself and stops every sound; the show time
    // stays where the last step left it.
    static std::vector<void (*)()> idles;
    idles.clear();
    shellSeam.setIdle = [](void (*idle)()) { idles.push_back(idle); };
    shellSeam.updateShow = [] { ADD_FAILURE() << "updateShow after the end"; };
    show.forgetSoundCalls();
    advanceShow();
    shellSeam = defaultShellCalls;
    EXPECT_EQ(idles, (std::vector<void (*)()>{nullptr}));
    EXPECT_EQ(showTime, 60);
    EXPECT_EQ(show.soundCalls(), (std::vector<soundCall>{{60, "stop", "sndZarthreturns"}}));
    EXPECT_FALSE(show::sndZarthreturns->playing);
}

}  // namespace
