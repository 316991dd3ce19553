/*
 * Builds the lamp from two 20-sided cylinders, the red one hung inside the translucent one at its
 * centre.
 */
#include "models/dear.h"

dear::dear() {
    outer = addPart(new cylinder(20, 0.35f, 0.5f), {1, 1, 1, 0.7f}, {0, 0, 0}, {}, {}, {}, flatAsBuilt, {}, this);
    inner = addPart(new cylinder(20, 0.25f, 0.49f), {1, 0, 0}, {0, 0, 0}, {}, {}, {}, flatAsBuilt, {}, outer);
    objectList.push_back(this);
}

object3D* dear::clone() { return new dear(*this); }
