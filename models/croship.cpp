/*
 * Builds the cro ship as a tree rooted at a textured hull: four pods, each carrying its own strut,
 * nozzle and trail, plus tusks, a mast and balls, all hidden or shown together. The constructor
 * must run in its written order, since each part is parented to one built before it. animate only
 * recolours the four nozzles, so it needs all of them filled.
 */
#include "models/croship.h"

#include "models/composite.h"
#include "models/croafterburn.h"
#include "models/crohorns.h"
#include "models/cropalette.h"
#include "shapes/cylinder.h"
#include "shapes/tsphere.h"

croship::croship() {
    texOrganic = modelTexture("organic.jpg");
    texOrganicYellow = modelTexture("organicyellow.jpg");
    texOrganicYellow2 = modelTexture("organicyellow2.jpg");
    texAftertrail = modelTexture("aftertrail.png");

    hull = addPart(new tsphere(16), croGrey, {0, 0, 0}, {}, {1.5f, 0.5f, 0.5f}, {}, flatAsBuilt, {texOrganic, 3, 2},
                   this);

    // The pods mirror in y and z: the two at y = 0.6 are 0.8 long and sit at x 0.8, the two at y =
    // -0.6 are 1 long and sit at x 1.
    pods[0] = addPart(new tsphere(16), croGrey, {0.8f, 0.6f, 0.6f}, {}, {0.8f, 0.15f, 0.15f}, {}, flatAsBuilt,
                      {texOrganic, 5, 2}, hull);
    // Each strut sits on the side of its pod facing the hull, its y and z signs opposite the pod's
    // (pod at 0.6, 0.6, strut at -0.2, -0.3), and its first angle steps 45, 135, -135, -45 round
    // the four pods.
    struts[0] = addPart(new cylinder(10, 0.05f, 0.4f), croBrown, {-0.3f, -0.2f, -0.3f}, {45, 0, 45}, {}, {},
                        flatAsBuilt, {}, pods[0]);
    // Nozzle offset follows pod length: 0.55 on the shorter upper pods, 0.75 on the longer lower
    // ones.
    nozzles[0] = addPart(new cylinder(10, 0.1f, 0.2f), croBrown, {0.55f, 0, 0}, {0, 0, 90}, {}, {}, flatAsBuilt, {},
                         pods[0]);

    pods[1] = addPart(new tsphere(16), croGrey, {1, -0.6f, 0.6f}, {}, {1, 0.15f, 0.15f}, {}, flatAsBuilt,
                      {texOrganic, 5, 2}, hull);
    nozzles[1] = addPart(new cylinder(10, 0.1f, 0.2f), croBrown, {0.75f, 0, 0}, {0, 0, 90}, {}, {}, flatAsBuilt, {},
                         pods[1]);
    struts[1] = addPart(new cylinder(10, 0.05f, 0.4f), croBrown, {-0.3f, 0.2f, -0.3f}, {135, 0, 45}, {}, {},
                        flatAsBuilt, {}, pods[1]);

    pods[2] = addPart(new tsphere(16), croGrey, {1, -0.6f, -0.6f}, {}, {1, 0.15f, 0.15f}, {}, flatAsBuilt,
                      {texOrganic, 5, 2}, hull);
    nozzles[2] = addPart(new cylinder(10, 0.1f, 0.2f), croBrown, {0.75f, 0, 0}, {0, 0, 90}, {}, {}, flatAsBuilt, {},
                         pods[2]);
    struts[2] = addPart(new cylinder(10, 0.05f, 0.4f), croBrown, {-0.3f, 0.2f, 0.3f}, {-135, 0, 45}, {}, {},
                        flatAsBuilt, {}, pods[2]);

    pods[3] = addPart(new tsphere(16), croGrey, {0.8f, 0.6f, -0.6f}, {}, {0.8f, 0.15f, 0.15f}, {}, flatAsBuilt,
                      {texOrganic, 5, 2}, hull);
    nozzles[3] = addPart(new cylinder(10, 0.1f, 0.2f), croBrown, {0.55f, 0, 0}, {0, 0, 90}, {}, {}, flatAsBuilt, {},
                         pods[3]);
    struts[3] = addPart(new cylinder(10, 0.05f, 0.4f), croBrown, {-0.3f, -0.2f, 0.3f}, {-45, 0, 45}, {}, {},
                        flatAsBuilt, {}, pods[3]);

    horns[0] = addPart(new crohorns(), {}, {-1.2f, 0, 0}, {}, {}, {}, flatAsBuilt, {}, hull);
    // Same spot as the first pair, turned 180 on the first angle to mirror it.
    horns[1] = addPart(new crohorns(), {}, {-1.2f, 0, 0}, {180, 0, 0}, {}, {}, flatAsBuilt, {}, hull);

    // The texture stays on the mast, but a cylinder's draw applies none: it shows brown.
    mast = addPart(new cylinder(10, 0.05f, 1), croBrown, {0.2f, 0, 0}, {90, 0, 0}, {}, {}, flatAsBuilt,
                   {texOrganic, 3, 2}, hull);
    mastBalls[0] = addPart(new tsphere(16), croGrey, {0, 1.2f, 0}, {}, {}, 0.35f, flatAsBuilt,
                           {texOrganicYellow, 2, 2}, mast);
    mastBalls[1] = addPart(new tsphere(16), croGrey, {0, -1.2f, 0}, {}, {}, 0.35f, flatAsBuilt,
                           {texOrganicYellow, 2, 2}, mast);
    sideBalls[0] = addPart(new tsphere(16), croGrey, {-0.7f, 0, 0.5f}, {}, {}, 0.35f, flatAsBuilt,
                           {texOrganicYellow2, 2, 2}, hull);
    sideBalls[1] = addPart(new tsphere(16), croGrey, {-0.7f, 0, -0.5f}, {}, {}, 0.35f, flatAsBuilt,
                           {texOrganicYellow2, 2, 2}, hull);

    // Must come after all four pods exist, since each trail is parented to pods[i].
    for (int i = 0; i < 4; ++i)
        afterburns[i] = addPart(new croafterburn(), {}, {1.5f, 0, 0}, {}, {}, {}, flatAsBuilt, {}, pods[i]);

    objectList.push_back(this);
}

object3D* croship::clone() { return new croship(*this); }

void croship::forEachPart(partOp op) {
    partList(op) << hull << pods << struts << horns << mast << mastBalls << sideBalls << nozzles << afterburns;
}

void croship::hide() { forEachPart(&object3D::hide); }

void croship::show() { forEachPart(&object3D::show); }

void croship::animate(float t) {
    const float a = 200 * t;
    // One level for all four nozzles: t = 0.45 gives a = 90 and full red, t = 0.9 gives a = 180
    // and near black, so the pulse repeats every 0.9 of t.
    const float r = croPulse(a);
    for (cylinder* nozzle : nozzles) nozzle->setOpaqueColour(r, 0, 0);
}
