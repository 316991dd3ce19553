// The frame drawn the engine's way (each chain product once, one matrix load
// per object, compiled meshes) and the plain way (each world from scratch,
// camera and chain per object, every vertex sent) gives the same picture,
// pixel for pixel, the same polygon count and the same object and face order.
#include "engine/camera.h"
#include "engine/frame.h"
#include "engine/light.h"
#include "engine/shell.h"
#include "engine/texture.h"
#include "engine/warmup.h"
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

// SetUp fixes a 720 by 576 window, a playing show at 37.5 s and every debug view off, so both
// draws in a test see the same globals. TearDown puts back the globals the test changed: the
// stepwise flag, the sky box pointer, the lights and the camera.
class SamePictureTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        ensureGlWindow();
        // Starts with no lights, so lights left over from earlier tests cannot affect the frame.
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
        // True selects the plain way: each world built from scratch and every vertex sent.
        stepwiseDrawing = stepwise;
        frameCount = 0;  // the heads-up line counts frames
        // Clears the swap-rate state so the heads-up line starts the same for both frames.
        resetSwapRate();
        drawFrame();
        // Cleared right away so any later frame is drawn the engine's way.
        stepwiseDrawing = false;
        picture p;
        // One byte per channel of RGBA for each pixel. A pack alignment of 1 reads the rows
        // without padding.
        p.pixels.resize(720 * 576 * 4);
        glReadBuffer(GL_BACK);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, 720, 576, GL_RGBA, GL_UNSIGNED_BYTE, p.pixels.data());
        p.polygons = polygonCount;
        p.order = objectList;
        // Faces are copied after drawing, because the frame's sorting may have reordered them.
        for (object3D* o : objectList) p.faces.push_back(o->faces);
        return p;
    }

    static void expectSame(const picture& a, const picture& b) {
        // Counts differing bytes and keeps the first index. Byte i is pixel i / 4, at x = i / 4 %
        // 720 and y = i / 4 / 720 counted from the bottom row, because glReadPixels starts at the
        // lower left. For example, i = 2884 is pixel 721, which is (1, 1).
        size_t differing = 0, first = 0;
        for (size_t i = 0; i < a.pixels.size(); ++i)
            if (a.pixels[i] != b.pixels[i] && differing++ == 0) first = i;
        EXPECT_EQ(differing, 0u) << "first at pixel " << first / 4 % 720 << ", " << first / 4 / 720;
        EXPECT_EQ(a.polygons, b.polygons);
        EXPECT_EQ(a.order, b.order);
        // Faces are compared by their first index. ASSERT stops at the first mismatch rather than
        // flooding the output.
        for (size_t i = 0; i < a.faces.size() && i < b.faces.size(); ++i)
            for (size_t f = 0; f < a.faces[i].size(); ++f)
                ASSERT_EQ(a.faces[i][f].index[0], b.faces[i][f].index[0]) << "object " << i << " face " << f;
    }
};

// A ground battle: sky box, textured terrain, models, billboards parented to
// a turned cube, translucent meshes and a half-faded fade plane.
struct battleScene {
    // Sets the global ambient light through GL_LIGHT_MODEL_AMBIENT, plus one sun on GL_LIGHT0.
    light ambient{GL_LIGHT_MODEL_AMBIENT}, sun{GL_LIGHT0};
    skybox sky{"sky12-"};
    texture groundTex{"rimbleground.jpg", true, true}, sparksTex{"sparks.png", true, true};
    terrain ground{"ground.bmp"};
    croatoan beast;
    tank armour;
    dalek robot;
    dizadu planet;
    cube spark;
    // The three billboards share one texture.
    billboard sparks[3] = {{&sparksTex, false, true}, {&sparksTex, false, true}, {&sparksTex, false, true}};
    sphere glass{15};  // translucent: its faces are sorted every frame
    torus ring{12, 8, 1, 0.2f};
    plane fade;

