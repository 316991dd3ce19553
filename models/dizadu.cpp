#include "models/dizadu.h"

#include "engine/math3d.h"
#include "shapes/tsphere.h"

namespace {

const partColour grey{0.6f, 0.6f, 0.6f};

}  // namespace

dizadu::dizadu() {
    texDizadu = modelTexture("dizadu.jpg");
    texMoon = modelTexture("moon.jpg");
    planet = addPart(new tsphere(20), grey, {0, 0, 0}, {}, {}, 2, flatAsBuilt, {texDizadu, 1, 1}, this);
    // Under the planet, the moon's position is in units of the planet's size 2.
    moon = addPart(new tsphere(20), grey, {-2, 0.5f, -2}, {}, {}, 0.5f, flatAsBuilt, {texMoon, 1, 1}, planet);
    objectList.push_back(this);
}

object3D* dizadu::clone() { return new dizadu(*this); }

void dizadu::animate(float t) {
    planet->setRotation(0, t - 90, 0);
    // The moon runs at 2 degrees per unit of t on a circle of radius 3 in the
    // turning planet's frame: 3 degrees per unit of t as seen from outside.
    const float u = t + t;
    moon->setPosition(-3 * sinDeg(u), 0.5f, -3 * cosDeg(u));
}

partList dizadu::parts() { return partList() << planet << moon; }
