/*
 * Tolerance checks of vectors, matrices and four-float arrays using non-fatal gtest expectations,
 * so every wrong component is reported, not just the first.
 */
#include "support/compare.h"

#include <gtest/gtest.h>

void expectVectr(const vectr& got, float x, float y, float z, float w, float tol) {
    EXPECT_NEAR(got.x, x, tol);
    EXPECT_NEAR(got.y, y, tol);
    EXPECT_NEAR(got.z, z, tol);
    EXPECT_NEAR(got.w, w, tol);
}

void expectPoint(const vectr& got, float x, float y, float z, float tol) {
    EXPECT_NEAR(got.x, x, tol);
    EXPECT_NEAR(got.y, y, tol);
    EXPECT_NEAR(got.z, z, tol);
    // w is checked to within a few units in the last place, not tol.
    EXPECT_FLOAT_EQ(got.w, 1);
}

void expectMatrix(const matrix& got, const matrix& want, float tol) {
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) EXPECT_NEAR(got.m[r][c], want.m[r][c], tol) << "entry " << r << "," << c;
}

void expectFour(const float* got, float a, float b, float c, float d, float tol) {
    const float want[4] = {a, b, c, d};
    // With the header's default tol of 0 this demands exact equality.
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(got[i], want[i], tol) << "component " << i;
}
