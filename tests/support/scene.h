// Fixture that leaves objectList empty before and after each test: objects
// are never unregistered, so a destroyed one would leave a dangling entry.
#pragma once

#include <gtest/gtest.h>

#include "engine/object3D.h"

class SceneTest : public ::testing::Test {
protected:
    void SetUp() override { objectList.clear(); }
    void TearDown() override { objectList.clear(); }
};
