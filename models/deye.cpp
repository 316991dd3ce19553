/*
 * Builds the eye stalk as a chain: disc, then stalk, then three rings on the stalk, so turning the
 * disc carries the stalk and rings.
 */
#include "models/deye.h"

deye::deye() {
    disc = addPart(new cylinder(20, 0.5f, 0.1f), {0, 0, 0}, {0, 0, 0}, {90, 1, 1}, {}, 0.3f, flatAsBuilt, {}, this);
    stalk = addPart(new sweep("dalekeyestalk.txt", 16), {0, 0, 0}, {1.35f, 0, 0}, {1, 1, -90}, {}, {}, flatAsBuilt,
                    {}, disc);
    // The white ring sits at y 0.9 on the stalk, the two blue ones at -0.15 and 0.
    ring1 = addPart(new torus(6, 10, 0.2f, 0.05f), {1, 1, 1}, {0, 0.9f, 0}, {}, {}, {}, flatAsBuilt, {}, stalk);
    ring2 = addPart(new torus(6, 10, 0.15f, 0.05f), {0, 0, 1}, {0, -0.15f, 0}, {}, {}, {}, flatAsBuilt, {}, stalk);
    ring3 = addPart(new torus(6, 10, 0.2f, 0.05f), {0, 0, 1}, {0, 0, 0}, {}, {}, {}, flatAsBuilt, {}, stalk);
    objectList.push_back(this);
}

object3D* deye::clone() { return new deye(*this); }
