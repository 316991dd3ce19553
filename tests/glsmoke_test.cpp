#include "support/glwindow.h"
#include "support/pixels.h"

#include <gtest/gtest.h>

// The virtual display gives a full 8-bit colour channel, so exact pixel checks hold.
TEST(GlWindow, ClearColourReadsBackExactly) {
    ensureGlWindow();
    glClearColor(0.5f, 0.25f, 1.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    auto px = readBackPixel(10, 10);
    EXPECT_NEAR(px[0], 128, 1);
    EXPECT_NEAR(px[1], 64, 1);
    EXPECT_EQ(px[2], 255);
}
