/*
 * Assembles the dalek's neck from a dark cylinder core, a gear ring and four light rings, each
 * added directly under this object, then registers the whole in objectList.
 */
#include "models/dnecksection.h"

dnecksection::dnecksection() {
    const partColour light = {0.6f, 0.6f, 0.6f};
    core = addPart(new cylinder(20, 0.55f, 0.29f), {0.255f, 0.255f, 0.255f}, {0, 0, 0}, {}, {}, {}, flatAsBuilt, {},
                   this);
    // Flattened to the core's height; the scale reaches no other part.
    gearRing = addPart(new gear(10, 0.5f, 0.57f), light, {0, 0, 0}, {}, {1, 0.29f, 1}, {}, flatAsBuilt, {}, this);
    // The rings sit at y = -0.27, -0.1, 0.1 and 0.3 with radius 0.6, past the core's 0.55; the
    // thin top ring spans 0.29 to 0.31, just above the core's top.
    ring1 = addPart(new cylinder(20, 0.6f, 0.03f), light, {0, -0.27f, 0}, {}, {}, {}, flatAsBuilt, {}, this);
    ring2 = addPart(new cylinder(20, 0.6f, 0.03f), light, {0, -0.1f, 0}, {}, {}, {}, flatAsBuilt, {}, this);
    ring3 = addPart(new cylinder(20, 0.6f, 0.03f), light, {0, 0.1f, 0}, {}, {}, {}, flatAsBuilt, {}, this);
    ring4 = addPart(new cylinder(20, 0.6f, 0.01f), light, {0, 0.3f, 0}, {}, {}, {}, flatAsBuilt, {}, this);
    objectList.push_back(this);
}

object3D* dnecksection::clone() { return new dnecksection(*this); }
