// Checks every composite model's tests share: what its constructor
// registered, what hide and show reach, and a lit picture of it.
#pragma once

#include "engine/object3D.h"
#include "support/scene.h"

#include <string>
#include <vector>

// A scene with a GL window (textured spheres compile display lists) and an
// empty texture log.
class ModelTest : public SceneTest {
protected:
    void SetUp() override;
};

// objectList holds exactly `expected`, in that order.
void expectRegistered(const std::vector<object3D*>& expected);
// hide sets the flag of every part and not the model's own; show clears them
// all; show on a model that was never hidden changes nothing.
void expectHideShowReach(object3D& model, const std::vector<object3D*>& parts);
// Draws one lit frame from the eye to the target, writes it as
// models/<name>.png in the test temp folder (printing the path) and returns the
// number of lit pixels.
int lookAtModel(const std::string& name, float ex, float ey, float ez, float tx, float ty, float tz);
