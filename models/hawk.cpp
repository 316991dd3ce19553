/*
 * Assembles the fighter from three hull slabs, three wing plates and a torus. mid is the only part
 * hung directly under the hawk; top, base and the side wings hang from mid, while the tail fin and
 * ring hang from top, so they follow the upper hull's placement.
 */
#include "models/hawk.h"

#include "models/hawkbase.h"
#include "models/hawkmid.h"
#include "models/hawktop.h"
#include "models/shipwing.h"
#include "shapes/torus.h"

namespace {

const partColour slabGrey{0.6f, 0.6f, 0.6f};
const partColour hullGrey{0.8f, 0.8f, 0.8f};
const partColour wingRed{1, 0, 0};

}  // namespace

hawk::hawk() {
    mid = addPart(new hawkmid(), slabGrey, {0, 0, 0}, {}, {}, {}, flatAsBuilt, {}, this);
    top = addPart(new hawktop(), hullGrey, {0, 1.2f, 0}, {}, {}, {}, flatAsBuilt, {}, mid);
    base = addPart(new hawkbase(), hullGrey, {0, -0.7f, 0}, {}, {}, {}, flatAsBuilt, {}, mid);
    // The side wings sit at x = -4, 2 either side of the hull's centre line, each with its own
    // turn.
    wing1 = addPart(new shipwing(), wingRed, {-4, 0, 2}, {0, -90, 0}, {}, {}, flatAsBuilt, {}, mid);
    wing2 = addPart(new shipwing(), wingRed, {-4, 0, -2}, {180, 90, 0}, {}, {}, flatAsBuilt, {}, mid);
    tailFin = addPart(new shipwing(), wingRed, {-4, 0, 0}, {90, 0, 0}, {}, {}, flatAsBuilt, {}, top);
    // The ring sits 2.5 forward and 0.3 down in top's frame, toward the nose end.
    ring = addPart(new torus(12, 8, 1, 0.2f), {0.1f, 0.1f, 0.1f}, {2.5f, -0.3f, 0}, {}, {}, {}, flatAsBuilt, {},
                   top);
    objectList.push_back(this);
}

object3D* hawk::clone() { return new hawk(*this); }

partList hawk::parts() { return partList() << top << mid << base << wing1 << wing2 << tailFin << ring; }
