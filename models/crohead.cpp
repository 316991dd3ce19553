/*
 * Builds the croatoan's head as a chain under a small pivot cube, and hides or shows all its parts
 * together. Every other part hangs off the skull, so moving or turning the pivot carries skull,
 * horns, eyes and antennae with it.
 */
#include "models/crohead.h"

#include "models/composite.h"
#include "models/crohorns.h"
#include "models/cropalette.h"
#include "shapes/cube.h"
#include "shapes/cylinder.h"
#include "shapes/tsphere.h"

crohead::crohead() {
    texOrganic = modelTexture("organic.jpg");
    texOrganicYellow = modelTexture("organicyellow.jpg");
    texOrganicYellow2 = modelTexture("organicyellow2.jpg");

    pivot = addPart(new cube(), {}, {0, 0, 0}, {}, {}, 0.2f, flatAsBuilt, {}, this);
    // Size 8 under the pivot's 0.2 gives the skull 1.6 times its own size, then stretched to three
    // times as long in x as across.
    skull = addPart(new tsphere(16), croGrey, {0, 0, 0}, {0, 0, 20}, {1.5f, 0.5f, 0.5f}, 8.0f, flatAsBuilt,
                    {texOrganic, 3, 2}, pivot);
    // The two antennae mirror each other in z: positions 0.5 and -0.5, first angles 20 and -20.
    antennae[0] = addPart(new cylinder(4, 0.02f, 0.5f), croBrown, {1, 0.5f, 0.5f}, {20, 0, -45}, {}, {},
                          smoothShaded, {}, skull);
    antennae[1] = addPart(new cylinder(4, 0.02f, 0.5f), croBrown, {1, 0.5f, -0.5f}, {-20, 0, -45}, {}, {},
                          smoothShaded, {}, skull);
    horns = addPart(new crohorns(), {}, {-1.2f, 0, 0}, {180, 0, 30}, {}, {}, flatAsBuilt, {}, skull);
    eyes[0] = addPart(new tsphere(16), croGrey, {-0.7f, 0, 0.5f}, {}, {}, 0.35f, flatAsBuilt,
                      {texOrganicYellow2, 2, 2}, skull);
    eyes[1] = addPart(new tsphere(16), croGrey, {-0.7f, 0, -0.5f}, {}, {}, 0.35f, flatAsBuilt,
                      {texOrganicYellow2, 2, 2}, skull);

    objectList.push_back(this);
}

object3D* crohead::clone() { return new crohead(*this); }

// Lists each part the constructor made, both arrays included.
void crohead::forEachPart(partOp op) { partList(op) << pivot << skull << horns << eyes << antennae; }

void crohead::hide() { forEachPart(&object3D::hide); }

void crohead::show() { forEachPart(&object3D::show); }
