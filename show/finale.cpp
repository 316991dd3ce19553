// The dalek finale (53.5 s to the end): three robots in a row on a rocky
// floor before a rocky wall, each moving with its own phase. The eye and the
// fade plane are the dalekship scene's, which still runs before this one.
#include "show/scene.h"

#include "engine/light.h"
#include "engine/sound.h"
#include "models/croship.h"
#include "models/dalek.h"
#include "shapes/plane.h"

namespace show {

void animateDalekScene(float t) {
    // 1.
    sndAmbience->play();

    // 2. From behind the eye, above and to the left of the view; resetShow
    // puts it back.
    light0->setPosition(30, 10, -25);

    // 3.
    croship1->hide();

    // 4.
    dalek1->show();
    dalek3->show();
    dalek2->show();

    // 5, 6. Both planes 20 by 20: the wall closes the view behind the robots.
    rockyWall->show();
    rockyWall->size = 10;
    rockyWall->setPosition(0, 0, 6);
    rockyFloor->show();
    rockyFloor->setRotation(90, 0, 0);
    rockyFloor->setPosition(0, -2.21f, 0);
    rockyFloor->size = 10;

    // 7 to 9. The middle one a unit nearer the eye.
    dalek1->setPosition(3, -1, 4);
    dalek1->setRotation(0, 90, 0);
    dalek2->setPosition(0, -1, 3);
    dalek2->setRotation(0, 90, 0);
    dalek3->setPosition(-3, -1, 4);
    dalek3->setRotation(0, 90, 0);

    // 10. dalek3 shows now the pose dalek1 reaches seventy seconds later.
    dalek1->animate(t);
    dalek2->animate(1.5f * t);
    dalek3->animate(t + 70);
}

}  // namespace show
