/*
 * Shared checks for composite-model tests: a fixture that opens the GL window and clears the
 * texture log, comparisons against the global objectList and the parts' hidden flags, and a helper
 * that draws one frame, saves it as a PNG and counts its lit pixels.
 */
#include "support/modelchecks.h"

#include "engine/texture.h"
#include "support/glwindow.h"
#include "support/modelframe.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>

void ModelTest::SetUp() {
    SceneTest::SetUp();
    ensureGlWindow();
    textureLoadLog.clear();
}

void expectRegistered(const std::vector<object3D*>& expected) {
    // ASSERT stops the check on a length mismatch, so the loop never indexes past objectList.
    ASSERT_EQ(objectList.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(objectList[i], expected[i]) << "object " << i;
}

namespace {

void expectFlags(const object3D& model, const std::vector<object3D*>& parts, bool hidden) {
    EXPECT_FALSE(model.hidden) << "the model's own flag";
    for (size_t i = 0; i < parts.size(); ++i) EXPECT_EQ(parts[i]->hidden, hidden) << "part " << i;
}

}  // namespace

void expectHideShowReach(object3D& model, const std::vector<object3D*>& parts) {
    // The first show checks that showing an unhidden model leaves every part visible; hide and the
    // second show then check both directions.
    model.show();
    expectFlags(model, parts, false);
    model.hide();
    expectFlags(model, parts, true);
    model.show();
    expectFlags(model, parts, false);
}

int lookAtModel(const std::string& name, float ex, float ey, float ez, float tx, float ty, float tz) {
    drawModelFrame(ex, ey, ez, tx, ty, tz);
    const std::string dir = ::testing::TempDir() + "models/";
    // The result is not checked: the folder may already exist, and a failed save is caught by the
    // EXPECT below.
    mkdir(dir.c_str(), 0755);
    const std::string path = dir + name + ".png";
    EXPECT_TRUE(saveBackBufferPng(path)) << path;
    std::printf("picture: %s\n", path.c_str());
    return litPixels();
}
