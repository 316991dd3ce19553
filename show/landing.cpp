// The landing and the ground battle (29.5 to 39 s), under the sky12 sky box
// above the terrain: croship1, five times its size, settles between two
// struts; after a fade the camera flies in low past growing ground bursts to
// the croatoans and tanks, pans right and back, and watches the duel of
// croatoan2 and tank1 at the spinning spark cube.
#include "show/scene.h"

#include "engine/camera.h"
#include "engine/clock.h"
#include "engine/frame.h"
#include "engine/sound.h"
#include "models/croatoan.h"
#include "models/croship.h"
#include "models/mamoth.h"
#include "models/tank.h"
#include "shapes/billboard.h"
#include "shapes/cube.h"
#include "shapes/cylinder.h"
#include "shapes/plane.h"
#include "shapes/sphere.h"
#include "shapes/terrain.h"

namespace show {

void animateLandingBattleScene(float t) {
    // The landing. Its eases would end at 32.1 s; the lines stop before
    // 31.8 s, so everything keeps the last landing step while the screen fades.
    if (below(t, 31.8)) {
        fadeIn(29.5f);
        currentSkybox = sky12Skybox;
        groundTerrain->show();
        croship1->show();
        croship1->size = 5;
        croship1->setRotation(0, 0, 0);
        brownCyl1->show();
        brownCyl2->show();
        brownSphere1->show();
        brownSphere2->show();
        sndPlanetfall->play();
        sndLanding->play();

        croship1->setPosition(easeOverTime(29.5f, 0.3f, 2, 3, 0), easeOverTime(29.5f, 0.3f, 2, 5, 0), -5);
        camera.setTarget(easeOverTime(29.5f, 0.3f, 2, 3, -2), 1, 0);

        // The struts come down with the ship, their ball feet hanging from them.
        brownCyl1->setRotation(-30, 0, -30);
        brownCyl1->setPosition(easeOverTime(29.5f, 0.3f, 2, 0, -2.9f), easeOverTime(29.5f, 0.3f, 2, 4, -2),
                               easeOverTime(29.5f, 0.3f, 2, -4, -2));
        brownCyl2->setRotation(-50, 0, 30);
        brownCyl2->setPosition(easeOverTime(29.5f, 0.3f, 2, 7, 4), easeOverTime(29.5f, 0.3f, 2, 4, -2),
                               easeOverTime(29.5f, 0.3f, 2, -3, -1));

        brownSphere2->flatShading = false;
        brownSphere1->flatShading = false;
        brownCyl2->flatShading = false;
        brownCyl1->flatShading = false;
    }

    // Between the parts: black, and the explosion sound made ready for its
    // cue at 36.8 s.
    if (inOpen(t, 31.8, 33)) {
        fadeOut(31.8f);
        sndAlraam1->seek(0);
    }

    // The ground bursts grow on every step, hidden or not. The play windows
    // run to 42 s, past the scene's own end at 39 s.
    bbBoom1->size = easeOverTime(33.1f, 0.3f, 1.2f, 0.1f, 8);
    if (inClosed(t, 33, 42)) {
        sndLanding->stop();
        sndGunfire->play();
        sndAlraam2->play();
    }
    bbBoom2->setPosition(-30, 0, 140);
    bbBoom2->size = easeOverTime(36.5f, 0.3f, 1.4f, 0.1f, 5);
    if (inClosed(t, 36.8, 42)) sndAlraam1->play();
    bbBoom3->setPosition(30, 0, 140);
    bbBoom3->size = easeOverTime(35, 0.3f, 1.2f, 0.1f, 5);
    if (inClosed(t, 35.1, 42)) sndDragontir1->play();
    bbBoom4->setPosition(0, 0, 100);
    bbBoom4->size = easeOverTime(34, 0.3f, 2.3f, 0.1f, 10);
    if (inClosed(t, 34.2, 42)) sndDragontir2->play();

    // Animation inputs are products of the float show time.
    const float sway = 10 * t;

    // The fly-in: the eye jumps to the ground and flies along +z with the
    // fade plane 0.2 ahead of it, looking at croatoan1.
    if (inClosedOpen(t, 33, 35)) {
        fadeIn(33);
        croship1->hide();
        brownCyl1->hide();
        brownCyl2->hide();
        brownSphere1->hide();
        brownSphere2->hide();
        bbBoom1->show();
        bbBoom2->show();
        bbBoom3->show();
        bbBoom4->show();

        fadePlane->setPosition(0, 3, easeOverTime(33, 0.3f, 1.2f, 0.2f, 120.2f));
        camera.setPosition(0, 3, easeOverTime(33, 0.3f, 1.2f, 0, 120));
        camera.setTarget(-10, -4, 70);

        croatoan1->show();
        croatoan1->animate(sway);
        croatoan1->size = 0.5f;
        croatoan1->setPosition(-10, -4, 70);

        croatoan2->show();
        croatoan2->animate(sway + 90);
        croatoan2->size = 0.5f;
        croatoan2->setRotation(0, 0, 0);
        croatoan2->setPosition(10, -4, 74);

        croatoan3->show();
        croatoan3->setRotation(0, 42, 0);
        croatoan3->animate(sway);
        croatoan3->size = 0.5f;
        croatoan3->setPosition(40, 0, 130);

        mamoth1->show();
        mamoth1->setRotation(0, 180, 0);
        mamoth1->setPosition(-20, -5, 140);

        tank1->show();
        tank1->setRotation(0, 190, 0);
        tank1->setPosition(-24, -5, 130);

        tank2->show();
        tank2->setRotation(0, 90, 0);
        tank2->setPosition(38, -5, 120);
        tank2->animate(5 * t);
    }

    // The pan to the right: only croatoan3 and tank2 keep moving.
    if (inClosedOpen(t, 35, 36)) {
        croatoan3->animate(sway);
        tank2->animate(5 * t);
        camera.setTarget(easeOverTime(35, 0.3f, 0.4f, -10, 100), -4, easeOverTime(35, 0.3f, 0.4f, 70, 150));
    }

    // The duel at the spark cube, and the fade to black from 38 s.
    if (inClosedOpen(t, 36, 39)) {
        tank2->animate(5 * t);
        sndPlanetfall->stop();
        croatoan3->animate(sway);
        camera.setTarget(easeOverTime(36, 0.3f, 0.4f, 100, -20), -4, easeOverTime(36, 0.3f, 0.4f, 150, 135));

        croatoan1->hide();
        mamoth1->animate(t);
        tank1->animate(t);

        croatoan2->setPosition(-24, -3.5f, 126.5f);
        croatoan2->animate(20 * t);
        croatoan2->setRotation(0, 90, 0);

        sparkCube->show();
        sparkCube->setPosition(-24, -5, 128.5f);
        sparkCube->setRotation(easeOverTime(36.5f, 0.3f, 2.5f, 359, 0), 0, 0);

        // The sparks ride on the cube's turn, one on each side of it.
        billboard* const sparks[] = {bbSparks1, bbSparks2, bbSparks3, bbSparks4};
        const float offsets[4][3] = {{0, -5, 0}, {0, 5, 0}, {0, 0, 5}, {0, 0, -5}};
        for (int i = 0; i < 4; ++i) {
            sparks[i]->show();
            sparks[i]->setRotation(0, 90, 0);
            sparks[i]->size = 15;
            sparks[i]->setPosition(offsets[i][0], offsets[i][1], offsets[i][2]);
            sparks[i]->parent = sparkCube;
        }

        fadePlane->setPosition(0, 3, 120.2f);
        fadeOut(38);
    }
}

}  // namespace show
