/*
 * Assembles a creature from a parts table: a small cube pivot carries the neck and body, and the
 * body carries four legs and two mirrored arm chains of shoulder, arm, claw and tusk. Of the three
 * textures loaded, only texOrganic is given to any part here, on the neck and body. hide and show
 * pass every part field through forEachPart, and animate swings the head, tusks and shoulders from
 * one phase.
 */
#include "models/croatoan.h"

#include "models/composite.h"
#include "models/crohead.h"
#include "models/croleg.h"
#include "models/cropalette.h"
#include "shapes/cube.h"
#include "shapes/cylinder.h"
#include "shapes/extrusion.h"
#include "shapes/sphere.h"
#include "shapes/tsphere.h"

croatoan::croatoan() {
    texOrganic = modelTexture("organic.jpg");
    texOrganicYellow = modelTexture("organicyellow.jpg");
    texOrganicYellow2 = modelTexture("organicyellow2.jpg");

    // The head hangs from the creature itself, not the pivot: the body can move without it.
    head = addPart(new crohead(), {}, {0, 0, 0}, {}, {}, {}, flatAsBuilt, {}, this);
    // Neck and body hang from this 0.1-sized cube, so moving it moves both.
    pivot = addPart(new cube(), {}, {2, -2, 0}, {}, {}, 0.1f, flatAsBuilt, {}, this);
    neck = addPart(new tsphere(16), croGrey, {-10, 9, 0}, {0, 0, -40}, {2, 0.5f, 0.5f}, 8.0f, flatAsBuilt,
                   {texOrganic, 3, 2}, pivot);
    body = addPart(new tsphere(16), croGrey, {20, 0, 0}, {0, 0, 10}, {1.5f, 0.5f, 0.5f}, 20.0f, flatAsBuilt,
                   {texOrganic, 3, 2}, pivot);

    // The B chain mirrors this one in Z: the shoulder's offset and X rotation change sign, and so
    // do the arm's Z offset and X rotation.
    shoulderA = addPart(new sphere(16), croBrown, {-1.1f, 0, 0.3f}, {20, 0, 0}, {}, 0.2f, flatAsBuilt, {}, body);
    armA = addPart(new cylinder(8, 0.3f, 3), croBrown, {-1, 3, 1}, {20, 0, 20}, {}, {}, smoothShaded, {},
                   shoulderA);
    clawA = addPart(new extrusion("pipeprofile.txt", "clawpath2.txt"), croBrown, {-5, 3, 0}, {0, -90, 0}, {}, {},
                    smoothShaded, {}, armA);
    tuskA = addPart(new extrusion("pipeprofile.txt", "tuskpath.txt"), croBrown, {0, 0, -3}, {45, 0, 0}, {}, 0.9f,
                    smoothShaded, {}, clawA);

    shoulderB = addPart(new sphere(16), croBrown, {-1.1f, 0, -0.3f}, {-20, 0, 0}, {}, 0.2f, flatAsBuilt, {}, body);
    armB = addPart(new cylinder(8, 0.3f, 3), croBrown, {-1, 3, -1}, {-20, 0, 20}, {}, {}, smoothShaded, {},
                   shoulderB);
    clawB = addPart(new extrusion("pipeprofile.txt", "clawpath2.txt"), croBrown, {-5, 3, 0}, {0, -90, 0}, {}, {},
                    smoothShaded, {}, armB);
    tuskB = addPart(new extrusion("pipeprofile.txt", "tuskpath.txt"), croBrown, {0, 0, -3}, {45, 0, 0}, {}, 0.9f,
                    smoothShaded, {}, clawB);

    // Legs 2 and 3 sit on -Z and are turned 180 degrees about Y from legs 0 and 1.
    legs[0] = addPart(new croleg(), {}, {0, 0, 0.5f}, {45, 0, 0}, {}, {}, flatAsBuilt, {}, body);
    legs[1] = addPart(new croleg(), {}, {1, 0, 0.3f}, {45, 0, 0}, {}, {}, flatAsBuilt, {}, body);
    legs[2] = addPart(new croleg(), {}, {1, 0, -0.3f}, {45, 180, 0}, {}, {}, flatAsBuilt, {}, body);
    legs[3] = addPart(new croleg(), {}, {0, 0, -0.5f}, {45, 180, 0}, {}, {}, flatAsBuilt, {}, body);

    objectList.push_back(this);
}

object3D* croatoan::clone() { return new croatoan(*this); }

void croatoan::forEachPart(partOp op) {
    partList(op) << pivot << neck << body << head << shoulderA << armA << clawA << tuskA << shoulderB << armB
                      << clawB << tuskB << legs;
}

void croatoan::hide() { forEachPart(&object3D::hide); }

void croatoan::show() { forEachPart(&object3D::show); }

void croatoan::animate(float t) {
    const float a = 30 * t;
    // At t = 0, s = 0 and c = 1, which gives head (10, 0, 5), tusks at their built 45, shoulder B
    // (-20, 0, 20) and shoulder A (20, 0, 30).
    const float s = sinDeg(a), c = cosDeg(a);
    head->setRotation(10 * c, -20 * s, 5 * c);
    // Both tusks swing in step, at most 10 either side of 45.
    tuskB->setRotation(10 * s + 45, 0, 0);
    tuskA->setRotation(10 * s + 45, 0, 0);
    shoulderB->setRotation(10 * s - 20, 0, 10 * s + 20);
    // The A shoulder's Z swing follows the cosine, the B shoulder's the sine.
    shoulderA->setRotation(10 * s + 20, 0, 10 * c + 20);
}
