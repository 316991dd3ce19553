/*
 * Builds a tusk pair from two extrusions of the same profile and path, and hides or shows both
 * together.
 */
#include "models/crohorns.h"

#include "models/composite.h"
#include "models/cropalette.h"
#include "shapes/extrusion.h"

crohorns::crohorns() {
    tusks[0] = addPart(new extrusion("pipeprofile.txt", "tuskpath.txt"), croBrown, {0, 0, 0.1f}, {25, -75, 25},
                       {}, 0.2f, smoothShaded, {}, this);
    // Offset -0.1 against 0.1 in z and turned -105 against -75: each sits 15 degrees either side
    // of -90, mirroring the first tusk.
    tusks[1] = addPart(new extrusion("pipeprofile.txt", "tuskpath.txt"), croBrown, {0, 0, -0.1f}, {25, -105, 25},
                       {}, 0.2f, smoothShaded, {}, this);
    objectList.push_back(this);
}

object3D* crohorns::clone() { return new crohorns(*this); }

void crohorns::forEachPart(partOp op) { partList(op) << tusks; }

void crohorns::hide() { forEachPart(&object3D::hide); }

void crohorns::show() { forEachPart(&object3D::show); }
