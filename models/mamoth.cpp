/*
 * Assembles the heavy tank and drives its turret. Each of the four track units carries a grey
 * cover cube, and the hull sits at the origin. The turret carries both guns, the side boxes and
 * the base, so turning it in animate turns all of them together.
 */
#include "models/mamoth.h"

#include "engine/math3d.h"

namespace {

const partColour trackBrown{0.255f, 0.118f, 0.085f};
const partColour grey{0.4f, 0.4f, 0.4f};
const partColour gunGrey{0.2f, 0.2f, 0.2f};
// Each cover is a cube stretched to 2.8 by 0.3 by 1.3 and then sized 0.55; the stretch and the
// size go to addPart separately.
const partVector coverScale{2.8f, 0.3f, 1.3f};
const partVector sideBoxScale{0.6f, 1, 2};

}  // namespace

mamoth::mamoth() {
    track1 = addPart(new tracks, trackBrown, {-2, -0.5f, 2.5f}, {}, {}, {}, flatAsBuilt, {}, this);
    // Each cover sits 0.5 above its track's centre, offset 0.1 in z toward the hull: -0.1 for the
    // +z tracks and +0.1 for the -z ones.
    trackCover1 = addPart(new cube, grey, {0, 0.5f, -0.1f}, {}, coverScale, 0.55f, flatAsBuilt, {}, track1);
    track2 = addPart(new tracks, trackBrown, {2, -0.5f, 2.5f}, {}, {}, {}, flatAsBuilt, {}, this);
    trackCover2 = addPart(new cube, grey, {0, 0.5f, -0.1f}, {}, coverScale, 0.55f, flatAsBuilt, {}, track2);
    track3 = addPart(new tracks, trackBrown, {-2, -0.5f, -2.5f}, {}, {}, {}, flatAsBuilt, {}, this);
    trackCover3 = addPart(new cube, grey, {0, 0.5f, 0.1f}, {}, coverScale, 0.55f, flatAsBuilt, {}, track3);
    track4 = addPart(new tracks, trackBrown, {2, -0.5f, -2.5f}, {}, {}, {}, flatAsBuilt, {}, this);
    trackCover4 = addPart(new cube, grey, {0, 0.5f, 0.1f}, {}, coverScale, 0.55f, flatAsBuilt, {}, track4);
    body = addPart(new tbody, {0.8f, 0.7f, 0.1f}, {0, 0, 0}, {}, {}, {}, flatAsBuilt, {}, this);
    // Turned 90 about y at rest; whenever animate runs, it replaces this rotation with (0, 90 ±
    // 20, 0).
    turret = addPart(new mcockpit, {0.7f, 0.6f, 0.1f}, {0.5f, 0.73f, 0}, {1, 90, 1}, {}, 1.5f, flatAsBuilt, {}, this);
    // The guns hang 0.6 either side of the turret's centre line at z = -2, turned 180 about y and
    // tilted 5 degrees.
    gun1 = addPart(new extrusion("pipeprofile.txt", "gunpath.txt"), gunGrey, {0.6f, 0.2f, -2}, {-5, 180, 1}, {},
                   0.5f, flatAsBuilt, {}, turret);
    gun2 = addPart(new extrusion("pipeprofile.txt", "gunpath.txt"), gunGrey, {-0.6f, 0.2f, -2}, {-5, 180, 1}, {},
                   0.5f, flatAsBuilt, {}, turret);
    sideBox1 = addPart(new cube, grey, {-1.2f, 0.1f, 0.1f}, {}, sideBoxScale, 0.35f, flatAsBuilt, {}, turret);
    sideBox2 = addPart(new cube, grey, {1.2f, 0.1f, 0.1f}, {}, sideBoxScale, 0.35f, flatAsBuilt, {}, turret);
    // The base is black, 0.4 below the turret's centre.
    turretBase = addPart(new cylinder(16, 0.8f, 0.2f), {0, 0, 0}, {0, -0.4f, 0}, {}, {}, {}, flatAsBuilt, {}, turret);
    objectList.push_back(this);
}

object3D* mamoth::clone() { return new mamoth(*this); }

// sinDeg(30 * t) completes a cycle every 12 units of t, so the y angle runs between 70 and 110; at
// t = 3 it is 90 - 20 = 70.
void mamoth::animate(float t) { turret->setRotation(0, 90 - 20 * sinDeg(30 * t), 0); }
