#include "models/brellikship.h"

#include "shapes/cube.h"
#include "shapes/cylinder.h"
#include "shapes/torus.h"
#include "shapes/tsphere.h"

namespace {

const partColour hull{0.6f, 0.6f, 0.8f};
const partColour window{0, 0.15f, 0.25f};

// Ring k's place on the spine, its radius and the half length of its spokes.
struct ringRow {
    float y, radius, spokeHalfLength;
};
const ringRow ringRows[4] = {{-1.5f, 1.5f, 1.5f}, {-0.3f, 2, 1.8f}, {0.8f, 1.7f, 1.8f}, {1.8f, 1.5f, 1.5f}};

// Each ring's angle ahead of the spin 15 t.
const float ringLead[4] = {-10, 5, 20, 35};

}  // namespace

brellikship::brellikship() {
    texOrganic = modelTexture("organic.jpg");
    texOrganicYellow = modelTexture("organicyellow.jpg");
    texOrganicYellow2 = modelTexture("organicyellow2.jpg");

    // The spine's (0, 0, 90) lays its Y axis, and so the rings' axis, along the ship's -X.
    spine = addPart(new cylinder(20, 0.2f, 3), hull, {0, 0, 0}, {0, 0, 90}, {}, {}, smoothShaded, {}, this);
    bowSphere = addPart(new tsphere(16), hull, {0, 3.35f, 0}, {}, {}, 0.5f, smoothShaded, {}, spine);
    sternSphere = addPart(new tsphere(16), hull, {0, -3, 0}, {}, {}, 0.5f, smoothShaded, {}, spine);
    sternCube = addPart(new cube(), hull, {0, -0.6f, 0}, {}, {}, 0.5f, flatAsBuilt, {}, sternSphere);
    for (int k = 0; k < 4; ++k) {
        const ringRow& r = ringRows[k];
        rings[k] = addPart(new torus(10, 20, r.radius, 0.3f), hull, {0, r.y, 0}, {}, {}, {}, smoothShaded, {}, spine);
        hubs[k] = addPart(new cylinder(20, 0.22f, 0.1f), hull, {0, 0, 0}, {}, {}, {}, smoothShaded, {}, rings[k]);
        // Two spokes crossed at plus and minus 45 degrees in the ring's plane.
        spokes[2 * k] = addPart(new cylinder(10, 0.05f, r.spokeHalfLength), hull, {0, 0, 0}, {45, 0, 90}, {}, {},
                                smoothShaded, {}, rings[k]);
        spokes[2 * k + 1] = addPart(new cylinder(10, 0.05f, r.spokeHalfLength), hull, {0, 0, 0}, {-45, 0, 90}, {},
                                    {}, smoothShaded, {}, rings[k]);
    }
    windows[0] = addPart(new cylinder(10, 0.1f, 0.3f), window, {0.2f, 0.95f, 0}, {90, 0, 90}, {}, {}, flatAsBuilt, {},
                         bowSphere);
    windows[1] =
        addPart(new cylinder(10, 0.1f, 0.3f), window, {-0.2f, 0.67f, 0.3f}, {}, {}, {}, flatAsBuilt, {}, bowSphere);
    windows[2] =
        addPart(new cylinder(10, 0.1f, 0.3f), window, {-0.2f, 0.67f, -0.3f}, {}, {}, {}, flatAsBuilt, {}, bowSphere);
    objectList.push_back(this);
}

object3D* brellikship::clone() { return new brellikship(*this); }

void brellikship::animate(float t) {
    const float s = 15 * t;
    for (int k = 0; k < 4; ++k) rings[k]->setRotation(0, s + ringLead[k], 0);
}

partList brellikship::parts() {
    return partList() << spine << bowSphere << sternSphere << sternCube << rings << spokes << windows << hubs;
}
