/*
 * Assembles the light tank. The four track units and the hull hang directly from the tank, and the
 * gun hangs from the turret, so when animate swings the turret the gun follows it.
 */
#include "models/tank.h"

#include "engine/math3d.h"

namespace {

const partColour trackBrown{0.255f, 0.118f, 0.085f};
const partColour hullGreen{0.05f, 0.118f, 0.085f};

}  // namespace

tank::tank() {
    track1 = addPart(new tracks, trackBrown, {-2, -0.5f, 2.5f}, {}, {}, {}, flatAsBuilt, {}, this);
    track2 = addPart(new tracks, trackBrown, {2, -0.5f, 2.5f}, {}, {}, {}, flatAsBuilt, {}, this);
    track3 = addPart(new tracks, trackBrown, {-2, -0.5f, -2.5f}, {}, {}, {}, flatAsBuilt, {}, this);
    track4 = addPart(new tracks, trackBrown, {2, -0.5f, -2.5f}, {}, {}, {}, flatAsBuilt, {}, this);
    body = addPart(new tbody, hullGreen, {0, 0, 0}, {}, {}, {}, flatAsBuilt, {}, this);
    // The turret sits 0.73 up and 0.5 forward at size 0.75, with no rest rotation, since animate
    // sets it.
    turret = addPart(new tcockpit, hullGreen, {0.5f, 0.73f, 0}, {}, {}, 0.75f, flatAsBuilt, {}, this);
    gun = addPart(new extrusion("pipeprofile.txt", "gunpath.txt"), {0.2f, 0.118f, 0.085f}, {-5, 0.5f, 0},
                  {-10, -90, 1}, {}, {}, flatAsBuilt, {}, turret);
    objectList.push_back(this);
}

object3D* tank::clone() { return new tank(*this); }

// sinDeg(10 * t) completes a cycle every 36 units of t; at t = 9 the turret is at its full 40
// degrees.
void tank::animate(float t) { turret->setRotation(0, 40 * sinDeg(10 * t), 0); }
