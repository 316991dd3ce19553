/*
 * Places each object by the product, from the root down, of every ancestor's steps and then its
 * own: local matrix, position, three rotations in the order rotationOrder gives, offset and
 * uniform size. Only the object itself adds its per-axis scale. The same product is made as OpenGL
 * calls (applyTransform), into the shared modelMatrix (accumulateTransform, updateWorld), and as
 * chains cached once per stamp (updateFrameWorlds, and loadComposedTransform between
 * beginComposedRender and frameDone). detachFromParent and attachTo fold chains into the local
 * matrix so that the world placement stays where it was.
 */
#include "engine/camera.h"
#include "engine/object3D.h"

#include <GL/gl.h>
#include <cmath>

// The shared accumulator that accumulateTransform multiplies into; updateWorld, detachFromParent
// and attachTo reset it first and leave their last product in it.
matrix modelMatrix;
// When set, updateFrameWorlds recomputes each world one object at a time, and beginComposedRender
// does not start composing.
bool stepwiseDrawing = false;

namespace {

float slotAngle(const vectr& rotation, int slot) {
    return slot == 0 ? rotation.x : slot == 1 ? rotation.y : rotation.z;
}

// A rotation about one axis with the sine and cosine that glRotatef takes
// (single-precision functions of the angle in radians worked out in double),
// so that products made here equal the ones OpenGL makes bit for bit.
matrix glAxisRotation(int axis, float degrees) {
    const float s = std::sin(float(double(degrees) * M_PI / 180.0));
    const float c = std::cos(float(double(degrees) * M_PI / 180.0));
    const int a = (axis + 1) % 3, b = (axis + 2) % 3;
    matrix r;
    r.m[a][a] = c;
    r.m[a][b] = -s;
    r.m[b][a] = s;
    r.m[b][b] = c;
    return r;
}

// m := m * each of the object's own steps but the per-axis scale; the
// rotations as accumulateTransform makes them, or as glRotatef does.
void multiplyOwnSteps(matrix& m, const object3D& o, bool glRotations) {
    matrix step;
    if (o.hasLocalMatrix) m = m * o.localMatrix;
    step.setTranslation(o.position.x, o.position.y, o.position.z);
    m = m * step;
    const int ox = int(o.rotationOrder.x), oy = int(o.rotationOrder.y), oz = int(o.rotationOrder.z);
    // Slots go 2, 1, 0, and slot s turns by its angle about the axis whose rotationOrder entry
    // equals s: order (0, 1, 2) turns about z by rotation.z, then y, then x.
    for (int s = 2; s >= 0; --s) {
        const float angle = slotAngle(o.rotation, s);
        const int axis = ox == s ? 0 : oy == s ? 1 : oz == s ? 2 : -1;
        // No entry names this slot, as with (0, 0, 1) for slot 2, so its rotation is left out.
        if (axis < 0) continue;
        if (glRotations)
            step = glAxisRotation(axis, angle);
        else if (axis == 0)
            step.setRotationX(angle);
        else if (axis == 1)
            step.setRotationY(angle);
        else
            step.setRotationZ(angle);
        m = m * step;
    }
    step.setTranslation(o.offset.x, o.offset.y, o.offset.z);
    m = m * step;
    // The per-axis scale is left to multiplyScale, which is applied only to the object being
    // placed and never carried into a descendant's chain.
    step.setUniformScale(o.size);
    m = m * step;
}

void multiplyScale(matrix& m, const object3D& o) {
    matrix step;
    step.setScale(o.scale.x, o.scale.y, o.scale.z);
    m = m * step;
}

void setCameraDistance(object3D& o) {
    vectr origin;
    vectr p = o.world * origin;
    o.cameraDistance = (p - camera.getPosition()).length();
}

// Stamps of the current frame's products, world and view; 0 is never one.
uint32_t frameStamp = 0;
uint32_t eyeStamp = 0;
bool composing = false;
matrix cameraView;

void nextStamp(uint32_t& stamp) {
    // On wrap-around, 0 is skipped and the stamp goes straight to 1.
    if (++stamp == 0) stamp = 1;
}

// Memoised per stamp: by recursing to the parent first, each chain is multiplied once a frame and
// then shared by every descendant.
const matrix& frameChainOf(object3D* o) {
    if (o->frameChainStamp != frameStamp) {
        matrix m = o->parent ? frameChainOf(o->parent) : matrix();
        multiplyOwnSteps(m, *o, false);
        o->frameChain = m;
        o->frameChainStamp = frameStamp;
    }
    return o->frameChain;
}

const matrix& eyeChainOf(object3D* o) {
    if (o->eyeChainStamp != eyeStamp) {
        // Starts from the camera view instead of identity and uses glRotatef-exact rotations.
        matrix m = o->parent ? eyeChainOf(o->parent) : cameraView;
        multiplyOwnSteps(m, *o, true);
        o->eyeChain = m;
        o->eyeChainStamp = eyeStamp;
    }
    return o->eyeChain;
}

// glRotatef turns about one axis per slot only when the order is a
// permutation of 0, 1, 2; any other order goes step by step.
bool composable(const object3D* o) {
    for (; o; o = o->parent) {
        const int ox = int(o->rotationOrder.x), oy = int(o->rotationOrder.y), oz = int(o->rotationOrder.z);
        // (0, 2, 1) passes; (0, 0, 1) or (0, 1, 3) on the object or on any ancestor fails the
        // whole chain.
        if (ox == oy || oy == oz || ox == oz || ox < 0 || ox > 2 || oy < 0 || oy > 2 || oz < 0 || oz > 2)
            return false;
    }
    return true;
}

}  // namespace

