/*
 * Checks the base mesh object through two small concrete subclasses: its defaults, the colour
 * setters and the translucency flag they drive, the placement setters and getters, the range check
 * on face corners, the face and vertex normals and face centres, the doubling of a mesh into two
 * sides, cloning and the generator count checks. Every expectation reads the object's public
 * fields directly, and each test builds its own objects. Fatal paths go through EXPECT_FATAL with
 * patterns anchored at both ends, so any change to a message text breaks these tests.
 */
#include "engine/object3D.h"
#include "shapes/cube.h"
#include "support/clone.h"
#include "support/compare.h"
#include "support/fatal.h"
#include "support/scene.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The smallest concrete object: a mesh filled by the test.
class bare : public object3D {
public:
    // Copy construction keeps whatever mesh the test filled in; bare has no constructor of its
    // own, so it adds nothing to objectList beyond what the base does.
    object3D* clone() override { return new bare(*this); }
};

// A two-part composite, built the way the models are: parts first, parented
// to the model, the model registering last.
class pair : public object3D {
public:
    // Built in the constructor and never replaced; a copy of the model holds these same two
    // pointers, so both copies drive the same cubes.
    cube* left;
    cube* right;
    // The model pushes itself only after both cubes exist, so it ends up last in objectList; the
    // clone test expects three entries in all after one model is built.
    pair() {
        left = new cube();
        right = new cube();
        left->parent = this;
        right->parent = this;
        objectList.push_back(this);
    }
    // The implicit copy keeps left and right as they are, so the twin's parts still have the
    // source model as their parent.
    object3D* clone() override { return new pair(*this); }
    // Only the parts change; the composite's own hidden flag is left as it was.
    void hide() override {
        left->hide();
        right->hide();
    }
    void show() override {
        left->show();
        right->show();
    }
};

using MeshTest = SceneTest;

}  // namespace

// Every default is compared exactly, with no tolerance, so even a rounding change in a constructor
// shows up here.
TEST_F(MeshTest, FreshObjectHasEveryDefault) {
    bare o;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) {
            EXPECT_EQ(o.world.m[r][c], r == c ? 1.0f : 0.0f);
            EXPECT_EQ(o.localMatrix.m[r][c], r == c ? 1.0f : 0.0f);
        }
    expectVectr(o.rotation, 0, 0, 0, 1);
    // The rotation order is kept as axis indices 0, 1, 2 in a vector, with w = 1 like the other
    // vectors.
    expectVectr(o.rotationOrder, 0, 1, 2, 1);
    expectVectr(o.offset, 0, 0, 0, 1);
    expectVectr(o.position, 0, 0, 0, 1);
    expectVectr(o.scale, 1, 1, 1, 1);
    EXPECT_EQ(o.size, 1.0f);
    EXPECT_EQ(o.cameraDistance, 0.0f);
    expectFour(o.colour, 1, 1, 1, 1);
    expectFour(o.specular, 1, 1, 1, 1);
    expectFour(o.emission, 0, 0, 0, 1);
    EXPECT_EQ(o.shininess, 25.0f);
    EXPECT_TRUE(o.flatShading);
    EXPECT_FALSE(o.hidden);
    EXPECT_FALSE(o.translucent);
    EXPECT_EQ(o.tex, nullptr);
    EXPECT_EQ(o.texScaleU, 1.0f);
    EXPECT_EQ(o.texScaleV, 1.0f);
    EXPECT_EQ(o.parent, nullptr);
    EXPECT_EQ(o.displayList, 0u);
    EXPECT_FALSE(o.hasLocalMatrix);
    EXPECT_EQ(o.numVertices, 0u);
    EXPECT_EQ(o.numFaces, 0u);
    EXPECT_TRUE(o.vertices.empty());
    EXPECT_TRUE(o.faces.empty());
    EXPECT_TRUE(objectList.empty()) << "the base registers nowhere";

    // A default face has count 0, which is why face().vertex(0) fails in the range test below.
    face f;
    EXPECT_EQ(f.count, 0);
    EXPECT_EQ(f.distance, 0.0f);
    for (int i : f.index) EXPECT_EQ(i, 0);
    expectVectr(f.normal, 0, 0, 0, 1);
    expectVectr(f.centre, 0, 0, 0, 1);
    vertex v;
    expectVectr(v.position, 0, 0, 0, 1);
    expectVectr(v.normal, 0, 0, 0, 1);
}

