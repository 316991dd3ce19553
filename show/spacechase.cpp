// Back in space (39 s to the end of the show): the chase, in which three
// hawks fire at croship1 and its croshot blows up hawk4; the shark with its
// two zoom flares, firing twelve bolts in pairs; and the three dalekships.
// The shark and dalekship scenes have no upper bound: they run on every step
// to the end, the dalekship scene after the shark scene, hiding the shark
// again and taking the camera and the fade plane.
#include "show/scene.h"

#include "engine/camera.h"
#include "engine/clock.h"
#include "engine/frame.h"
#include "engine/sound.h"
#include "models/brellikship.h"
#include "models/croatoan.h"
#include "models/croship.h"
#include "models/dalekship.h"
#include "models/hawk.h"
#include "models/mamoth.h"
#include "models/shark.h"
#include "models/tank.h"
#include "shapes/billboard.h"
#include "shapes/cube.h"
#include "shapes/cylinder.h"
#include "shapes/plane.h"
#include "shapes/terrain.h"

#include <initializer_list>

namespace show {

namespace {

float zOf(const object3D* o) {
    float x, y, z;
    o->getPosition(&x, &y, &z);
    return z;
}

void hideAll(std::initializer_list<object3D*> objects) {
    for (object3D* o : objects) o->hide();
}

// A bolt lies along z and flies from z = from toward z = to in about two
// seconds from `start`; until then it waits at `from`.
void fireBolt(cylinder* bolt, float x, float start, float from, float to) {
    bolt->show();
    bolt->setRotation(90, 0, 90);
    bolt->setPosition(x, 0, easeOverTime(start, 0.01f, 2, from, to));
}

// A hawk of the chase, flying along -z with its nose ahead.
void flyHawk(hawk* h, float x, float z) {
    h->show();
    h->setPosition(x, 0, z);
    h->setRotation(0, 90, 0);
}

// One of the explosions round hawk4: it appears at size 1, then grows and
// turns while the hawk rolls.
void burst(billboard* b, float turnTo) {
    b->size = easeOverTime(42, 0.01f, 1, 1, 5);
    b->show();
    b->setRotation(0, 0, easeOverTime(42, 0.3f, 2, 0, turnTo));
}

void stopAndRewind(sound* s) {
    s->stop();
    s->seek(0);
}

// A dalekship's approach; the moves start at 50 s, before its scene.
void flyDalekship(dalekship* ship, float t, float x, float y, float fromZ, float toZ) {
    ship->show();
    ship->setRotation(0, 90, 0);
    ship->animate(t);
    ship->setPosition(x, y, easeOverTime(50, 0.5f, 2.5f, fromZ, toZ));
}

}  // namespace

void animateSpaceChaseScene(float t) {
    // 1. The battle's sounds end; the explosion is made ready for hawk4.
    if (below(t, 41)) {
        sndAlraam1->stop();
        sndAlraam2->stop();
        sndDragontir1->stop();
        sndDragontir2->stop();
        sndGunfire->stop();
        sndAlraam1->seek(0);
    }

    // 2. Lines 18 to 21 undo the croshot and the tiny sizes from 41.7 s.
    if (atMost(t, 42)) {
        hideAll({bbBoom1, bbBoom2, bbBoom3, bbBoom4, sparkCube, bbSparks1, bbSparks2, bbSparks3, bbSparks4});
        bbExpl1->size = 0.01f;
        bbExpl2->size = 0.01f;
        bbExpl3->size = 0.01f;
        bbCroshot->show();
    }

    // 3.
    camera.setPosition(3, 8, -30);
    fadePlane->setPosition(0, 0, -28);
    fadeIn(39);

    // 4.
    hideAll({croatoan2, croatoan3, tank1, tank2, mamoth1, groundTerrain});
    currentSkybox = spaceSkybox;

    // 5.
    brellikship1->show();
    brellikship1->setPosition(3, -4, 10);
    brellikship1->setRotation(0, -90, 0);
    brellikship1->animate(t);

    // 6 to 9. croship1 keeps the size and rotation the landing gave it.
    flyHawk(hawk2, 0, easeOverTime(39, 0.3f, 4.4f, 0, -60));
    croship1->show();
    croship1->setPosition(0, 0, -100);
    flyHawk(hawk5, 5, easeOverTime(39, 0.3f, 4.4f, 1.5f, -58));
    flyHawk(hawk4, -5, easeOverTime(38.3f, 1, 3.7f, 0, -50));

    // 10. The explosions travel with hawk4, too small to see until 41.7 s.
    bbExpl1->setPosition(-4, 0, easeOverTime(39, 1, 3, 4, -46));
    bbExpl2->setPosition(-4, 0, easeOverTime(39, 1, 3, 5, -45));
    bbExpl3->setPosition(-3.5f, 0, easeOverTime(39, 1, 3, 0, -50));

    // 11. The croshot leaves croship1 and waits at z = -32 from 41.2 s.
    bbCroshot->setPosition(-4.5f, 0, easeOverTime(39, 0.1f, 2, -90, -32));
    bbCroshot->setRotation(0, 0, 0);

    // 12.
    camera.lookAt(hawk2);

    // 13 to 17. Each bolt starts from where its hawk is on this step.
    if (inClosedOpen(t, 40, 42)) {
        const float z5 = zOf(hawk5);
        const float z2 = zOf(hawk2);
        fireBolt(laser1, 0.1f, 40, z2, -150);
        fireBolt(laser2, -0.1f, 40, z2, -150);
        fireBolt(laser3, 5.1f, 40.5f, z5, -150);
        fireBolt(laser4, 4.9f, 40.5f, z5, -150);
        fireBolt(laser5, 0.1f, 40.7f, z2, -150);
        fireBolt(laser6, -0.1f, 40.7f, z2, -150);

        sndFboylas1->play();
        if (atLeast(t, 40.4)) sndFboylas2->play();
        if (atLeast(t, 40.6)) sndFboylas3->play();
    }

    // 18 to 24. The croshot hits hawk4, which rolls over in three explosions.
    if (atLeast(t, 41.7)) {
        bbCroshot->hide();
        burst(bbExpl1, -90);
        burst(bbExpl2, 90);
        burst(bbExpl3, -90);
        hawk4->setRotation(easeOverTime(42, 0.3f, 2, 0, -90), 90, 0);
        sndAlraam1->play();
        if (inClosedOpen(t, 42.5, 43.9)) sndWarning->play();
        fadePlane->setPosition(0, 0, -32);
        fadeOut(43);
    }

    // 25.
    sndNohope->play();

    // 26. Rewound for the shark's bolts.
    if (inClosedOpen(t, 42, 44)) {
        stopAndRewind(sndFboylas1);
        stopAndRewind(sndFboylas2);
        stopAndRewind(sndFboylas3);
    }
}

void animateSharkScene(float t) {
    // 1, 2. The chase ends; the fade plane stays where the chase left it.
    if (below(t, 46)) {
        stopAndRewind(sndAlraam1);
        sndWarning->stop();
        sndAlraam2->seek(0);

        hideAll({croship1, bbExpl1, bbExpl2, bbExpl3, hawk5, hawk4, hawk2, brellikship1, laser1, laser2, laser3,
                 laser4, laser5, laser6});
        sndNohope->stop();
    }

    // 3.
    sndZarthreturns->play();
    shark1->show();

    // 4.
    if (below(t, 46)) fadeIn(44);

    // 5 to 7. The shark comes at the eye, a flare three and one two units behind it.
    shark1->setRotation(0, 90, 0);
    shark1->setPosition(-5, 0, easeOverTime(44, 0.3f, 8, -100, 0));
    bbZoom1->show();
    bbZoom1->setPosition(-5, 0, easeOverTime(44, 0.3f, 8, -103, -3));
    bbZoom2->show();
    bbZoom2->size = 0.5f;
    bbZoom2->setPosition(-5, 0, easeOverTime(44, 0.3f, 8, -102, -2));

    // 8, 9. Twelve bolts in pairs, half a second apart, from the shark's z
    // past the camera.
    const float zs = zOf(shark1);
    cylinder* const bolts[12] = {laser1, laser2, laser3, laser4,  laser5,  laser6,
                                 laser7, laser8, laser9, laser10, laser11, laser12};
    for (int i = 0; i < 12; ++i)
        fireBolt(bolts[i], i % 2 == 0 ? -5.5f : -4.5f, 45 + 0.5f * float(i / 2), zs, 150);

    // 10 to 17.
    if (inClosedOpen(t, 44.9, 50)) sndFboylas1->play();
    if (inClosedOpen(t, 45.4, 50)) sndFboylas2->play();
    if (inClosedOpen(t, 45.9, 50)) sndFboylas3->play();
    if (inClosedOpen(t, 46.3, 50)) sndAlraam1->play();
    if (inClosedOpen(t, 46.4, 50)) sndFboylas4->play();
    if (inClosedOpen(t, 46.9, 50)) sndFboylas5->play();
    if (inClosedOpen(t, 47.4, 50)) sndFboylas6->play();
    if (inClosedOpen(t, 48, 52.5)) sndAlraam2->play();

    // 18.
    camera.lookAt(shark1);

    // 19.
    if (inClosedOpen(t, 50, 51.5)) {
        fadePlane->setPosition(0, 0, -29);
        fadeOut(50);
    }
}

void animateDalekshipScene(float t) {
    // 1.
    sndEvil->play();

    // 2. From here to the end the eye stays close to the origin.
    fadePlane->setPosition(0, 0, -5);
    camera.setPosition(0, 0, -5.5f);
    camera.setTarget(0, 0, 0);

    // 3.
    for (sound* s : {sndFboylas1, sndFboylas2, sndFboylas3, sndFboylas4, sndFboylas5, sndFboylas6}) s->stop();
    sndAlraam1->stop();

    // 4. The shark scene, run before this one, has just shown them. bbZoom2
    // and the bolts stay shown, out of the view.
    shark1->hide();
    bbZoom1->hide();

    // 5.
    if (below(t, 52.5)) fadeIn(51);

    // 6 to 8. All three arrive at 53.5 s, behind the black fade plane.
    if (below(t, 53.5)) {
        flyDalekship(dalekship1, t, 0, 0, 70, 0);
        flyDalekship(dalekship2, t, 4, -1, 80, 3);
        flyDalekship(dalekship3, t, -4, -1, 80, 3);
    }

    // 9.
    if (inClosedOpen(t, 52.5, 53.5)) {
        sndAlraam2->stop();
        fadeOut(52.5f);
    }
}

}  // namespace show
