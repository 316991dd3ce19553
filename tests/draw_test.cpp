// Drawing one object: pass test, polygon count, display-list and point paths,
// face sort and overlays, on a real GL context with pixels read back.
#include "engine/camera.h"
#include "engine/frame.h"
#include "engine/shell.h"
#include "support/pixels.h"
#include "support/scene.h"
#include "support/testmesh.h"

#include <GL/glu.h>
#include <array>

namespace {

class DrawTest : public GlSceneTest {
protected:
    void SetUp() override {
        GlSceneTest::SetUp();
        camera.setPosition(0, 0, 5);
        camera.setTarget(0, 0, 0);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glMatrixMode(GL_PROJECTION);
        applyPerspective();
        glMatrixMode(GL_MODELVIEW);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_FOG);
        glDisable(GL_ALPHA_TEST);
        glEnable(GL_CULL_FACE);
        useFlatLighting();
        polygonCount = 0;
    }
    void TearDown() override {
        glDisable(GL_BLEND);
        GlSceneTest::TearDown();
    }
    // No ambient; one white light shining along -z in eye space.
    static void useHeadLight() {
        const float none[4] = {0, 0, 0, 1}, white[4] = {1, 1, 1, 1}, towardsEye[4] = {0, 0, 1, 0};
        glLightModelfv(GL_LIGHT_MODEL_AMBIENT, none);
        glLoadIdentity();
        glLightfv(GL_LIGHT0, GL_POSITION, towardsEye);
        glLightfv(GL_LIGHT0, GL_DIFFUSE, white);
        glLightfv(GL_LIGHT0, GL_AMBIENT, none);
        glEnable(GL_LIGHT0);
    }
    static void blendOn() {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    }
    // Window pixel of a world point under the camera's view.
    static std::array<int, 2> windowPixel(float x, float y, float z) {
        camera.apply();
        double mv[16], pr[16], wx, wy, wz;
        int vp[4];
        glGetDoublev(GL_MODELVIEW_MATRIX, mv);
        glGetDoublev(GL_PROJECTION_MATRIX, pr);
        glGetIntegerv(GL_VIEWPORT, vp);
        gluProject(x, y, z, mv, pr, vp, &wx, &wy, &wz);
        return {int(wx), int(wy)};
    }
    static pixel at(float x, float y, float z) {
        auto p = windowPixel(x, y, z);
        return readBackPixel(p[0], p[1]);
    }
    static bool anyNear(float x, float y, float z, pixel want) {
        auto p = windowPixel(x, y, z);
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                pixel got = readBackPixel(p[0] + dx, p[1] + dy);
                if (got[0] == want[0] && got[1] == want[1] && got[2] == want[2]) return true;
            }
        return false;
    }
};

const pixel black{0, 0, 0, 255};

TEST_F(DrawTest, EachObjectDrawsOnlyInItsOwnPassAndCountsThere) {
    struct Case {
        float alpha;
        bool pass;
        bool drawn;
    };
    const Case cases[] = {{1, false, true}, {1, true, false}, {0.5f, true, true}, {0.5f, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "alpha " << c.alpha << " pass " << c.pass);
        glClear(GL_COLOR_BUFFER_BIT);
        if (c.pass) blendOn();
        polygonCount = 0;
        testSquare sq;
        sq.setColour(1, 0, 0, c.alpha);
        sq.render(c.pass);
        pixel got = at(0, 0, 0);
        EXPECT_EQ(polygonCount, c.drawn ? 1 : 0);
        EXPECT_EQ(got[0], c.drawn ? (c.alpha < 1 ? 128 : 255) : 0);
        EXPECT_EQ(got[1], 0);
        glDisable(GL_BLEND);
    }
}

TEST_F(DrawTest, HiddenObjectIssuesNothingAndCountsNothing) {
    testSquare sq;
    sq.hide();
    const float marker[16] = {2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 1, 2, 3, 1};
    for (bool pass : {false, true}) {
        glLoadMatrixf(marker);
        sq.render(pass);
        float after[16];
        glGetFloatv(GL_MODELVIEW_MATRIX, after);
        for (int i = 0; i < 16; ++i) EXPECT_EQ(after[i], marker[i]);
    }
    EXPECT_EQ(polygonCount, 0);
    EXPECT_EQ(at(0, 0, 0), black);
    sq.show();
    sq.render(false);
    EXPECT_EQ(polygonCount, 1);
}

TEST_F(DrawTest, CompositeDrawsNothingAndPointCloudDrawsFivePixelPoints) {
    testComposite model;
    model.render(false);
    EXPECT_EQ(polygonCount, 0);
    EXPECT_EQ(at(0, 0, 0), black);

    testComposite cloud;
    cloud.numVertices = 1;
    cloud.vertices.resize(1);
    cloud.vertices[0].position.set(0, 0, 0);
    cloud.setOpaqueColour(0, 1, 0);
    cloud.render(false);
    EXPECT_EQ(polygonCount, 0);
    auto c = windowPixel(0, 0, 0);
    EXPECT_EQ(readBackPixel(c[0] + 1, c[1] + 1)[1], 255);
    EXPECT_EQ(readBackPixel(c[0] - 2, c[1] - 2)[1], 255);
    EXPECT_EQ(readBackPixel(c[0] + 4, c[1])[1], 0);
    float size = 0;
    glGetFloatv(GL_POINT_SIZE, &size);
    EXPECT_EQ(size, 1.0f);
}

