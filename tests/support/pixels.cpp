/*
 * Reads pixels back from the GL back buffer and from textures as tightly packed RGBA, has the
 * media layer draw a picture into a buffer of the same layout, and compares such buffers with
 * gtest messages that locate the first difference.
 */
#include "support/pixels.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "engine/texture.h"
#include "media/media.h"

pixel readBackPixel(int x, int y) {
    pixel px{};
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    return px;
}

std::vector<unsigned char> readBackRect(int x, int y, int w, int h) {
    std::vector<unsigned char> px(size_t(w) * size_t(h) * 4);
    glReadBuffer(GL_BACK);
    // Pack alignment 1 keeps rows tightly packed, so the data fills exactly w x h x 4 bytes.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, w, h, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    return px;
}

bool nearColour(const pixel& p, int r, int g, int b, int tolerance) {
    // Alpha is ignored and the tolerance is inclusive: a red of 102 is near 100 with tolerance 2.
    return std::abs(p[0] - r) <= tolerance && std::abs(p[1] - g) <= tolerance && std::abs(p[2] - b) <= tolerance;
}

std::vector<unsigned char> readTexture(const texture& t) {
    std::vector<unsigned char> px(4 * size_t(t.width) * size_t(t.height));
    glBindTexture(GL_TEXTURE_2D, t.id);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    return px;
}

std::vector<unsigned char> drawPicture(const std::string& path, int w, int h) {
    mediaImage* image = mediaOpenImage(path);
    if (!image) {
        ADD_FAILURE() << path << " does not open";
        return {};
    }
    std::vector<unsigned char> px(4 * size_t(w) * size_t(h));
    // A failed draw is recorded as a test failure, but the image is still closed and the zeroed
    // buffer is still returned.
    EXPECT_TRUE(mediaDrawImage(image, w, h, px.data())) << path;
    mediaCloseImage(image);
    return px;
}

::testing::AssertionResult sameBytes(const std::vector<unsigned char>& got, const std::vector<unsigned char>& want, int width,
                                     int tolerance) {
    // Sizes are compared first, so the byte loop never reads past the shorter vector.
    if (got.size() != want.size())
        return ::testing::AssertionFailure() << got.size() << " bytes instead of " << want.size();
    size_t differing = 0, first = 0;
    int worst = 0;
    for (size_t i = 0; i < got.size(); ++i) {
        const int d = std::abs(int(got[i]) - int(want[i]));
        // Only the first byte beyond tolerance is recorded as first; worst is the largest
        // difference over all bytes.
        if (d > tolerance && differing++ == 0) first = i;
        worst = std::max(worst, d);
    }
    if (differing == 0) return ::testing::AssertionSuccess();
    // Byte index to pixel: with width 4, byte 37 is pixel 9, at x 1, row 2 from the bottom,
    // channel 1 (green).
    const size_t px = first / 4;
    return ::testing::AssertionFailure()
           << differing << " bytes differ by more than " << tolerance << " (by up to " << worst << "); the first at x "
           << px % size_t(width) << ", row " << px / size_t(width) << " from the bottom, channel " << first % 4 << ": "
           << int(got[first]) << " instead of " << int(want[first]);
}