// Only the colour's alpha decides the pass.
TEST_F(MeshTest, TranslucencyFollowsTheColourAlpha) {
    bare o;
    // Any alpha below 1 switches to the translucent pass, 0.99 included; setting alpha back to 1
    // switches it off again.
    o.setColour(1, 0, 0, 0.99f);
    EXPECT_TRUE(o.translucent);
    o.setColour(1, 0, 0, 1);
    EXPECT_FALSE(o.translucent);
    o.setColour(1, 0, 0, 0.5f);
    // setOpaqueColour forces alpha to 1, so it clears the flag even after a 0.5 alpha.
    o.setOpaqueColour(0.2f, 0.3f, 0.4f);
    EXPECT_FALSE(o.translucent);
    expectFour(o.colour, 0.2f, 0.3f, 0.4f, 1);
    // The specular alpha has no say in translucency.
    o.setSpecular(1, 1, 1, 0.1f);
    EXPECT_FALSE(o.translucent);
    o.setColour(1, 1, 1, NAN);
    EXPECT_FALSE(o.translucent) << "an alpha that is not a number is not below 1";
    // The array overload reads four floats, alpha included, and sets the flag just as the
    // four-float form does.
    const float rgba[4] = {0.1f, 0.2f, 0.3f, 0.4f};
    o.setColour(rgba);
    EXPECT_TRUE(o.translucent);
    float r, g, b, a;
    o.getColour(&r, &g, &b, &a);
    EXPECT_FLOAT_EQ(r, 0.1f);
    EXPECT_FLOAT_EQ(g, 0.2f);
    EXPECT_FLOAT_EQ(b, 0.3f);
    EXPECT_FLOAT_EQ(a, 0.4f);
    o.setSpecular(rgba);
    expectFour(o.specular, 0.1f, 0.2f, 0.3f, 0.4f);
    o.setEmission(rgba);
    expectFour(o.emission, 0.1f, 0.2f, 0.3f, 0.4f);
    o.setEmission(0, 0, 0, 1);
    expectFour(o.emission, 0, 0, 0, 1);
}

// The three-float setters write w = 1; the vector overloads copy w as well.
TEST_F(MeshTest, PlacementSettersAndGetters) {
    bare o;
    vectr v;
    v.set(1, 2, 3, 0);
    o.setPosition(v);
    // The vector overload carries v's w = 0 through to the stored position.
    expectVectr(o.getPositionVector(), 1, 2, 3, 0, 1);
    o.setPosition(4, 5, 6);
    expectVectr(o.getPositionVector(), 4, 5, 6, 1, 1);
    o.setOffset(v);
    expectVectr(o.getOffsetVector(), 1, 2, 3, 0, 1);
    o.setOffset(7, 8, 9);
    expectVectr(o.getOffsetVector(), 7, 8, 9, 1, 1);
    // Rotation and rotation order are read back only through the pointer getters below, as floats.
    o.setRotation(10, 20, 30);
    o.setRotationOrder(2, 0, 1);
    o.setScale(3, 1, 2);
    expectVectr(o.scale, 3, 1, 2, 1);

    float x, y, z;
    o.getPosition(&x, &y, &z);
    EXPECT_EQ(x, 4);
    EXPECT_EQ(y, 5);
    EXPECT_EQ(z, 6);
    o.getOffset(&x, &y, &z);
    EXPECT_EQ(x, 7);
    EXPECT_EQ(y, 8);
    EXPECT_EQ(z, 9);
    o.getRotation(&x, &y, &z);
    EXPECT_EQ(x, 10);
    EXPECT_EQ(y, 20);
    EXPECT_EQ(z, 30);
    o.getRotationOrder(&x, &y, &z);
    EXPECT_EQ(x, 2);
    EXPECT_EQ(y, 0);
    EXPECT_EQ(z, 1);

    // On a plain mesh, hide and show only flip the hidden flag.
    o.hide();
    EXPECT_TRUE(o.hidden);
    o.show();
    EXPECT_FALSE(o.hidden);
}

TEST_F(MeshTest, FaceCornersAndTheirRange) {
    face f;
    f.setQuad(5, 6, 7, 8);
    EXPECT_EQ(f.count, 4);
    f.setTriangle(1, 2, 3);
    EXPECT_EQ(f.count, 3);
    EXPECT_EQ(f.index[3], 8) << "a triangle leaves the fourth index as it was";
    EXPECT_EQ(f.vertex(0), 1);
    EXPECT_EQ(f.vertex(2), 3);

    // The pattern is anchored at both ends: the fatal output must be exactly this one line with
    // its trailing newline.
    const char* message = "^face::vertex\\(\\) tried to read invalid vertex index\n$";
    // Valid corners are 0 to count - 1: with count 3, index 3 fails even though index[3] still
    // holds 8, and a negative index fails too.
    EXPECT_FATAL(f.vertex(3), message);
    EXPECT_FATAL(f.vertex(-1), message);
    f.setQuad(5, 6, 7, 8);
    EXPECT_EQ(f.vertex(3), 8);
    EXPECT_FATAL(f.vertex(4), message);
    EXPECT_FATAL(face().vertex(0), message);

    // A face that was sized but never set stops the normals.
    bare o;
    o.numVertices = 3;
    o.numFaces = 1;
    o.vertices.resize(3);
    o.faces.resize(1);
    // computeNormals reads corners through face::vertex, so a face sized but left at count 0 stops
    // the run with the same message.
    EXPECT_FATAL(o.computeNormals(), message);
}

