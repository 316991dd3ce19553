/*
 * Builds a demonstration scene and drives it from the show time. buildScene allocates every light,
 * texture and shape once and gives each its fixed colour, size and place. It must run first,
 * because resetShow and updateShow dereference these pointers without checks. resetShow puts the
 * camera, the lights and the sky box in their starting state for each run. updateShow then
 * recomputes a few rotations from showTime alone on every step and ends the show at 60 s.
 */
#include "show/show.h"

#include "engine/camera.h"
#include "engine/frame.h"
#include "engine/light.h"
#include "engine/shell.h"
#include "engine/texture.h"
#include "shapes/billboard.h"
#include "shapes/cube.h"
#include "shapes/cylinder.h"
#include "shapes/extrusion.h"
#include "shapes/gear.h"
#include "shapes/plane.h"
#include "shapes/pyramid.h"
#include "shapes/skybox.h"
#include "shapes/sphere.h"
#include "shapes/sweep.h"
#include "shapes/terrain.h"
#include "shapes/torus.h"
#include "shapes/tsphere.h"

#include <GL/gl.h>

// Interim scene until the show script exists: the show's lights and camera
// reset, and a few formula meshes, opaque and translucent, near and far, so
// the window shows lighting, fog, the sort and the blended pass at work.
// Each object is a named pointer set up in one place; add new ones to the list.

light* lightAmbient;
light* light0;
light* light1;
light* light2;

namespace {

// These objects sit in an unnamed namespace, so only this file can reach them. The four lights
// above have external linkage.
cube* spinningCube;
sphere* redSphere;
torus* yellowRing;
cylinder* blueColumn;
gear* flatGear;
pyramid* topPyramid;
cube* glassCube;
sphere* glassSphere;
pyramid* farPyramid1;
pyramid* farPyramid2;
pyramid* farPyramid3;
sweep* dome;
extrusion* bentTube;

skybox* spaceSkybox;
texture* texDizadu;
texture* texDizaduGround;
texture* texLightRocky;
texture* texSparks;
texture* texExplosion;
tsphere* planet;
plane* rockyPanel;
billboard* bbSparks;
billboard* bbExpl1;
billboard* bbExpl2;
terrain* groundTerrain;

}  // namespace