void object3D::applyTransform(int depth) {
    // Ancestors go first, each one depth further out, so their calls reach the stack before this
    // object's.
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

// Multiplies onto modelMatrix as it stands, so the caller must set it to identity first.
void object3D::accumulateTransform(int depth) {
    if (parent) parent->accumulateTransform(depth + 1);
    multiplyOwnSteps(modelMatrix, *this, false);
    if (depth == 0) multiplyScale(modelMatrix, *this);
}

void object3D::updateWorld() {
    modelMatrix.setIdentity();
    accumulateTransform(0);
    world = modelMatrix;
    setCameraDistance(*this);
}

void updateFrameWorlds(const std::vector<object3D*>& objects) {
    if (stepwiseDrawing) {
        for (object3D* o : objects) o->updateWorld();
        return;
    }
    // A new stamp makes every cached frame chain stale, so moves since the last call are seen.
    nextStamp(frameStamp);
    for (object3D* o : objects) {
        o->world = frameChainOf(o);
        multiplyScale(o->world, *o);
        setCameraDistance(*o);
    }
    // As the last updateWorld leaves it.
    if (!objects.empty()) modelMatrix = objects.back()->world;
}

void beginComposedRender() {
    if (stepwiseDrawing) return;
    float gl[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, gl);
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) cameraView.m[r][c] = gl[4 * c + r];
    nextStamp(eyeStamp);
    composing = true;
}

void frameDone() { composing = false; }

bool loadComposedTransform(object3D* o) {
    // False means nothing was loaded and the modelview is unchanged.
    if (!composing || !composable(o)) return false;
    matrix m = eyeChainOf(o);
    multiplyScale(m, *o);
    float gl[16];
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) gl[4 * c + r] = m.m[r][c];
    glLoadMatrixf(gl);
    return true;
}

void object3D::detachFromParent() {
    if (!parent) return;
    modelMatrix.setIdentity();
    // Depth 1 leaves out the parent's per-axis scale, as every chain does for ancestors.
    parent->accumulateTransform(1);
    // The parent's chain put in front of the local matrix keeps the world placement, since the
    // object's own steps that follow are unchanged.
    localMatrix = modelMatrix * localMatrix;
    hasLocalMatrix = true;
    parent = nullptr;
}

void object3D::attachTo(object3D* newParent) {
    if (parent) detachFromParent();
    modelMatrix.setIdentity();
    // newParent must not be null. Once any old parent is folded in, the local matrix holds the
    // whole chain, and the inverse of the new parent's chain cancels that chain when it is
    // multiplied back in front.
    newParent->accumulateTransform(1);
    localMatrix = modelMatrix.inverse() * localMatrix;
    hasLocalMatrix = true;
    parent = newParent;
}

// From here the object's own steps start straight from its parent's chain, and whatever attach or
// detach folded in is dropped.
void object3D::clearLocalMatrix() {
    localMatrix.setIdentity();
    hasLocalMatrix = false;
}
