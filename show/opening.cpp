// The opening: the cro fleet, the croatoan, the spheres and the planet.
#include "show/scene.h"

#include "engine/camera.h"
#include "engine/clock.h"
#include "engine/sound.h"
#include "models/croatoan.h"
#include "models/crofighter.h"
#include "models/croship.h"
#include "models/dizadu.h"
#include "shapes/plane.h"
#include "shapes/sphere.h"

#include <array>

namespace show {

namespace {

// Every ship of the fleet flies its x over the whole scene: 1 s speeding up,
// 5 s cruising, 1 s slowing down to a stop at 7 s.
float fleetX(float from, float to) { return easeOverTime(0, 1, 5, from, to); }

void flyCroship(croship* ship, float t, float fromX, float toX, float y, float z) {
    ship->show();
    ship->setPosition(fleetX(fromX, toX), y, z);
    ship->animate(t);
}

void flyCrofighter(crofighter* fighter, float t, float fromX, float toX, float y, float z) {
    fighter->show();
    fighter->animate(t);
    fighter->setPosition(fleetX(fromX, toX), y, z);
}

// A sphere that turns from green to red over one second from `start`.
void redden(sphere* s, float start) {
    s->setOpaqueColour(easeOverTime(start, 0.3f, 0.4f, 0, 1), easeOverTime(start, 0.3f, 0.4f, 1, 0), 0);
}

std::array<sphere*, 10> spheres() { return {sph1, sph2, sph3, sph4, sph5, sph6, sph7, sph8, sph9, sph10}; }

}  // namespace

void animateCroFleetScene(float t) {
    // The fade-in is held until the fade-out takes over, so that its ramp
    // reaches full transparency at 1.1 s at any step rate; stopping it at
    // 1 s would leave the alpha of the last step before 1 s on the plane.
    if (inClosedOpen(t, 0, 6)) fadeIn(0.1f);
    if (inClosed(t, 0.1, 5.5)) sndDarktime->play();
    if (atLeast(t, 5.6)) sndDarktime->stop();

    flyCroship(croship1, t, 10, -10, 0, 0);
    flyCroship(croship2, t, 11, -9, -0.5f, -5);
    flyCroship(croship3, t, 10, 0, 0, 5);

    // These three keep their built places, now relative to the lead ship, and
    // so fly in formation with it.
    for (crofighter* fighter : {crofighter1, crofighter2, crofighter3}) {
        fighter->show();
        fighter->animate(t);
        fighter->parent = croship1;
    }

    flyCrofighter(crofighter4, t, 10, -20, 2, 5);
    flyCrofighter(crofighter5, t, 10, -20, 2, -5);
    flyCrofighter(crofighter6, t, 10, -20, 3, 0);
    flyCrofighter(crofighter7, t, 13, -15, 2, 2);
    flyCrofighter(crofighter8, t, 15, -15, 2, 1);
    flyCrofighter(crofighter9, t, 15, -15, 3, -4);

    camera.lookAt(croship1);

    if (atLeast(t, 6)) fadeOut(6);
}

void animateCroatoanScene(float t) {
    // No camera line: the target stays on the lead ship's last place, where
    // the croatoan stands.
    if (inClosed(t, 7, 8)) {
        fadeIn(7);
        croatoan1->show();
    }

    croship1->hide();
    croship2->hide();
    croship3->hide();
    for (crofighter* fighter : {crofighter1, crofighter2, crofighter3, crofighter4, crofighter5, crofighter6,
                                crofighter7, crofighter8, crofighter9})
        fighter->hide();

    croatoan1->animate(t);

    if (inClosed(t, 7.5, 9.5)) sndCroatoan->play();
    if (atLeast(t, 9.6)) sndCroatoan->stop();

    if (inClosed(t, 9, 10)) fadeOut(9);
}

void animateSpheresScene(float t) {
    if (inOpenClosed(t, 10, 11)) {
        croatoan1->hide();
        fadeIn(10);
    }

    if (inClosed(t, 10, 13)) sndPlanetafterplanet->play();
    if (atLeast(t, 13.5)) sndPlanetafterplanet->stop();

    for (sphere* s : spheres()) s->show();

    redden(sph7, 10.5f);
    redden(sph10, 11);
    redden(sph9, 12);
    redden(sph2, 12.5f);

    // The dive toward the centre sphere.
    camera.lookAt(sph1);
    camera.setPosition(0, easeOverTime(13, 0.3f, 0.4f, 4, 1), easeOverTime(13, 0.3f, 0.4f, 12, 2));

    // The fade plane goes just in front of where the dive ends.
    if (inOpenClosed(t, 13, 14)) {
        fadePlane->setPosition(0, 0, 1.5f);
        fadeOut(13);
    }
}

void animateDizaduScene(float t) {
    // Runs after the spheres scene in the same step, so from 14 s it undoes
    // that scene's spheres and eye for the frame.
    if (above(t, 14)) {
        if (inOpenClosed(t, 14, 15.5)) {
            fadePlane->setPosition(0, 0, 8);
            fadeIn(14.5f);
        }

        if (inClosed(t, 14.2, 18)) sndDrawtheline->play();
        if (atLeast(t, 18.8)) sndDrawtheline->stop();

        for (sphere* s : spheres()) s->hide();

        camera.setPosition(0, 4, 12);

        dizadu1->show();
        dizadu1->animate(t);
    }

    if (inClosed(t, 18, 19)) fadeOut(18);
}

}  // namespace show
