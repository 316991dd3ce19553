#include "support/scene.h"

#include "engine/camera.h"
#include "engine/frame.h"
#include "engine/shell.h"
#include "support/glwindow.h"

#include <GL/gl.h>

void resetDebugViews() {
    showHud = wireframe = showNormals = showObjectAxes = showGrid = showWorldAxes = false;
    windowWidth = 720;
    windowHeight = 576;
    currentSkybox = nullptr;
}

void resetEngineGlobals() {
    resetDebugViews();
    showState = showReady;
    showTime = 0;
    frameCount = 0;
    lastMoviesTaskTime = 0;
    resetSwapRate();
    camera = cameraClass();
}

void GlSceneTest::SetUp() {
    SceneTest::SetUp();
    ensureGlWindow();
    resetEngineGlobals();
}

void GlSceneTest::TearDown() {
    resetEngineGlobals();
    // Left pending, the drawing would be compiled while the process exits,
    // after the rasteriser's own state is gone.
    glFinish();
    SceneTest::TearDown();
}
