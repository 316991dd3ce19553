// Fixtures that leave objectList empty before and after each test: objects
// are never unregistered, so a destroyed one would leave a dangling entry.
#pragma once

#include <gtest/gtest.h>

#include "engine/object3D.h"

class SceneTest : public ::testing::Test {
protected:
    void SetUp() override { objectList.clear(); }
    void TearDown() override { objectList.clear(); }
};

// Debug views off, the show's 720x576 window, no sky box.
void resetDebugViews();
// resetDebugViews, the show ready at time 0 with no frames, no stale swap
// rate, and the camera as constructed.
void resetEngineGlobals();

// A scene on the test window, with the engine's globals reset before and
// after each test; the drawing is finished before the next test.
class GlSceneTest : public SceneTest {
protected:
    void SetUp() override;
    void TearDown() override;
};