void buildScene() {
    lightAmbient = new light(GL_LIGHT_MODEL_AMBIENT);
    light0 = new light(GL_LIGHT0);
    light1 = new light(GL_LIGHT1);
    light2 = new light(GL_LIGHT2);

    spinningCube = new cube();
    spinningCube->setPosition(-4, 0, 0);

    redSphere = new sphere(16);
    redSphere->size = 1.3f;

    yellowRing = new torus(10, 20, 1.5f, 0.3f);
    yellowRing->setPosition(4, 0, 0);

    blueColumn = new cylinder(12, 0.5f, 1.5f);
    blueColumn->setOpaqueColour(0.2f, 0.4f, 1);
    blueColumn->setPosition(-2, 0, -4);

    flatGear = new gear(10, 0.5f, 0.57f);
    flatGear->setOpaqueColour(0.8f, 0.8f, 0.8f);
    // The scale flattens the gear to a disc two units across and 0.2 thick, lying under the other
    // shapes at y = -2.
    flatGear->setScale(2, 0.2f, 2);
    flatGear->setPosition(0, -2, 0);

    topPyramid = new pyramid();
    topPyramid->setOpaqueColour(1, 0.5f, 0);
    topPyramid->setPosition(1.5f, 2.5f, -3);

    glassCube = new cube();
    // setColour takes an alpha where setOpaqueColour does not. An alpha of 0.45 makes this cube
    // one of the translucent objects.
    glassCube->setColour(0.3f, 0.7f, 1, 0.45f);
    glassCube->size = 0.8f;
    glassCube->setPosition(1.5f, 0, 2.5f);

    glassSphere = new sphere(15);
    glassSphere->setColour(1, 1, 1, 0.35f);
    glassSphere->setPosition(-2, 0.5f, 2.5f);

    // Receding into the fog.
    farPyramid1 = new pyramid();
    // Each pyramid's size is about 0.07 of its distance: 3 at z = -40, 8 at -120 and 20 at -280.
    // They stay roughly the same size on screen while the fog thickens over them.
    farPyramid1->size = 3;
    farPyramid1->setPosition(-8, 0, -40);
    farPyramid2 = new pyramid();
    farPyramid2->size = 8;
    farPyramid2->setPosition(-25, 0, -120);
    farPyramid3 = new pyramid();
    farPyramid3->size = 20;
    farPyramid3->setPosition(-60, 0, -280);

    // Shapes read from the profile and path files.
    dome = new sweep("dalekhead.txt", 16);
    dome->setOpaqueColour(0.85f, 0.65f, 0.2f);
    dome->size = 2;
    dome->setPosition(-4.5f, 2.2f, -2);
    bentTube = new extrusion("pipeprofile.txt", "tuskpath.txt");
    bentTube->size = 0.6f;
    bentTube->setRotation(0, 70, 0);
    bentTube->setPosition(2.2f, 1.9f, 1);

    // The textures are created here, before the planet, the panel, the billboards and the terrain
    // that point at them.
    spaceSkybox = new skybox("space-");
    texDizadu = new texture("dizadu.jpg", true, true);
    texDizaduGround = new texture("rimbleground.jpg", true, true);
    texLightRocky = new texture("lightrockyback.gif", true, true);
    texSparks = new texture("sparks.png", true, true);
    texExplosion = new texture("explosion.png", true, true);

    planet = new tsphere(20);
    planet->tex = texDizadu;
    planet->size = 2.5f;
    planet->setPosition(7, 4, -10);

    // Turns slowly, so both of its sides come round.
    rockyPanel = new plane();
    rockyPanel->tex = texLightRocky;
    rockyPanel->texScaleU = 2;
    rockyPanel->texScaleV = 2;
    rockyPanel->size = 1.5f;
    rockyPanel->setPosition(-6.5f, 3, -6);
    rockyPanel->setRotation(0, 35, 0);
    rockyPanel->setSpecular(0.2f, 0.2f, 0.2f, 1);

    bbSparks = new billboard(texSparks, false, true);
    bbSparks->setPosition(-1, 3.5f, 1);
    bbExpl1 = new billboard(texExplosion, false, true);
    bbExpl1->size = 1.5f;
    bbExpl1->setPosition(3, 2.5f, -1);
    bbExpl2 = new billboard(texExplosion, true, true);
    bbExpl2->setPosition(-5, -1, 3);

    groundTerrain = new terrain("ground.bmp");
    // The GroundHeights test uses this same placement (y = -9.2, size 6) when it turns heightAt
    // into world heights.
    groundTerrain->setPosition(0, -9.2f, 0);
    groundTerrain->size = 6;
    groundTerrain->texScaleU = 10;
    groundTerrain->texScaleV = 10;
    groundTerrain->tex = texDizaduGround;
}

// This sets only what updateShow never touches. light1 and light2 are left as buildScene made
// them.
void resetShow() {
    camera.setPosition(0, 4, 12);
    camera.setTarget(0, 0, 0);
    lightAmbient->setColour(0.5f, 0.5f, 0.5f, 1);
    light0->enabled = true;
    light0->setPosition(10, 10, 20);
    light0->setColour(1, 1, 1, 1);
    light0->setSpecular(1, 1, 1, 1);
    currentSkybox = spaceSkybox;
}

// Every rotation is a rate times t, so a step depends on nothing but showTime. For example, at t =
// 3 the cube is at (60, 120, 0). The panel starts from the 35 degrees buildScene gave it, so there
// is no jump at t = 0.
void updateShow() {
    const float t = showTime;
    spinningCube->setRotation(20 * t, 40 * t, 0);
    yellowRing->setRotation(60, 30 * t, 0);
    flatGear->setRotation(0, -50 * t, 0);
    glassCube->setRotation(0, -25 * t, 15 * t);
    rockyPanel->setRotation(0, 35 + 30 * t, 0);
    // Because t only grows, every step from 60 s on sets the finished state again.
    if (t >= 60) showState = showFinished;
}
