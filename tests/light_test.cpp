// Lights: registration, and what apply leaves in OpenGL's light state.
#include "engine/camera.h"
#include "engine/light.h"
#include "support/compare.h"
#include "support/scene.h"

#include <GL/gl.h>
#include <algorithm>

namespace {

class LightTest : public GlSceneTest {
protected:
    // Keeps modelview current after the base fixture's setup, because OpenGL multiplies each
    // light's GL_POSITION by the modelview matrix at the moment it is set.
    void SetUp() override {
        GlSceneTest::SetUp();
        glMatrixMode(GL_MODELVIEW);
    }
    // Returns the stored position, which is in eye coordinates rather than the values handed to
    // the light.
    static std::array<float, 4> eyePosition(GLenum id) {
        std::array<float, 4> p{};
        glGetLightfv(id, GL_POSITION, p.data());
        return p;
    }
};

TEST_F(LightTest, RegistersInLightListOnlyWithItsDefaultsAndLeavesOnDestruction) {
    {
        light l(GL_LIGHT3);
        EXPECT_EQ(l.lightId, GL_LIGHT3);
        EXPECT_FALSE(l.enabled);
        EXPECT_FALSE(l.translucent);
        EXPECT_EQ(l.position.y, 20.0f);
        EXPECT_EQ(l.colour[0], 0.5f);
        EXPECT_EQ(l.specular[2], 0.5f);
        // One entry shows the light registers itself once. The empty objectList shows it is not
        // also listed as a scene object.
        EXPECT_EQ(std::count(lightList.begin(), lightList.end(), &l), 1);
        EXPECT_TRUE(objectList.empty());
    }
    EXPECT_TRUE(lightList.empty());
}

TEST_F(LightTest, EnabledLightShinesFromTwiceItsPosition) {
    camera.setPosition(0, 0, 0);
    camera.setTarget(0, 0, -1);
    light l(GL_LIGHT0);
    l.enabled = true;
    l.setPosition(10, 10, 20);
    l.setColour(1, 0.5f, 0.25f, 1);
    camera.apply();
    applyAllLights();
    // A camera at the origin looking down -z gives an identity view, so (20, 20, 40, 1) is the set
    // position (10, 10, 20) doubled, with w = 1.
    expectFour(eyePosition(GL_LIGHT0).data(), 20, 20, 40, 1, 1e-4f);
    EXPECT_TRUE(glIsEnabled(GL_LIGHT0));
    std::array<float, 4> diffuse{};
    glGetLightfv(GL_LIGHT0, GL_DIFFUSE, diffuse.data());
    expectFour(diffuse.data(), 1, 0.5f, 0.25f, 1, 1e-4f);
}

TEST_F(LightTest, EachEnabledLightStartsFromTheCameraView) {
    camera.setPosition(0, 0, 8);
    camera.setTarget(0, 0, 0);
    light first(GL_LIGHT0), second(GL_LIGHT1);
    first.enabled = second.enabled = true;
    first.setPosition(10, 10, 20);
    second.setPosition(1, 2, 3);
    camera.apply();
    applyAllLights();
    // The view shifts z by -8. First gives (20, 20, 40 - 8) and second gives (2, 4, 6 - 8), so
    // each light starts from the camera's matrix.
    expectFour(eyePosition(GL_LIGHT0).data(), 20, 20, 32, 1, 1e-4f);
    expectFour(eyePosition(GL_LIGHT1).data(), 2, 4, -2, 1, 1e-4f);
    // The camera's view is still in place for whatever comes next.
    float mv[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, mv);
    // In column-major order, mv[12] and mv[14] hold the x and z translation.
    EXPECT_NEAR(mv[14], -8, 1e-5);
    EXPECT_NEAR(mv[12], 0, 1e-5);
}

TEST_F(LightTest, AmbientEntryAlwaysSetsTheGlobalAmbientAndDisabledLightsGoOff) {
    light ambient(GL_LIGHT_MODEL_AMBIENT), off(GL_LIGHT2);
    ambient.setColour(0.25f, 0.5f, 0.75f, 1);
    // GL_LIGHT2 is switched on directly, but its light object is never enabled, so applying the
    // lights must switch it off. The ambient entry is never enabled either, yet its colour still
    // reaches the global ambient.
    glEnable(GL_LIGHT2);
    camera.apply();
    applyAllLights();
    std::array<float, 4> global{};
    glGetFloatv(GL_LIGHT_MODEL_AMBIENT, global.data());
    expectFour(global.data(), 0.25f, 0.5f, 0.75f, 1, 1e-4f);
    EXPECT_FALSE(glIsEnabled(GL_LIGHT2));
}

}  // namespace
