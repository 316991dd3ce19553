/*
 * Builds the fighter as a tree of parts rooted at the fighter, hides and shows them together, and
 * recolours the engine from t. The constructor must fill every part pointer first: hide and show
 * reach them through forEachPart, and animate uses engine directly.
 */
#include "models/crofighter.h"

#include "models/composite.h"
#include "models/croafterburn.h"
#include "models/crohorns.h"
#include "models/cropalette.h"
#include "shapes/cube.h"
#include "shapes/pyramid.h"

crofighter::crofighter() {
    texOrganic = modelTexture("organic.jpg");
    texOrganicYellow = modelTexture("organicyellow.jpg");
    texOrganicYellow2 = modelTexture("organicyellow2.jpg");

    // The body is the parent the engine and horn mount hang from, so its rotation carries over to
    // every other part.
    body = addPart(new pyramid(), {0.3f, 0.8f, 0.3f}, {0, 0, 0}, {-90, 0, 0}, {}, {}, flatAsBuilt, {}, this);
    engine = addPart(new pyramid(), {1, 0, 0}, {0, -1, 0}, {}, {}, {}, flatAsBuilt, {}, body);
    // Keeps the cube's own green.
    hornMount = addPart(new cube(), {}, {0, -0.5f, 0}, {0, 0, -135}, {}, 0.2f, flatAsBuilt, {}, body);
    // Size 10 under the mount's 0.2: twice their own size relative to the body.
    horns[0] = addPart(new crohorns(), {}, {0, 0, 0}, {0, 0, 90}, {}, 10.0f, flatAsBuilt, {}, hornMount);
    horns[1] = addPart(new crohorns(), {}, {0, 0, 0}, {180, 0, 0}, {}, 10.0f, flatAsBuilt, {}, hornMount);
    // 91 degrees, not 90: the trail leans a little off the engine's axis.
    afterburn = addPart(new croafterburn(), {}, {0.5f, 0, 0}, {91, 0, -90}, {}, 5.0f, flatAsBuilt, {}, engine);

    objectList.push_back(this);
}

object3D* crofighter::clone() { return new crofighter(*this); }

// The horns array is passed whole, so hide and show reach all six parts the constructor made.
void crofighter::forEachPart(partOp op) { partList(op) << body << engine << hornMount << horns << afterburn; }

void crofighter::hide() { forEachPart(&object3D::hide); }

void crofighter::show() { forEachPart(&object3D::show); }

void crofighter::animate(float t) {
    // a = 400 t degrees: t = 0.225 gives a = 90 and full red, t = 0.45 gives a = 180 and near
    // black, so the pulse repeats every 0.45 of t.
    const float a = 400 * t;
    engine->setOpaqueColour(croPulse(a), 0, 0);
}