    // Places every object, points currentSkybox at sky, and sets the camera's position and target.
    // Both ways of drawing then see identical state.
    battleScene() {
        ambient.setColour(0.3f, 0.3f, 0.3f, 1);
        sun.enabled = true;
        sun.setPosition(10, 40, 60);
        sun.setColour(1, 1, 1, 1);
        sun.setSpecular(1, 1, 1, 1);
        currentSkybox = &sky;
        ground.setPosition(0, -9.2f, 0);
        ground.size = 6;
        ground.texScaleU = ground.texScaleV = 10;
        ground.tex = &groundTex;
        beast.size = 0.5f;
        beast.setPosition(-6, -3.5f, 2);
        beast.setRotation(0, 90, 0);
        beast.animate(700);
        armour.setPosition(4, -5, -4);
        armour.setRotation(0, 190, 0);
        armour.animate(37);
        robot.setPosition(0, -4, -10);
        robot.animate(12);
        planet.setPosition(20, 10, -60);
        spark.size = 0.3f;
        spark.setPosition(-2, -3, 4);
        spark.setRotation(120, 0, 0);
        for (int i = 0; i < 3; ++i) {
            sparks[i].parent = &spark;
            sparks[i].size = 8;
            // Offsets y by -4, 0 and 4 for i = 0, 1 and 2, relative to the cube parent turned 120
            // degrees about x.
            sparks[i].setPosition(0, float(4 * i - 4), 3);
        }
        glass.setColour(0.2f, 0.6f, 1, 0.5f);
        glass.setPosition(2, -2, 5);
        ring.setColour(1, 1, 0, 0.6f);
        ring.setPosition(-1, 0, 6);
        ring.setRotation(60, 0, 20);
        ring.flatShading = true;
        fade.setColour(0, 0, 0, 0.35f);
        fade.size = 100;
        // The plane sits 0.2 in front of the camera, which is at z = 12, so it lies over most of
        // the view.
        fade.setPosition(0, 3, 11.8f);
        camera.setPosition(0, 3, 12);
        camera.setTarget(-2, -4, 0);
    }
};

// The list and face order, put back so two frames start from the same one
// (each frame's sorts may swap ties).
struct drawOrder {
    // Copies objectList at construction. The constructor then copies each listed object's faces in
    // the same order.
    std::vector<object3D*> list = objectList;
    std::vector<std::vector<face>> faces;
    drawOrder() {
        for (object3D* o : list) faces.push_back(o->faces);
    }
    void restore() const {
        objectList = list;
        // Assumes the same objects are still alive. list[i] and faces[i] are restored as a pair.
        for (size_t i = 0; i < list.size(); ++i) list[i]->faces = faces[i];
    }
};

TEST_F(SamePictureTest, EveryDebugViewDrawsTheSamePixelsBothWays) {
    battleScene scene;
    struct view {
        const char* name;
        bool wireframe, normals, axes, grid, hud;
    };
    // Each view is drawn the plain way first, then the engine's way from the restored order. Grid
    // and world axes are switched together.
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
        // Captured fresh for each view, so both draws of that view start from the same order.
        const drawOrder order;
        const picture plain = draw(true);
        order.restore();
        const picture engine = draw(false);
        expectSame(engine, plain);
        // More than 60000 polygons shows the scene was really drawn, not just an empty frame.
        EXPECT_GT(engine.polygons, 60000);
    }
    // Waits for GL to finish before the scene's objects are destroyed.
    glFinish();
}

TEST_F(SamePictureTest, WarmUpLeavesTheSceneAndTheNextFrameAsTheyWere) {
    // Draws one reference frame, restores the order, and records each object's flags, the
    // model-view matrix and a polygon count of 17. After warmUpDrawing all of these must be
    // unchanged, and the next frame must match the reference.
    battleScene scene;
    scene.glass.hide();
    showState = showReady;
    showHud = true;
    const drawOrder order;
    const picture before = draw(false);
    order.restore();
    resetSwapRate();
    std::vector<bool> hidden, translucent, flat;
    for (object3D* o : objectList) {
        hidden.push_back(o->hidden);
        translucent.push_back(o->translucent);
        flat.push_back(o->flatShading);
    }
    float modelView[16], want[16];
    GLint viewport[4];
    glGetFloatv(GL_MODELVIEW_MATRIX, want);
    // A marker value. warmUpDrawing must not leave its own count behind.
    polygonCount = 17;

    warmUpDrawing();
    EXPECT_EQ(objectList, order.list);
    for (size_t i = 0; i < objectList.size(); ++i) {
        EXPECT_EQ(objectList[i]->hidden, hidden[i]) << i;
        EXPECT_EQ(objectList[i]->translucent, translucent[i]) << i;
        EXPECT_EQ(objectList[i]->flatShading, flat[i]) << i;
        EXPECT_EQ(objectList[i]->faces.size(), order.faces[i].size());
        for (size_t f = 0; f < order.faces[i].size(); ++f)
            ASSERT_EQ(objectList[i]->faces[f].index[1], order.faces[i][f].index[1]) << i << " face " << f;
    }
    EXPECT_EQ(polygonCount, 17);
    EXPECT_STREQ(swapRateText, "");
    EXPECT_TRUE(showHud);
    EXPECT_FALSE(wireframe || showNormals || showObjectAxes || showGrid || showWorldAxes);
    glGetFloatv(GL_MODELVIEW_MATRIX, modelView);
    glGetIntegerv(GL_VIEWPORT, viewport);
    for (int k = 0; k < 16; ++k) EXPECT_EQ(modelView[k], want[k]);
    // The viewport must still cover the whole window, and blending must be off.
    EXPECT_EQ(viewport[2], 720);
    EXPECT_EQ(viewport[3], 576);
    EXPECT_FALSE(glIsEnabled(GL_BLEND));

    // The first frame after warm-up must equal the frame drawn before it.
    expectSame(draw(false), before);
    glFinish();
}

}  // namespace
