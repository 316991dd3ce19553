/*
 * Builds the saucer from textured spheres, with the disc and its pods parented under the hull, and
 * turns the disc and pods from t.
 */
#include "models/dalekship.h"

namespace {

const partColour grey{0.6f, 0.6f, 0.6f};

// On the disc's unscaled frame, 45 degrees apart and 0.15 below its centre,
// so they sit inside its rim.
const float podPlaces[8][3] = {
    {1.3f, -0.15f, 0},      {-1.3f, -0.15f, 0},     {0, -0.15f, 1.3f},      {0, -0.15f, -1.3f},
    {0.91f, -0.15f, 0.91f}, {-0.91f, -0.15f, 0.91f}, {-0.91f, -0.15f, -0.91f}, {0.91f, -0.15f, -0.91f},
};

}  // namespace

dalekship::dalekship() {
    texHull = modelTexture("lightrockyback.gif");
    texPods = modelTexture("goldholes.jpg");
    texDisc = modelTexture("lightrockyback2.gif");
    hull = addPart(new tsphere(16), grey, {0, 0, 0}, {}, {1, 0.8f, 1}, {}, flatAsBuilt, {texHull, 10, 10}, this);
    ring = addPart(new torus(12, 8, 0.3f, 0.15f), {0, 0, 0}, {0.7f, 0.3f, 0}, {}, {}, 0.8f, flatAsBuilt, {}, hull);
    disc = addPart(new tsphere(16), grey, {0, -0.15f, 0}, {}, {2, 0.3f, 2}, {}, flatAsBuilt, {texDisc, 20, 5}, hull);
    // The diagonal pods use 0.91, about 1.3 × cos 45°, so all eight lie on nearly the same circle.
    for (int i = 0; i < 8; ++i)
        pods[i] = addPart(new tsphere(16), grey, {podPlaces[i][0], podPlaces[i][1], podPlaces[i][2]}, {},
                          {0.8f, 0.6f, 0.8f}, 0.5f, flatAsBuilt, {texPods, 5, 5}, disc);
    objectList.push_back(this);
}

object3D* dalekship::clone() { return new dalekship(*this); }

void dalekship::animate(float t) {
    // Pods are children of the disc, so they ride round with it while each turns on its own: t = 2
    // gives the disc 50 degrees and each pod -60.
    disc->setRotation(0, 25 * t, 0);
    // One angle for all eight pods.
    const float podAngle = -15 * t * 2;
    for (tsphere* pod : pods) pod->setRotation(0, podAngle, 0);
}