// The cube's corners sit at plus or minus 1 on each axis, so each face centre equals its unit
// normal, and each vertex normal, the normalised sum of three perpendicular face normals, is its
// position divided by the square root of 3.
TEST_F(MeshTest, CubeNormalsAndCentres) {
    cube c;
    // Face order: +z, +x, -z, -x, +y, -y.
    const float faceNormal[6][3] = {{0, 0, 1}, {1, 0, 0}, {0, 0, -1}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}};
    for (int f = 0; f < 6; ++f) {
        SCOPED_TRACE(f);
        const float* n = faceNormal[f];
        expectVectr(c.faces[f].normal, n[0], n[1], n[2], 1);
        expectVectr(c.faces[f].centre, n[0], n[1], n[2], 1);
    }
    // For the corner (1, 1, 1) the expected normal is about (0.577, 0.577, 0.577).
    const float k = 1 / std::sqrt(3.0f);
    for (int v = 0; v < 8; ++v) {
        SCOPED_TRACE(v);
        const vectr& p = c.vertices[v].position;
        expectVectr(c.vertices[v].normal, p.x * k, p.y * k, p.z * k, 1);
    }
}

// Each face adds its unit normal once per corner, unweighted; unused vertices
// and degenerate faces leave zeros.
TEST_F(MeshTest, VertexNormalsAreUnweightedSums) {
    bare o;
    // The counts are set alongside the vector sizes; every test here keeps the two equal.
    o.numVertices = 8;
    o.numFaces = 3;
    o.vertices.resize(8);
    o.faces.resize(3);
    o.vertices[0].position.set(0, 0, 0);
    o.vertices[1].position.set(10, 0, 0);  // a big triangle in the XY plane
    o.vertices[2].position.set(0, 10, 0);
    o.vertices[3].position.set(0, 0, 1);  // a thin quad in the XZ plane
    o.vertices[7].position.set(10, 0, 1);
    o.vertices[4].position.set(5, 5, 5);  // used by nobody
    o.vertices[5].position.set(1, 1, 1);
    o.vertices[6].position.set(2, 2, 2);
    o.faces[0].setTriangle(0, 1, 2);
    // Corners (0,0,0), (0,0,1), (10,0,1), (10,0,0): with this winding the quad faces +y.
    o.faces[1].setQuad(0, 3, 7, 1);
    o.faces[2].setTriangle(5, 6, 5);  // collinear
    o.computeNormals();

    expectVectr(o.faces[0].normal, 0, 0, 1, 1);
    expectVectr(o.faces[1].normal, 0, 1, 0, 1);
    // A collinear face gets a zero normal rather than a normalised one.
    expectVectr(o.faces[2].normal, 0, 0, 0, 1);
    const float k = 1 / std::sqrt(2.0f);
    // Neither the area nor the corner count weighs a face.
    expectVectr(o.vertices[0].normal, 0, k, k, 1);
    expectVectr(o.vertices[1].normal, 0, k, k, 1);
    expectVectr(o.vertices[2].normal, 0, 0, 1, 1);
    expectVectr(o.vertices[3].normal, 0, 1, 0, 1);
    // Vertex 4 is in no face; vertices 5 and 6 only receive the zero normal, so their normals stay
    // zero.
    expectVectr(o.vertices[4].normal, 0, 0, 0, 1);
    expectVectr(o.vertices[5].normal, 0, 0, 0, 1);
    // The centre is the plain mean of the corners: (0+0+10+10)/4 = 5 and (0+1+1+0)/4 = 0.5.
    expectVectr(o.faces[1].centre, 5, 0, 0.5f, 1);
    // A repeated corner counts each time it appears: (1+2+1)/3 = 4/3 on each axis.
    expectVectr(o.faces[2].centre, 4.0f / 3, 4.0f / 3, 4.0f / 3, 1);
}

