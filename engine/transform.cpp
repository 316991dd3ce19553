#include "engine/camera.h"
#include "engine/object3D.h"

#include <GL/gl.h>

matrix modelMatrix;

namespace {

float slotAngle(const vectr& rotation, int slot) {
    return slot == 0 ? rotation.x : slot == 1 ? rotation.y : rotation.z;
}

}  // namespace

void object3D::applyTransform(int depth) {
    if (parent) parent->applyTransform(depth + 1);
    if (hasLocalMatrix) localMatrix.glMultiply();
    glTranslatef(position.x, position.y, position.z);
    const int ox = int(rotationOrder.x), oy = int(rotationOrder.y), oz = int(rotationOrder.z);
    for (int s = 2; s >= 0; --s)
        glRotatef(slotAngle(rotation, s), ox == s ? 1.0f : 0.0f, oy == s ? 1.0f : 0.0f, oz == s ? 1.0f : 0.0f);
    glTranslatef(offset.x, offset.y, offset.z);
    glScalef(size, size, size);
    if (depth == 0) glScalef(scale.x, scale.y, scale.z);
}

void object3D::accumulateTransform(int depth) {
    if (parent) parent->accumulateTransform(depth + 1);
    matrix step;
    if (hasLocalMatrix) modelMatrix = modelMatrix * localMatrix;
    step.setTranslation(position.x, position.y, position.z);
    modelMatrix = modelMatrix * step;
    const int ox = int(rotationOrder.x), oy = int(rotationOrder.y), oz = int(rotationOrder.z);
    for (int s = 2; s >= 0; --s) {
        float angle = slotAngle(rotation, s);
        if (ox == s)
            step.setRotationX(angle);
        else if (oy == s)
            step.setRotationY(angle);
        else if (oz == s)
            step.setRotationZ(angle);
        else
            continue;
        modelMatrix = modelMatrix * step;
    }
    step.setTranslation(offset.x, offset.y, offset.z);
    modelMatrix = modelMatrix * step;
    step.setUniformScale(size);
    modelMatrix = modelMatrix * step;
    if (depth == 0) {
        step.setScale(scale.x, scale.y, scale.z);
        modelMatrix = modelMatrix * step;
    }
}

void object3D::updateWorld() {
    modelMatrix.setIdentity();
    accumulateTransform(0);
    world = modelMatrix;
    vectr origin;
    vectr p = world * origin;
    cameraDistance = (p - camera.getPosition()).length();
}

void object3D::detachFromParent() {
    if (!parent) return;
    modelMatrix.setIdentity();
    parent->accumulateTransform(1);
    localMatrix = modelMatrix * localMatrix;
    hasLocalMatrix = true;
    parent = nullptr;
}

void object3D::attachTo(object3D* newParent) {
    if (parent) detachFromParent();
    modelMatrix.setIdentity();
    newParent->accumulateTransform(1);
    localMatrix = modelMatrix.inverse() * localMatrix;
    hasLocalMatrix = true;
    parent = newParent;
}

void object3D::clearLocalMatrix() {
    localMatrix.setIdentity();
    hasLocalMatrix = false;
}
