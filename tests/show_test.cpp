// The show's scene as buildScene makes it and resetShow restores it, and
// whole runs of the timeline over the real scenes.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/camera.h"
#include "engine/frame.h"
#include "engine/light.h"
#include "engine/object3D.h"
#include "engine/shell.h"
#include "engine/sound.h"
#include "engine/texture.h"
#include "models/brellikship.h"
#include "models/croatoan.h"
#include "models/crofighter.h"
#include "models/croship.h"
#include "models/dalek.h"
#include "models/dalekship.h"
#include "models/dizadu.h"
#include "models/hawk.h"
#include "models/mamoth.h"
#include "models/shark.h"
#include "models/tank.h"
#include "shapes/billboard.h"
#include "shapes/cylinder.h"
#include "shapes/plane.h"
#include "shapes/skybox.h"
#include "shapes/sphere.h"
#include "shapes/terrain.h"
#include "show/scene.h"
#include "support/showdriver.h"

namespace {

using names = std::vector<std::string>;

// Returns true when the object's dynamic type is, or derives from, one of the eleven model
// classes; a null pointer casts to null, so it gives false.
bool isModel(object3D* o) {
    return dynamic_cast<shark*>(o) || dynamic_cast<dalekship*>(o) || dynamic_cast<mamoth*>(o) ||
           dynamic_cast<croship*>(o) || dynamic_cast<croatoan*>(o) || dynamic_cast<crofighter*>(o) ||
           dynamic_cast<dalek*>(o) || dynamic_cast<brellikship*>(o) || dynamic_cast<hawk*>(o) ||
           dynamic_cast<dizadu*>(o) || dynamic_cast<tank*>(o);
}

// Each test reaches the show through the reference that showDriver::get returns, and reads
// snapshots and drives runs through it.
class ShowTest : public ::testing::Test {
protected:
    showDriver& show = showDriver::get();
};

TEST_F(ShowTest, BuildSceneCreatesEverythingOnceInTableOrder) {
    using namespace show;
    // lightList holds exactly these four lights, in this order; light1 and light2 start disabled.
    EXPECT_EQ(lightList, (std::vector<light*>{lightAmbient, light0, light1, light2}));
    EXPECT_FALSE(light1->enabled);
    EXPECT_FALSE(light2->enabled);

    // Three sky boxes of 6 sides and seven textures.
    std::vector<skybox*> skyboxes{firstSkybox, spaceSkybox, sky12Skybox};
    // Sorting puts equal pointers next to each other, so std::unique returning end proves the
    // three sky boxes are distinct objects.
    std::sort(skyboxes.begin(), skyboxes.end());
    EXPECT_EQ(std::unique(skyboxes.begin(), skyboxes.end()), skyboxes.end());
    std::vector<texture*> textures{texExplosion, texCroshot, texDizaduGround, texZoom, texLightRocky, texBoom,
                                   texSparks};
    // Each of the seven named textures has a nonzero id.
    for (texture* t : textures) EXPECT_NE(t->id, 0u);
    // The load log counts 132 loads; rfind with position 0 is a prefix test, so the count is of
    // names beginning "space-".
    EXPECT_EQ(textureLoadLog.size(), 132u);
    EXPECT_EQ(std::count_if(textureLoadLog.begin(), textureLoadLog.end(),
                            [](const std::string& n) { return n.rfind("space-", 0) == 0; }),
              12);

    // The 85 scene objects, models last among their own parts, none twice.
    EXPECT_EQ(objectList.size(), 1106u);
    // ASSERT stops the test here, so the loop below never runs over a list of the wrong length.
    ASSERT_EQ(show.objects().size(), 85u);
    int models = 0;
    size_t previous = 0;
    // Each object must appear in objectList at an index no lower than the one before, so the
    // driver's list follows construction order.
    for (const auto& [name, o] : show.objects()) {
        auto at = std::find(objectList.begin(), objectList.end(), o);
        ASSERT_NE(at, objectList.end()) << name;
        size_t index = size_t(at - objectList.begin());
        EXPECT_TRUE(index >= previous) << name << " out of construction order";
        previous = index;
        // The bool adds 0 or 1 to the count.
        models += isModel(o);
    }
    // 38 of the 85 scene objects are models.
    EXPECT_EQ(models, 38);
    // The casts give the braced list one element type; the first sky box and the ambient light
    // must not appear in objectList at all.
    for (object3D* o : {static_cast<object3D*>(firstSkybox), static_cast<object3D*>(lightAmbient)})
        EXPECT_EQ(std::count(objectList.begin(), objectList.end(), o), 0);

    // 25 sounds in table order; the six volumes in their order.
    ASSERT_EQ(soundList.size(), 25u);
    // soundList and the driver's named sounds must match index by index; the name is printed on a
    // mismatch.
    for (size_t i = 0; i < 25; ++i) EXPECT_EQ(soundList[i], show.sounds()[i].second) << show.sounds()[i].first;
    // The build makes exactly these six volume calls, all with 0 as the first field, in this
    // order.
    EXPECT_EQ(show.buildCalls(), (std::vector<soundCall>{{0, "volume", "sndAlraam1", 63},
                                                          {0, "volume", "sndAlraam2", 63},
                                                          {0, "volume", "sndDragontir1", 63},
                                                          {0, "volume", "sndDragontir2", 63},
                                                          {0, "volume", "sndMusic", 12},
                                                          {0, "volume", "sndGunfire", 25}}));
}

// Checks values set while building that the snapshot after a reset is not expected to change:
// parent links, terrain and plane textures, texture scales and sizes.
TEST_F(ShowTest, StartAttributesThatNoResetTouches) {
    using namespace show;
    EXPECT_EQ(brownSphere1->parent, static_cast<object3D*>(brownCyl1));
    EXPECT_EQ(brownSphere2->parent, static_cast<object3D*>(brownCyl2));
    EXPECT_EQ(groundTerrain->tex, texDizaduGround);
    EXPECT_FLOAT_EQ(groundTerrain->size, 6);
    EXPECT_FLOAT_EQ(groundTerrain->position.y, -9.2f);
    for (plane* p : {rockyFloor, rockyWall}) {
        EXPECT_EQ(p->tex, texLightRocky);
        EXPECT_FLOAT_EQ(p->texScaleU, 10);
        EXPECT_FLOAT_EQ(p->texScaleV, 10);
    }
    EXPECT_FLOAT_EQ(fadePlane->size, 100);
    EXPECT_FALSE(fadePlane->translucent);

    // The snapshot is indexed by object name; each case gives the position and size one object
    // holds when built.
    showSnapshot s = show.snapshot();
    struct Case {
        const char* name;
        xyz position;
        float size;
    };
    const Case cases[] = {
        {"croship2", {11, -0.5f, -5}, 1},     {"croship3", {10, 0, 5}, 1},        {"crofighter1", {-5, -3, 0}, 0.1f},
        {"crofighter3", {0, 0, -3}, 0.1f},    {"crofighter9", {5, 0, 0}, 0.1f},   {"brellikship1", {0, 3, 0}, 1},
        {"brellikship4", {-4, 3, 0}, 1},      {"sph5", {-3, 4, 0}, 0.3f},         {"sph10", {0, -3, 0}, 0.3f},
        {"hawk1", {0, -3, -3}, 0.5f},         {"hawk6", {0, -1, 0}, 0.5f},        {"bbExpl3", {0, 0, 0}, 3},
        {"bbBoom2", {0, 0, 0}, 0.1f},         {"bbSparks4", {0, 0, 0}, 0.2f},     {"bbZoom2", {0, 0, 0}, 1},
        {"brownSphere1", {0, -3, 0}, 0.3f},   {"sparkCube", {0, 0, 0}, 0.1f},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(s[c.name].position, c.position) << c.name;
        EXPECT_FLOAT_EQ(s[c.name].size, c.size) << c.name;
    }
    // Colours and rotation are compared as whole rgba and xyz values.
    EXPECT_EQ(s["laser7"].colour, (rgba{1, 0, 0, 1}));
    EXPECT_EQ(s["brownCyl2"].colour, (rgba{0.6f, 0.179f, 0.113f, 1}));
    EXPECT_EQ(s["crofighter5"].rotation, (xyz{0, 90, 0}));
}

// Everything that resetShow restores, moved away from its reset value.
void changeTheScene() {
    using namespace show;
    // Showing every object means that the later check, where only "fadePlane" is shown, proves the
    // reset hid all the others again.
    for (object3D* o : objectList) o->show();
    camera.setPosition(1, 2, 3);
    camera.setTarget(4, 5, 6);
    lightAmbient->setColour(1, 0, 0, 1);
    light0->enabled = false;
    light0->setPosition(30, 10, -25);
    light0->setColour(0, 1, 0, 1);
    light0->setSpecular(0, 0, 0, 1);
    fadePlane->setPosition(0, 0, -5);
    croship1->size = 5;
    croship1->setRotation(10, 20, 30);
    dizadu1->size = 10;
    dizadu1->setPosition(-25, -10, -8);
    for (sphere* s : {sph1, sph7, sph10}) s->setOpaqueColour(1, 0, 0);
    croatoan1->setPosition(1, 1, 1);
    for (croatoan* c : {croatoan1, croatoan2, croatoan3, croatoan4}) c->size = 0.5f;
    for (hawk* h : {hawk1, hawk4}) h->setRotation(0, 90, 0);
    brellikship1->setRotation(0, -90, 0);
    // The reset must put spaceSkybox back as the current sky box.
    currentSkybox = sky12Skybox;
    // The turret rotations are compared through the model's turret member, because the snapshot is
    // not asked for them.
    tank1->turret->setRotation(0, 40, 0);
    mamoth1->turret->setRotation(0, 70, 0);
    bbExpl2->setRotation(0, 0, 90);
}

// Light colours, light specular values and turret rotations are read from the live objects, not
// from `s`, so this must run before anything changes the scene again.
void expectResetState(const showSnapshot& s) {
    using namespace show;
    // fadePlane must be the only object shown.
    EXPECT_EQ(s.shown(), names{"fadePlane"});
    EXPECT_EQ(s["fadePlane"].position, (xyz{0, 0, 8}));
    EXPECT_EQ(s.eye, (xyz{0, 4, 12}));
    EXPECT_EQ(s.target, (xyz{0, 0, 0}));
    EXPECT_EQ(s.skybox, "spaceSkybox");
    EXPECT_EQ(s.light0Position, (xyz{10, 10, 20}));
    EXPECT_TRUE(s.light0Enabled);
    // The four colour components are packed into an rgba so they can be compared in one step.
    EXPECT_EQ((rgba{lightAmbient->colour[0], lightAmbient->colour[1], lightAmbient->colour[2],
                    lightAmbient->colour[3]}),
              (rgba{0.5f, 0.5f, 0.5f, 1}));
    EXPECT_EQ((rgba{light0->colour[0], light0->colour[1], light0->colour[2], light0->colour[3]}),
              (rgba{1, 1, 1, 1}));
    EXPECT_EQ((rgba{light0->specular[0], light0->specular[1], light0->specular[2], light0->specular[3]}),
              (rgba{1, 1, 1, 1}));
    EXPECT_FLOAT_EQ(s["croship1"].size, 1);
    EXPECT_EQ(s["croship1"].rotation, (xyz{0, 0, 0}));
    EXPECT_FLOAT_EQ(s["dizadu1"].size, 1);
    EXPECT_EQ(s["dizadu1"].position, (xyz{0, 0, 0}));
    // Checks all ten spheres, including sph1, sph7 and sph10, which changeTheScene turned red.
    for (int i = 1; i <= 10; ++i) {
        std::string name = "sph" + std::to_string(i);
        EXPECT_EQ(s[name].colour, (rgba{0, 1, 0, 1})) << name;
    }
    EXPECT_EQ(s["croatoan1"].position, (xyz{-10, 0, 0}));
    for (const char* c : {"croatoan1", "croatoan2", "croatoan3", "croatoan4"}) EXPECT_FLOAT_EQ(s[c].size, 1) << c;
    for (int i = 1; i <= 6; ++i) {
        std::string name = "hawk" + std::to_string(i);
        EXPECT_EQ(s[name].rotation, (xyz{0, -90, 0})) << name;
    }
    EXPECT_EQ(s["brellikship1"].rotation, (xyz{0, 90, 0}));
    for (tank* t : {tank1, tank2, tank3})
        EXPECT_EQ((xyz{t->turret->rotation.x, t->turret->rotation.y, t->turret->rotation.z}), (xyz{0, 0, 0}));
    // The mamoth's turret resets to (1, 90, 1), not to zero like the tanks' turrets.
    EXPECT_EQ((xyz{mamoth1->turret->rotation.x, mamoth1->turret->rotation.y, mamoth1->turret->rotation.z}),
              (xyz{1, 90, 1}));
    // bbExpl1 to bbExpl5 all reset to zero rotation, including bbExpl2, which changeTheScene
    // turned.
    for (int i = 1; i <= 5; ++i) {
        std::string name = "bbExpl" + std::to_string(i);
        EXPECT_EQ(s[name].rotation, (xyz{0, 0, 0})) << name;
    }
}

TEST_F(ShowTest, ResetRestoresTheSameStateWhateverTheScenesChanged) {
    {
        SCOPED_TRACE("after buildScene");
        expectResetState(show.snapshot());
        // The fade plane's black colour is checked only after the build, not after the later
        // resets.
        EXPECT_EQ(show.snapshot()["fadePlane"].colour, (rgba{0, 0, 0, 1}));
    }
    changeTheScene();
    // startRun must restore every value that changeTheScene moved.
    show.startRun();
    {
        SCOPED_TRACE("after a changed scene");
        expectResetState(show.snapshot());
    }
    // A whole run, then a stop in the landing scene and a restart.
    show.runUntil(60);
    show.startRun();
    show.runUntil(31);
    show.startRun();
    SCOPED_TRACE("after a run and a stop in the landing scene");
    expectResetState(show.snapshot());
}

// Whatever the schedule, a run ends in the step at 60 s with the frame
// covered by the opaque fade plane, and runs no step after it.
TEST_F(ShowTest, RunsToTheEndOnEverySchedule) {
    // Seed 0 steps at 60 Hz; seeds 1 and 2 use jittered 8 Hz schedules, so the end is reached from
    // different step times.
    for (unsigned seed : {0u, 1u, 2u}) {
        show.startRun();
        if (seed == 0)
            show.run(steps60Hz(0, 59.99f));
        else
            show.run(stepsJittered8Hz(0, 59.99f, seed));
        // Steps up to 59.99 s leave the show still playing; only the step at 60 finishes it.
        EXPECT_EQ(showState, showPlaying) << "seed " << seed;
        show.stepAt(60);
        showSnapshot s = show.snapshot();
        EXPECT_EQ(s.state, showFinished) << "seed " << seed;
        // A fade alpha of 1 means the opaque fade plane fully covers the frame.
        EXPECT_FLOAT_EQ(s.fadeAlpha, 1) << "seed " << seed;
        // The daleks and the rocky wall and floor must be hidden, and the ambience, evil and music
        // sounds stopped.
        for (const char* o : {"dalek1", "dalek2", "dalek3", "rockyWall", "rockyFloor"})
            EXPECT_TRUE(s[o].hidden) << o;
        for (sound* snd : {show::sndAmbience, show::sndEvil, show::sndMusic}) EXPECT_FALSE(snd->playing);
    }
}

TEST(ShowSchedules, SixtyHertzAndJitteredEightHertzCoverTheirSpan) {
    std::vector<float> fine = steps60Hz(0, 1);
    // Steps from 0 to 1 s inclusive at 1/60 s apart give 61 values; index 30 is 30/60 = 0.5 s.
    ASSERT_EQ(fine.size(), 61u);
    EXPECT_EQ(fine.front(), 0);
    EXPECT_FLOAT_EQ(fine[30], 0.5f);
    std::vector<float> coarse = stepsJittered8Hz(10, 20, 3);
    // 10 s at about 8 Hz gives about 80 steps; the tolerance of 15 allows for the jitter.
    EXPECT_NEAR(double(coarse.size()), 80, 15);
    for (size_t i = 1; i < coarse.size(); ++i) {
        // Every gap lies between 0.06 and 0.19 s, around the nominal 0.125 s.
        EXPECT_GE(coarse[i] - coarse[i - 1], 0.06f);
        EXPECT_LE(coarse[i] - coarse[i - 1], 0.19f);
    }
    // Different seeds must give different schedules.
    EXPECT_NE(stepsJittered8Hz(10, 20, 3), stepsJittered8Hz(10, 20, 4));
}

}  // namespace
