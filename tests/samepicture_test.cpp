// The frame drawn the engine's way (each chain product once, one matrix load
// per object, compiled meshes) and the plain way (each world from scratch,
// camera and chain per object, every vertex sent) gives the same picture,
// pixel for pixel, the same polygon count and the same object and face order.
#include "engine/camera.h"
#include "engine/frame.h"
#include "engine/light.h"
#include "engine/shell.h"
#include "engine/texture.h"
#include "models/croatoan.h"
#include "models/dalek.h"
#include "models/dizadu.h"
#include "models/tank.h"
#include "shapes/billboard.h"
#include "shapes/cube.h"
#include "shapes/plane.h"
#include "shapes/skybox.h"
#include "shapes/sphere.h"
#include "shapes/terrain.h"
#include "shapes/torus.h"
#include "support/glwindow.h"
#include "support/scene.h"

#include <GL/gl.h>
#include <vector>

namespace {

struct picture {
    std::vector<unsigned char> pixels;
    int polygons = 0;
    std::vector<object3D*> order;
    std::vector<std::vector<face>> faces;
};

class SamePictureTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        ensureGlWindow();
        lightList.clear();
        windowWidth = 720;
        windowHeight = 576;
        showState = showPlaying;
        showTime = 37.5f;
        showHud = wireframe = showNormals = showObjectAxes = showGrid = showWorldAxes = false;
    }
    void TearDown() override {
        showState = showReady;
        showTime = 0;
        showHud = wireframe = showNormals = showObjectAxes = showGrid = showWorldAxes = false;
        stepwiseDrawing = false;
        currentSkybox = nullptr;
        lightList.clear();
        camera = cameraClass();
        SceneTest::TearDown();
    }

    // One frame either way, from the same object and face order.
    static picture draw(bool stepwise) {
        stepwiseDrawing = stepwise;
        frameCount = 0;  // the heads-up line counts frames
        resetSwapRate();
        drawFrame();
        stepwiseDrawing = false;
        picture p;
        p.pixels.resize(720 * 576 * 4);
        glReadBuffer(GL_BACK);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, 720, 576, GL_RGBA, GL_UNSIGNED_BYTE, p.pixels.data());
        p.polygons = polygonCount;
        p.order = objectList;
        for (object3D* o : objectList) p.faces.push_back(o->faces);
        return p;
    }

    static void expectSame(const picture& a, const picture& b) {
        size_t differing = 0, first = 0;
        for (size_t i = 0; i < a.pixels.size(); ++i)
            if (a.pixels[i] != b.pixels[i] && differing++ == 0) first = i;
        EXPECT_EQ(differing, 0u) << "first at pixel " << first / 4 % 720 << ", " << first / 4 / 720;
        EXPECT_EQ(a.polygons, b.polygons);
        EXPECT_EQ(a.order, b.order);
        for (size_t i = 0; i < a.faces.size() && i < b.faces.size(); ++i)
            for (size_t f = 0; f < a.faces[i].size(); ++f)
                ASSERT_EQ(a.faces[i][f].index[0], b.faces[i][f].index[0]) << "object " << i << " face " << f;
    }
};

TEST_F(SamePictureTest, EveryDebugViewDrawsTheSamePixelsBothWays) {
    light ambient(GL_LIGHT_MODEL_AMBIENT), sun(GL_LIGHT0);
    ambient.setColour(0.3f, 0.3f, 0.3f, 1);
    sun.enabled = true;
    sun.setPosition(10, 40, 60);
    sun.setColour(1, 1, 1, 1);
    sun.setSpecular(1, 1, 1, 1);
    skybox sky("sky12-");
    currentSkybox = &sky;
    texture groundTex("rimbleground.jpg", true, true), sparksTex("sparks.png", true, true);

    terrain ground("ground.bmp");
    ground.setPosition(0, -9.2f, 0);
    ground.size = 6;
    ground.texScaleU = ground.texScaleV = 10;
    ground.tex = &groundTex;
    croatoan beast;
    beast.size = 0.5f;
    beast.setPosition(-6, -3.5f, 2);
    beast.setRotation(0, 90, 0);
    beast.animate(700);
    tank armour;
    armour.setPosition(4, -5, -4);
    armour.setRotation(0, 190, 0);
    armour.animate(37);
    dalek robot;
    robot.setPosition(0, -4, -10);
    robot.animate(12);
    dizadu planet;
    planet.setPosition(20, 10, -60);
    cube spark;
    spark.size = 0.3f;
    spark.setPosition(-2, -3, 4);
    spark.setRotation(120, 0, 0);
    std::vector<billboard*> sparks;
    for (int i = 0; i < 3; ++i) {
        sparks.push_back(new billboard(&sparksTex, false, true));
        sparks.back()->parent = &spark;
        sparks.back()->size = 8;
        sparks.back()->setPosition(0, float(4 * i - 4), 3);
    }
    sphere glass(15);  // translucent: its faces are sorted every frame
    glass.setColour(0.2f, 0.6f, 1, 0.5f);
    glass.setPosition(2, -2, 5);
    torus ring(12, 8, 1, 0.2f);
    ring.setColour(1, 1, 0, 0.6f);
    ring.setPosition(-1, 0, 6);
    ring.setRotation(60, 0, 20);
    ring.flatShading = true;
    plane fade;
    fade.setColour(0, 0, 0, 0.35f);
    fade.size = 100;
    fade.setPosition(0, 3, 11.8f);
    camera.setPosition(0, 3, 12);
    camera.setTarget(-2, -4, 0);

    struct view {
        const char* name;
        bool wireframe, normals, axes, grid, hud;
    };
    const view views[] = {{"plain", false, false, false, false, false},
                          {"wireframe", true, false, false, false, false},
                          {"normals and object axes", false, true, true, false, false},
                          {"grid, world axes and heads-up line", false, false, false, true, true}};
    for (const view& v : views) {
        SCOPED_TRACE(v.name);
        wireframe = v.wireframe;
        showNormals = v.normals;
        showObjectAxes = v.axes;
        showGrid = showWorldAxes = v.grid;
        showHud = v.hud;
        // Both frames start from one order, since each sort may swap ties.
        const std::vector<object3D*> order = objectList;
        std::vector<std::vector<face>> faces;
        for (object3D* o : order) faces.push_back(o->faces);
        const picture plain = draw(true);
        objectList = order;
        for (size_t i = 0; i < order.size(); ++i) order[i]->faces = faces[i];
        const picture engine = draw(false);
        expectSame(engine, plain);
        EXPECT_GT(engine.polygons, 60000);
    }
    for (billboard* b : sparks) delete b;
    glFinish();
}

}  // namespace
