#include "engine/camera.h"
#include "engine/object3D.h"
#include "shapes/cube.h"
#include "support/compare.h"
#include "support/glwindow.h"
#include "support/matrices.h"
#include "support/scene.h"

#include <gtest/gtest.h>

namespace {

class bare : public object3D {
public:
    object3D* clone() override { return new bare(*this); }
};

// Where a local point of the object lands in the world.
vectr worldOf(object3D& o, float x, float y, float z) {
    o.updateWorld();
    return o.world * v4(x, y, z);
}

// A three-level chain with every kind of step, for the checks that compare
// the software and OpenGL chains and the re-parenting.
struct chain {
    bare root, middle, leaf;
    chain() {
        root.setPosition(1, -2, 3);
        root.setRotation(10, 20, 30);
        root.size = 2;
        root.setScale(5, 5, 5);  // its own only
        middle.parent = &root;
        middle.setPosition(0.5f, 0, -1);
        middle.setRotation(-40, 15, 70);
        middle.setOffset(0, 1, 0);
        middle.size = 0.75f;
        middle.setScale(1, 3, 1);
        middle.hasLocalMatrix = true;
        middle.localMatrix = rotation('y', 25);
        leaf.parent = &middle;
        leaf.setPosition(2, 1, 0);
        leaf.setRotation(5, -60, 12);
        leaf.setOffset(0.25f, 0, 0);
        leaf.size = 1.5f;
        leaf.setScale(2, 0.5f, 1);
    }
};

using TransformTest = SceneTest;

}  // namespace

TEST_F(TransformTest, WorkedPlacements) {
    bare o;
    expectMatrix(o.world, matrix(), 1e-5f);  // identity until the first update

    o.setRotation(90, 90, 0);
    expectPoint(worldOf(o, 0, 1, 0), 1, 0, 0);  // X first, then Y

    o.setRotation(0, 90, 0);
    o.setOffset(1, 0, 0);
    expectPoint(worldOf(o, 0, 0, 0), 0, 0, -1);  // the offset turns with the object

    // Z turns last, in the parent's frame.
    o.setOffset(0, 0, 0);
    o.setRotation(90, 0, 90);
    expectPoint(worldOf(o, 0, 1, 0), 0, 0, 1);
    expectPoint(worldOf(o, 1, 0, 0), 0, 1, 0);
}

// Uniform size reaches every descendant, per-axis scale only the object itself.
TEST_F(TransformTest, SizeIsInheritedScaleIsNot) {
    bare parentObject, child;
    child.parent = &parentObject;
    parentObject.size = 2;
    parentObject.setScale(3, 1, 1);
    child.setPosition(1, 0, 0);
    expectPoint(worldOf(child, 0, 0, 0), 2, 0, 0);
    expectPoint(worldOf(child, 1, 0, 0), 4, 0, 0);
    expectPoint(worldOf(child, 0, 1, 0), 2, 2, 0);  // twice its size, not stretched
    expectPoint(worldOf(parentObject, 1, 1, 1), 6, 2, 2);

    cube stretched;
    stretched.setScale(3, 1, 1);
    expectPoint(worldOf(stretched, 1, 1, 1), 3, 1, 1);

    bare model, part;
    part.parent = &model;
    model.size = 0.01f;
    part.setPosition(40, 0, 0);
    expectPoint(worldOf(part, 0, 0, 0), 0.4f, 0, 0);
    expectPoint(worldOf(part, 0, 1, 0), 0.4f, 0.01f, 0);
}

// A child's position is measured in the parent's turned, offset and sized frame.
TEST_F(TransformTest, ChildPositionInTheParentFrame) {
    bare parentObject, child;
    child.parent = &parentObject;
    parentObject.setPosition(10, 0, 0);
    parentObject.setRotation(0, 0, 90);
    parentObject.setOffset(0, 1, 0);
    parentObject.size = 3;
    child.setPosition(1, 0, 0);
    // Parent origin at (10,0,0) + Rz90 (0,1,0) = (9,0,0); child's x axis is the world's y.
    expectPoint(worldOf(child, 0, 0, 0), 9, 3, 0);
}

TEST_F(TransformTest, RotationOrderPicksTheAxisOfEachSlot) {
    bare o;
    o.setRotation(30, -45, 60);
    o.updateWorld();
    expectMatrix(o.world, rotation('z', 60) * rotation('y', -45) * rotation('x', 30), 1e-5f);

    // X in slot 2, Z in slot 0: the x angle turns about Z, first.
    o.setRotationOrder(2, 1, 0);
    o.updateWorld();
    expectMatrix(o.world, rotation('x', 60) * rotation('y', -45) * rotation('z', 30), 1e-5f);
}

TEST_F(TransformTest, AccumulateMultipliesOntoTheRight) {
    bare o;
    o.setPosition(1, 0, 0);
    o.setScale(3, 3, 3);
    modelMatrix.setTranslation(5, 0, 0);
    o.accumulateTransform(1);  // as a parent: without its per-axis scale
    matrix want;
    want.setTranslation(6, 0, 0);
    expectMatrix(modelMatrix, want, 1e-5f);
}