TEST_F(MeshTest, MakeDoubleSidedAppendsAReversedCopy) {
    cube c;
    c.makeDoubleSided();
    // The vertex and face counts both double, and the vectors grow with them: 8 becomes 16 and 6
    // becomes 12.
    ASSERT_EQ(c.numVertices, 16u);
    ASSERT_EQ(c.numFaces, 12u);
    ASSERT_EQ(c.vertices.size(), 16u);
    ASSERT_EQ(c.faces.size(), 12u);
    // Face 6 is the copy of face 0; indices 8 to 11 here mean the cube's first face is 0, 3, 2, 1.
    const face& copy = c.faces[6];
    EXPECT_EQ(copy.count, 4);
    EXPECT_EQ(copy.index[0], 8);
    EXPECT_EQ(copy.index[1], 9);
    EXPECT_EQ(copy.index[2], 10);
    EXPECT_EQ(copy.index[3], 11);
    expectVectr(copy.normal, 0, 0, -1, 1);
    for (int f = 0; f < 6; ++f) {
        SCOPED_TRACE(f);
        const face& a = c.faces[f];
        const face& b = c.faces[6 + f];
        // The rule for each copied quad: the first corner is kept, the other three are reversed,
        // and every index is shifted by the old vertex count, 8.
        EXPECT_EQ(b.index[0], a.index[0] + 8);
        EXPECT_EQ(b.index[1], a.index[3] + 8);
        EXPECT_EQ(b.index[2], a.index[2] + 8);
        EXPECT_EQ(b.index[3], a.index[1] + 8);
        expectVectr(b.normal, -a.normal.x, -a.normal.y, -a.normal.z, 1);
        // A copy keeps its face centre and gets the negated normal.
        expectVectr(b.centre, a.centre.x, a.centre.y, a.centre.z, 1);
    }
    for (int v = 0; v < 8; ++v) {
        const vectr& p = c.vertices[v].position;
        expectVectr(c.vertices[8 + v].position, p.x, p.y, p.z, 1);
        // The copied vertices sit at the same positions, with their normals negated.
        const float k = -1 / std::sqrt(3.0f);
        expectVectr(c.vertices[8 + v].normal, p.x * k, p.y * k, p.z * k, 1);
    }

    // Triangles swap their last two corners.
    bare t;
    t.numVertices = 3;
    t.numFaces = 1;
    t.vertices.resize(3);
    t.faces.resize(1);
    t.vertices[1].position.set(1, 0, 0);
    t.vertices[2].position.set(0, 1, 0);
    t.faces[0].setTriangle(0, 1, 2);
    t.makeDoubleSided();
    // With the old count of 3, corners 0, 1, 2 become 3, 5, 4.
    EXPECT_EQ(t.faces[1].index[0], 3);
    EXPECT_EQ(t.faces[1].index[1], 5);
    EXPECT_EQ(t.faces[1].index[2], 4);
    expectVectr(t.faces[1].normal, 0, 0, -1, 1);
}

// A copy owns its mesh and shares every pointer; it registers nowhere.
TEST_F(MeshTest, CloneCopiesTheMeshAndSharesTheParts) {
    cube c;
    c.setColour(0.5f, 0.5f, 0.5f, 0.5f);
    // Pointing the cube at itself shows that the clone copies the parent pointer as it is, not
    // re-aimed at the copy.
    c.parent = &c;
    auto copy = checkedClone(c);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->parent, &c);
    EXPECT_TRUE(copy->translucent);
    ASSERT_EQ(copy->vertices.size(), 8u);
    // Writing to the copy's vertex leaves the source's corner at -1, so the vertex vector is
    // copied, not shared.
    copy->vertices[0].position.set(9, 9, 9);
    EXPECT_EQ(c.vertices[0].position.x, -1.0f);
    copy.reset();

    // Cleared so the count below covers only the new model and its parts.
    objectList.clear();
    pair* model = new pair();
    ASSERT_EQ(objectList.size(), 3u);
    EXPECT_EQ(objectList.back(), model) << "parts register before their model";
    auto twin = checkedClone(*model);
    ASSERT_NE(twin, nullptr);
    EXPECT_EQ(twin->left, model->left);
    EXPECT_EQ(twin->right, model->right);
    EXPECT_EQ(twin->left->parent, model) << "the parts still belong to the source";
    // A colour set through the twin lands on the model's own part, since the two share the
    // pointer.
    twin->left->setOpaqueColour(0, 0, 1);
    expectFour(model->left->colour, 0, 0, 1, 1);
    twin->hide();
    EXPECT_TRUE(model->right->hidden);
    model->show();
    EXPECT_FALSE(twin->right->hidden);
}

// The count checks every file- or argument-driven generator shares.
TEST_F(MeshTest, CountCheckMessages) {
    // The first argument is the number generated and the second the number declared; equal counts
    // pass, zero included.
    checkGeneratedVertices(7, 7);
    checkGeneratedFaces(0, 0);
    EXPECT_FATAL(checkGeneratedVertices(8, 7), "^generated more vertices than you said you would\n$");
    EXPECT_FATAL(checkGeneratedVertices(6, 7), "^allocated space for more vertices than you generated\n$");
    EXPECT_FATAL(checkGeneratedFaces(1, 0), "^generated more faces than you said you would\n$");
    EXPECT_FATAL(checkGeneratedFaces(2, 3), "^allocated space for more faces than you generated\n$");
}
