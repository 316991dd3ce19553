// The fleet assembly (20 to 25.5 s): four brellikships and six hawks fly in
// along +z while the camera looks at the formation. The hawk attack (25.5 to
// 29.5 s): croship1 flies past the enlarged planet and its croshot hits
// hawk4, which rolls over inside five growing explosions.
#include "show/scene.h"

#include "engine/camera.h"
#include "engine/clock.h"
#include "engine/sound.h"
#include "models/brellikship.h"
#include "models/croship.h"
#include "models/dizadu.h"
#include "models/hawk.h"
#include "shapes/billboard.h"

namespace show {

namespace {

// The ten ships of the fleet, in the order both scenes show and hide them.
void setFleetShown(bool shown) {
    object3D* const ships[] = {brellikship1, brellikship2, hawk1, hawk2,        hawk3,
                               hawk6,        hawk4,        hawk5, brellikship3, brellikship4};
    for (object3D* ship : ships) shown ? ship->show() : ship->hide();
}

}  // namespace

void animateFleetAssemblyScene(float t) {
    if (!atLeast(t, 20)) return;

    // The planet scene showed dizadu1 up to now.
    dizadu1->hide();
    setFleetShown(true);

    // The fade starts just after 20 s: at 20 exactly the plane is still black.
    if (inClosed(t, 20.00001, 21.00001)) {
        fadeIn(20);
        sndAssemblefleet->play();
    }
    if (atLeast(t, 24.5)) sndAssemblefleet->stop();

    camera.setTarget(0, 3, 0);

    // Its move began at 19 s, so it is already under way at 20 s.
    brellikship1->animate(t);
    brellikship1->setPosition(0, 3, easeOverTime(19, 1, 4, 0, 15));
    brellikship2->animate(t);
    brellikship2->setPosition(-4, 3, easeOverTime(20, 1, 5, -30, 0));
    // The hawks and the last two brellikships are still on their way when
    // the scene ends.
    hawk1->setPosition(4, 2, easeOverTime(20, 1, 5, -30, 0));
    hawk3->setPosition(0, 4, easeOverTime(20, 1, 5, -40, -10));
    hawk2->setPosition(1, 2, easeOverTime(20, 1, 7, -30, 0));
    hawk6->setPosition(7, 7, easeOverTime(20, 1, 7, -30, 0));
    hawk4->setPosition(3, 7, easeOverTime(20, 1, 7, -50, -20));
    hawk5->setPosition(-7, 7, easeOverTime(20, 1, 7, -30, 0));
    brellikship3->setPosition(-5, -5, easeOverTime(20, 1, 7, -30, 0));
    brellikship4->setPosition(5, -5, easeOverTime(20, 1, 7, -30, 0));
    brellikship3->animate(t);
    brellikship4->animate(t);

    if (inClosed(t, 24.5, 25.5)) fadeOut(24.5f);
}

void animateHawkAttackScene(float t) {
    // At 25.5 s the fleet assembly has just shown the fleet in this step.
    setFleetShown(false);

    if (inClosed(t, 25.5, 28)) {
        sndNostop->play();
        fadeIn(25.5f);
        bbCroshot->show();
    }
    if (inClosed(t, 27.5, 29.2)) sndAlraam1->play();
    if (atLeast(t, 28.01)) {
        sndNostop->stop();
        fadeOut(28.5f);
    }

    croship1->show();
    dizadu1->show();
    hawk4->show();

    // The planet, ten times larger, stands behind the flight.
    dizadu1->size = 10;
    dizadu1->animate(t);
    dizadu1->setPosition(-25, -10, -8);

    // The camera's target follows the croship's x.
    croship1->setRotation(lerpOverTime(25, 29.5f, 0, 90), 0, 45);
    croship1->setPosition(easeOverTime(25.5f, 1, 7, 10, -20), easeOverTime(25.5f, 1, 3, 11, -1),
                          easeOverTime(25.5f, 1, 20, -3, 3));
    camera.setTarget(easeOverTime(25.5f, 1, 7, 10, -20), 5, 0);

    // The croshot flies from the croship to the hawk by 27.5 s.
    bbCroshot->setPosition(easeOverTime(25.5f, 0.01f, 1.99f, 10, 0.5f), easeOverTime(25.5f, 0.01f, 1.99f, 11, 7),
                           easeOverTime(25.5f, 0.01f, 1.99f, -3, -8));
    bbCroshot->setRotation(0, 0, easeOverTime(25.5f, 0.01f, 2, 0, 90));

    hawk4->setRotation(0, 25, 0);
    hawk4->setPosition(easeOverTime(25.5f, 0.01f, 4, -1, 2), 7, -10);

    // The hit: the croshot shown above goes, the hawk rolls over, and five
    // explosions a hundredth apart, so that none coincide, grow on one spot.
    if (above(t, 27.5)) {
        bbCroshot->hide();
        hawk4->setRotation(easeOverTime(27.5f, 0.5f, 2, 0, -90), 25, 0);

        const float growth = easeOverTime(27.5f, 0.01f, 2, 1, 5);
        bbExpl1->setPosition(easeOverTime(27.5f, 0.01f, 2, 0.5f, 1), 7, -9);
        bbExpl1->size = growth;
        bbExpl1->show();
        bbExpl2->setPosition(-0.01f, 7.01f, -9);
        bbExpl2->size = growth;
        bbExpl2->show();
        bbExpl3->setPosition(0.01f, 6.09f, -9);
        bbExpl3->size = growth;
        bbExpl3->show();
        bbExpl4->setPosition(0.01f, 7, -9.3f);
        bbExpl4->size = growth;
        bbExpl4->show();
        bbExpl5->setPosition(-0.01f, 7, easeOverTime(27.5f, 0.01f, 2, -8.5f, -6));
        bbExpl5->size = growth;
        bbExpl5->show();

        fadeOut(28.5f);
    }

    // The screen holds nothing while the fade-out completes.
    if (atLeast(t, 29.2)) {
        sndAlraam1->stop();
        hawk4->hide();
        croship1->hide();
        dizadu1->hide();
        bbExpl1->hide();
        bbExpl2->hide();
        bbExpl3->hide();
        bbExpl4->hide();
        bbExpl5->hide();
    }
}

}  // namespace show
