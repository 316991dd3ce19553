// The timeline: on every clock step, the scenes whose windows hold the show
// time, in a fixed order, and the end of the show at 60 s.
//
// Every value is set from the show time alone, so a step needs nothing but
// showTime; within a step a later line wins over an earlier one, and what no
// line sets keeps the value of the last step that set it.
//
// Sound cues: a play request is issued on every step of its window, and
// sound::play starts a sound only while its playing flag is clear. Only a
// stop clears the flag (reaching the end does not), so a sound starts at the
// first step of its window, plays once, and starts again only after a stop;
// it then continues where it stopped unless it was rewound.
#include "show/scene.h"
#include "show/show.h"

#include "engine/clock.h"
#include "engine/shell.h"
#include "engine/sound.h"
#include "models/dalek.h"
#include "models/dalekship.h"
#include "shapes/plane.h"

namespace show {

void fadeIn(float s) { fadePlane->setColour(0, 0, 0, easeOverTime(s, 0.3f, 0.4f, 1, 0)); }

void fadeOut(float s) { fadePlane->setColour(0, 0, 0, easeOverTime(s, 0.3f, 0.4f, 0, 1)); }

}  // namespace show

using namespace show;

void updateShow() {
    // 1.
    const float t = showTime;

    // 2.
    if (below(t, 10)) sndMusic->play();

    // 3.
    if (atMost(t, 7))
        animateCroFleetScene(t);
    else if (atMost(t, 10))
        animateCroatoanScene(t);

    // 4. The planet scene hides the spheres again from 14 s, the fleet
    // assembly the planet from 20 s.
    if (inOpenClosed(t, 10, 25.5)) {
        animateSpheresScene(t);
        animateDizaduScene(t);
        animateFleetAssemblyScene(t);
    }

    // 5. At 25.5 after step 4, so the hawk attack hides the fleet.
    if (inClosed(t, 25.5, 29.4999)) animateHawkAttackScene(t);

    // 6. (29.4999, 29.5] runs no scene: the frame keeps the step before.
    if (inOpen(t, 29.5, 39)) animateLandingBattleScene(t);

    // 7.
    if (inClosedOpen(t, 39, 44)) animateSpaceChaseScene(t);

    // 8. No upper bound; [44, 44.01) runs no scene.
    if (atLeast(t, 44.01)) animateSharkScene(t);

    // 9. After the shark scene, whose objects it hides again.
    if (atLeast(t, 51)) animateDalekshipScene(t);

    // 10.
    if (inClosedOpen(t, 53.5, 59)) {
        fadeIn(53.5f);
        dalekship1->hide();
        dalekship2->hide();
        dalekship3->hide();
        animateDalekScene(t);
    }

    // 11.
    if (atLeast(t, 59)) {
        fadeOut(59);
        animateDalekScene(t);
    }

    // 12. The finale has just requested the ambience, so this stops it. The
    // idle step that follows stops the rest and freezes the clock.
    if (atLeast(t, 60)) {
        sndAmbience->stop();
        sndEvil->stop();
        dalek1->hide();
        dalek3->hide();
        dalek2->hide();
        rockyWall->hide();
        rockyFloor->hide();
        sndMusic->stop();
        showState = showFinished;
    }
}