TEST_F(DrawTest, DisplayListIsUsedUnlessAnOverlayIsOn) {
    // The list draws a square on the left, the arrays one on the right, so
    // the picture shows which path ran.
    testSquare listShape(0.5f, -1.5f);
    testSquare sq(0.5f, 1.5f);
    sq.setOpaqueColour(1, 0, 0);
    sq.displayList = glGenLists(1);
    glNewList(sq.displayList, GL_COMPILE);
    glBegin(GL_QUADS);
    for (auto& v : listShape.vertices) glVertex3f(v.position.x, v.position.y, v.position.z);
    glEnd();
    glEndList();

    sq.render(false);
    EXPECT_EQ(polygonCount, 1);
    EXPECT_EQ(at(-1.5f, 0, 0)[0], 255);
    EXPECT_EQ(at(1.5f, 0, 0), black);

    glClear(GL_COLOR_BUFFER_BIT);
    showNormals = true;
    sq.render(false);
    EXPECT_EQ(polygonCount, 2);
    EXPECT_EQ(at(-1.5f, 0, 0), black);
    EXPECT_EQ(at(1.2f, 0.2f, 0)[0], 255);
    glDeleteLists(sq.displayList, 1);
}

TEST_F(DrawTest, OverlaysDrawTheirLinesAndLeaveLightingOnAndColourWhite) {
    camera.setPosition(3, 1, 5);
    showNormals = showObjectAxes = true;
    testSquare sq(0.5f);
    sq.setOpaqueColour(1, 0, 0);
    sq.render(false);
    EXPECT_TRUE(anyNear(1.5f, 0, 0, {255, 255, 0, 255})) << "yellow object axis";
    EXPECT_TRUE(anyNear(0, 0, 0.1f, {0, 0, 255, 255})) << "blue face normal";
    EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
    float colour[4];
    glGetFloatv(GL_CURRENT_COLOR, colour);
    for (float c : colour) EXPECT_EQ(c, 1.0f);
}

TEST_F(DrawTest, TranslucentFacesAreDrawnFarthestFirst) {
    // Two half-transparent faces in one mesh, at z 0 and z -1 in object units,
    // the one at z 0 listed first. The distances are taken in the world, so a
    // mirroring scale of the object turns the order round.
    struct Case {
        float scaleZ;
        float firstZ, secondZ, firstDistance;
    };
    const Case cases[] = {{1, -1, 0, 6}, {-1, 0, -1, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "scale z " << c.scaleZ);
        glClear(GL_COLOR_BUFFER_BIT);
        testSquare mesh;
        mesh.numVertices = 8;
        mesh.numFaces = 2;
        mesh.vertices.resize(8);
        mesh.faces.resize(2);
        for (int i = 0; i < 4; ++i) {
            mesh.vertices[4 + i].position = mesh.vertices[i].position;
            mesh.vertices[4 + i].position.z = -1;
        }
        mesh.faces[1].setQuad(4, 5, 6, 7);
        mesh.computeNormals();
        mesh.setColour(1, 0, 1, 0.5f);
        mesh.setScale(1, 1, c.scaleZ);
        mesh.updateWorld();
        blendOn();
        mesh.render(true);
        EXPECT_EQ(mesh.faces[0].centre.z, c.firstZ);
        EXPECT_EQ(mesh.faces[1].centre.z, c.secondZ);
        EXPECT_NEAR(mesh.faces[0].distance, c.firstDistance, 1e-5);
        // Both faces are the same colour, so the picture is 0.75 of it either
        // way; the order matters for the array, which keeps it for the next frame.
        EXPECT_NEAR(at(0, 0, 0)[0], 191, 1);
        glDisable(GL_BLEND);
    }
}

TEST_F(DrawTest, FlatShadingSendsTheFaceNormalSmoothTheVertexNormals) {
    // Lit head-on: the face normal faces the light, the vertex normals are
    // turned away from it.
    struct Case {
        bool flat;
        GLint shadeModel;
        int red;
    };
    const Case cases[] = {{true, GL_FLAT, 255}, {false, GL_SMOOTH, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "flat " << c.flat);
        glClear(GL_COLOR_BUFFER_BIT);
        useHeadLight();
        testSquare sq;
        for (auto& v : sq.vertices) v.normal.set(1, 0, 0);
        sq.flatShading = c.flat;
        sq.setOpaqueColour(1, 0, 0);
        sq.setSpecular(0, 0, 0, 1);
        sq.render(false);
        EXPECT_EQ(at(0, 0, 0)[0], c.red);
        GLint model = 0;
        glGetIntegerv(GL_SHADE_MODEL, &model);
        EXPECT_EQ(model, c.shadeModel);
    }
}

TEST_F(DrawTest, TranslucentMeshSendsAllItsQuadsBeforeAllItsTriangles) {
    // A far triangle listed first, a near quad over it. Lit head-on, the quad
    // shows red and the triangle, whose face normal points away, black; both
    // half transparent. Quads first leaves a quarter red where they overlap,
    // the triangle first (by distance or by array order) half red.
    testSquare mesh;
    mesh.numVertices = 7;
    mesh.numFaces = 2;
    mesh.vertices.resize(7);
    mesh.faces.resize(2);
    mesh.vertices[4].position.set(-1, -1, -1);
    mesh.vertices[5].position.set(1, -1, -1);
    mesh.vertices[6].position.set(0, 1, -1);
    mesh.faces[1] = mesh.faces[0];
    mesh.faces[0].setTriangle(4, 5, 6);
    mesh.computeNormals();
    mesh.faces[0].normal.set(0, 0, -1);
    mesh.setColour(1, 0, 0, 0.5f);
    mesh.setSpecular(0, 0, 0, 1);
    mesh.updateWorld();
    useHeadLight();
    blendOn();
    mesh.render(true);
    EXPECT_NEAR(at(0, 0, 0)[0], 64, 1);
    EXPECT_NEAR(at(0.9f, 0.9f, 0)[0], 128, 1) << "quad alone";
    EXPECT_EQ(mesh.faces[0].count, 3) << "the farther face stays first in the array";
}

}  // namespace
