/*
 * Builds a leg as a chain of joint, limb and foot, each parented to the one before, so placing or
 * turning the joint moves the whole leg; hide and show reach all three.
 */
#include "models/croleg.h"

#include "models/composite.h"
#include "models/cropalette.h"
#include "shapes/cylinder.h"
#include "shapes/extrusion.h"
#include "shapes/sphere.h"

croleg::croleg() {
    joint = addPart(new sphere(16), croBrown, {0, 0, 0}, {}, {}, 0.2f, flatAsBuilt, {}, this);
    // The foot below is placed in this limb's tilted frame.
    limb = addPart(new cylinder(8, 0.3f, 3), croBrown, {0, 3, 1}, {20, 0, 0}, {}, {}, smoothShaded, {}, joint);
    foot = addPart(new extrusion("pipeprofile.txt", "clawpath2.txt"), croBrown, {0, 3, 6}, {0, 0, 0}, {}, {},
                   smoothShaded, {}, limb);
    objectList.push_back(this);
}

object3D* croleg::clone() { return new croleg(*this); }

void croleg::forEachPart(partOp op) { partList(op) << joint << limb << foot; }

void croleg::hide() { forEachPart(&object3D::hide); }

void croleg::show() { forEachPart(&object3D::show); }