TEST_F(TransformTest, CameraDistanceOfTheWorldOrigin) {
    camera.setPosition(0, 0, 8);
    bare o;
    o.hide();
    o.updateWorld();
    EXPECT_FLOAT_EQ(o.cameraDistance, 8.0f);

    bare child;
    child.parent = &o;
    o.setPosition(0, 3, 0);
    o.size = 2;
    child.setPosition(0, 0, 2);  // world (0, 3, 4)
    child.updateWorld();
    EXPECT_FLOAT_EQ(child.cameraDistance, 5.0f);
    camera = cameraClass();
}

// The OpenGL chain and the software chain place an object identically.
TEST_F(TransformTest, ApplyTransformMatchesUpdateWorld) {
    ensureGlWindow();
    chain c;
    c.leaf.setRotationOrder(1, 2, 0);
    for (object3D* o : {static_cast<object3D*>(&c.root), static_cast<object3D*>(&c.middle),
                        static_cast<object3D*>(&c.leaf)}) {
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        o->applyTransform(0);
        float gl[16];
        glGetFloatv(GL_MODELVIEW_MATRIX, gl);
        o->updateWorld();
        for (int r = 0; r < 4; ++r)
            for (int col = 0; col < 4; ++col) EXPECT_NEAR(gl[4 * col + r], o->world.m[r][col], 1e-4f);
    }
    glLoadIdentity();
}

TEST_F(TransformTest, ReparentingKeepsTheWorldPlacement) {
    chain c;
    c.leaf.updateWorld();
    const matrix before = c.leaf.world;

    c.leaf.detachFromParent();
    EXPECT_EQ(c.leaf.parent, nullptr);
    EXPECT_TRUE(c.leaf.hasLocalMatrix);
    c.leaf.updateWorld();
    expectMatrix(c.leaf.world, before, 1e-4f);
    c.leaf.detachFromParent();  // no parent: nothing happens
    c.leaf.updateWorld();
    expectMatrix(c.leaf.world, before, 1e-4f);

    bare other;
    other.setPosition(-3, 4, 1);
    other.setRotation(0, 80, -20);
    other.size = 4;
    other.setScale(1, 9, 1);
    c.middle.attachTo(&other);  // from under root to under other
    EXPECT_EQ(c.middle.parent, &other);
    c.leaf.attachTo(&c.middle);
    EXPECT_EQ(c.leaf.parent, &c.middle);
    c.leaf.updateWorld();
    expectMatrix(c.leaf.world, before, 1e-4f);

    c.leaf.clearLocalMatrix();
    EXPECT_FALSE(c.leaf.hasLocalMatrix);
    expectMatrix(c.leaf.localMatrix, matrix(), 1e-5f);
}

// The frame's products: worlds made once per frame equal updateWorld's, and
// the one matrix render loads equals what OpenGL makes of the camera and the
// chain step by step, bit for bit (so the frame draws the same pixels).
TEST_F(TransformTest, FrameProductsEqualTheStepByStepOnesExactly) {
    ensureGlWindow();
    chain c;
    bare turned;  // odd angles on the other orders
    turned.parent = &c.leaf;
    turned.setRotationOrder(2, 0, 1);
    turned.setRotation(-731.3f, 0.001f, 179.99f);
    turned.setPosition(-7.5f, 1e-3f, 300);
    turned.size = 0.013f;
    bare other = turned;
    other.parent = &c.root;
    other.setRotationOrder(1, 2, 0);
    other.setRotation(90, -90, 45);
    c.leaf.setRotationOrder(0, 2, 1);
    // Children before parents, as a sorted list may hold them.
    const std::vector<object3D*> list = {&turned, &c.leaf, &other, &c.middle, &c.root};
    camera.setPosition(3.3f, -1.7f, 12.9f);
    camera.setTarget(-0.4f, 2.2f, -5.1f);

    for (object3D* o : list) o->updateWorld();
    std::vector<matrix> fromScratch;
    for (object3D* o : list) fromScratch.push_back(o->world);
    glMatrixMode(GL_MODELVIEW);
    updateFrameWorlds(list);
    camera.apply();
    beginComposedRender();
    for (size_t i = 0; i < list.size(); ++i) {
        SCOPED_TRACE(i);
        object3D* o = list[i];
        expectMatrix(o->world, fromScratch[i], 0);
        camera.apply();
        o->applyTransform(0);
        float stepwise[16], composed[16];
        glGetFloatv(GL_MODELVIEW_MATRIX, stepwise);
        glLoadIdentity();
        ASSERT_TRUE(loadComposedTransform(o));
        glGetFloatv(GL_MODELVIEW_MATRIX, composed);
        for (int k = 0; k < 16; ++k) EXPECT_EQ(composed[k], stepwise[k]) << "entry " << k;
    }
    frameDone();
    EXPECT_FALSE(loadComposedTransform(&c.root));  // outside a frame: step by step

    // An order that is no permutation goes step by step too.
    camera.apply();
    beginComposedRender();
    c.middle.setRotationOrder(0, 0, 2);
    EXPECT_FALSE(loadComposedTransform(&c.leaf));
    EXPECT_TRUE(loadComposedTransform(&c.root));
    frameDone();
    glLoadIdentity();
    camera = cameraClass();
}
