#include "models/dhead.h"

dhead::dhead() {
    dome = addPart(new sweep("dalekhead.txt", 16), {0.6f, 0.6f, 0.6f}, {0, 0, 0}, {}, {}, {}, flatAsBuilt, {}, this);
    eye = addPart(new deye(), {}, {0.5f, 0, 0}, {}, {}, {}, flatAsBuilt, {}, dome);
    ear1 = addPart(new dear(), {}, {0, 0.1f, 0.5f}, {45, 1, 1}, {}, 0.3f, flatAsBuilt, {}, dome);
    ear2 = addPart(new dear(), {}, {0, 0.1f, -0.5f}, {-45, 1, 1}, {}, 0.3f, flatAsBuilt, {}, dome);
    objectList.push_back(this);
}

object3D* dhead::clone() { return new dhead(*this); }

// The eye stalk nods up and down by 20 degrees, once every 12 units of t.
void dhead::animate(float t) { eye->setRotation(0, 0, -20 * sinDeg(30 * t)); }
