/*
 * Keeps the single global viewer's eye, target and up vectors and turns them into the model-view
 * matrix through gluLookAt. Setters and movers only change the vectors, and the change shows at
 * the next apply or applyRotationOnly.
 */
#include "engine/camera.h"

#include "engine/object3D.h"

#include <GL/glu.h>

cameraClass camera;

// Starts 8 units out along +z, looking at the origin with +y up.
cameraClass::cameraClass() {
    position.set(0, 0, 8);
    target.set(0, 0, 0);
    up.set(0, 1, 0);
}

void cameraClass::setPosition(float x, float y, float z) { position.set(x, y, z); }
void cameraClass::setTarget(float x, float y, float z) { target.set(x, y, z); }
void cameraClass::setUp(float x, float y, float z) { up.set(x, y, z); }
void cameraClass::movePosition(float dx, float dy, float dz) { position.add(dx, dy, dz); }
void cameraClass::moveTarget(float dx, float dy, float dz) { target.add(dx, dy, dz); }
// Copies the object's position once, so the target does not follow the object when it later moves.
void cameraClass::lookAt(object3D* object) { target = object->getPositionVector(); }
vectr cameraClass::getPosition() const { return position; }

void cameraClass::getPositionXYZ(float* x, float* y, float* z) const {
    *x = position.x;
    *y = position.y;
    *z = position.z;
}

void cameraClass::copyPosition(vectr& out) const { out = position; }
void cameraClass::getTarget(vectr& out) const { out.set(target.x, target.y, target.z); }

void cameraClass::apply() const {
    glLoadIdentity();
    gluLookAt(position.x, position.y, position.z, target.x, target.y, target.z, up.x, up.y, up.z);
}

void cameraClass::applyRotationOnly() const {
    // The eye sits at the origin and looks along target minus position. For example, eye (0,0,8)
    // and target (0,0,0) give the direction (0,0,-8): the same view with no translation.
    vectr d = target - position;
    glLoadIdentity();
    gluLookAt(0.0, 0.0, 0.0, d.x, d.y, d.z, up.x, up.y, up.z);
}
