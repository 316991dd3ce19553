/*
 * Checks the vector and matrix maths, degree trigonometry, triangle normals, the fatal GL-error
 * routine and the random helpers, each against worked numbers. Vector tests pin down which
 * operations keep w and which reset it to 1. Matrix tests cover the row-major storage,
 * right-handed rotations, right-to-left products, the affine inverse and the column-order hand-off
 * to OpenGL. The GL tests need a context, so they call ensureGlWindow first.
 */
#include "engine/fatal.h"
#include "engine/math3d.h"
#include "engine/random.h"
#include "support/compare.h"
#include "support/fatal.h"
#include "support/glwindow.h"
#include "support/matrices.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

// Which operations keep w and which force it to 1.
TEST(Vectr, WRules) {
    vectr a = v4(1, 2, 3, 0), b = v4(4, 5, 6, 7);

    vectr s = a;
    // set writes only x, y and z, yet w comes back as 1, the same as a default vectr.
    s.set(2, 3, 4);
    expectVectr(s, 2, 3, 4, 1);
    expectVectr(vectr(), 0, 0, 0, 1);

    // Sum and difference give w = 1 rather than 0 + 7 or 0 - 7.
    expectVectr(a + b, 5, 7, 9, 1);
    expectVectr(a - b, -3, -3, -3, 1);
    vectr p = v4(1, 1, 1, 1);
    EXPECT_EQ((p + p).w, 1.0f) << "the sum of two points is a point";
    // Worked: (2*6 - 3*5, 3*4 - 1*6, 1*5 - 2*4) = (-3, 6, -3), with w reset to 1.
    expectVectr(vectr::cross(a, b), 2 * 6 - 3 * 5, 3 * 4 - 1 * 6, 1 * 5 - 2 * 4, 1);
    // 1*4 + 2*5 + 3*6 = 32.
    EXPECT_FLOAT_EQ(vectr::dot(a, b), 32.0f) << "w takes no part";
    // Scaling is the one case where w is multiplied too: 7 * 2 = 14.
    expectVectr(b * 2.0f, 8, 10, 12, 14);

    vectr c = a;
    expectVectr(c, 1, 2, 3, 0);
    // add leaves w at 0, unlike operator+.
    c.add(1, 1, 1);
    expectVectr(c, 2, 3, 4, 0);
}

TEST(Vectr, LengthAndNormaliseIgnoreW) {
    // sqrt(9 + 16) = 5; the 7 in w plays no part.
    EXPECT_FLOAT_EQ(v4(3, 4, 0, 7).length(), 5.0f);

    vectr v = v4(3, 0, 4, 1);
    v.normalise();
    expectVectr(v, 0.6f, 0, 0.8f, 1);
    vectr w0 = v4(0, 3, 4, 0);
    w0.normalise();
    expectVectr(w0, 0, 0.6f, 0.8f, 0);

    vectr zero;
    // A zero vector stays zero with w = 1 instead of dividing by a zero length.
    zero.normalise();
    expectVectr(zero, 0, 0, 0, 1);
    EXPECT_FALSE(std::isnan(zero.x));
}

TEST(Vectr, PrintWritesEveryComponentThenAnEmptyLine) {
    testing::internal::CaptureStdout();
    v4(1, 2.5f, -3, 0.125f).print();
    // Each component is followed by a comma, then a newline and one empty line.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "1,2.5,-3,0.125,\n\n");
}

TEST(Matrix, ProductWithVectorUsesAllFourRows) {
    matrix t = translation(1, 2, 3);
    // A point (w = 1) is moved by the translation; a direction (w = 0) is not.
    expectVectr(t * vectr(), 1, 2, 3, 1);
    expectVectr(t * v4(0, 0, 0, 0), 0, 0, 0, 0);

    matrix m;
    // set fills rows first, so the second argument lands in m[0][1].
    m.set(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16);
    EXPECT_EQ(m.m[0][1], 2.0f);
    // Worked: row 0 is (1, 2, 3, 4), and 1*1 + 4*2 = 9.
    EXPECT_EQ(m.m[1][0], 5.0f);
    // w is a row like the others, and nothing is divided by it.
    expectVectr(m * v4(1, 0, 0, 2), 1 + 8, 5 + 16, 9 + 24, 13 + 32);
}

// The worked rotations: each turns counter-clockwise seen from the axis' positive end.
TEST(Matrix, RotationsAreRightHanded) {
    struct Case {
        char axis;
        float degrees;
        vectr in;
        float x, y, z;
    } cases[] = {
        {'x', 90, v4(0, 1, 0, 1), 0, 0, 1},
        {'y', 90, v4(0, 0, 1, 1), 1, 0, 0},
        {'z', 90, v4(1, 0, 0, 1), 0, 1, 0},
        {'x', -90, v4(0, 1, 0, 1), 0, 0, -1},
        {'y', 180, v4(1, 0, 0, 1), -1, 0, 0},
    };
    // Each case rotates its point and compares x, y and z, naming the axis and angle on failure.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(1, c.axis) + " " + std::to_string(c.degrees));
        expectVectr(rotation(c.axis, c.degrees) * c.in, c.x, c.y, c.z, 1);
    }

    // B acts first in A*B: translate, then turn 30 degrees about Y.
    matrix r = rotation('y', 30) * translation(1, 0, 0);
    // (1, 0, 0) turned 30 degrees about y gives x = cos 30 and z = -sin 30.
    expectVectr(r * vectr(), cosDeg(30), 0, -sinDeg(30), 1);
    EXPECT_NEAR(cosDeg(30), 0.866025f, 1e-6f);
}

TEST(Matrix, SettersStartFromTheIdentity) {
    matrix m;
    // Nines everywhere show that setTranslation overwrites every entry, not only the last column.
    m.set(9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9, 9);
    m.setTranslation(1, 2, 3);
    expectMatrix(m, translation(1, 2, 3));

    m.setRotationZ(40);
    // The rotation set just before is discarded: only the diagonal of 2s remains.
    m.setUniformScale(2);
    matrix want;
    want.m[0][0] = want.m[1][1] = want.m[2][2] = 2;
    expectMatrix(m, want);

    m.setScale(2, 3, 4);
    expectMatrix(m, scaling(2, 3, 4));
    m.setIdentity();
    expectMatrix(m, matrix());
}

TEST(Matrix, AffineInverse) {
    matrix m = translation(1, 2, 3) * scaling(2, 2, 2);
    // The inverse of T*S is S⁻¹*T⁻¹, with each factor inverted and the order reversed.
    expectMatrix(m.inverse(), scaling(0.5f, 0.5f, 0.5f) * translation(-1, -2, -3));

    matrix general = translation(-4, 2.5f, 7) * rotation('z', 33) * rotation('y', -71) * rotation('x', 12) *
                     scaling(0.5f, 3, 1.25f);
    matrix inv = general.inverse();
    // Both orders of product must give the identity within 1e-5.
    expectMatrix(general * inv, matrix(), 1e-5f);
    expectMatrix(inv * general, matrix(), 1e-5f);

    // The bottom row is not read and comes out (0, 0, 0, 1).
    matrix odd = general;
    // Changing the bottom row leaves the inverse unchanged.
    odd.m[3][0] = 5;
    odd.m[3][3] = 9;
    expectMatrix(odd.inverse(), inv);
}

TEST(Matrix, PrintWritesRowsThenAnEmptyLine) {
    testing::internal::CaptureStdout();
    translation(1, 2.5f, -3).print();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "1,0,0,1,\n0,1,0,2.5,\n0,0,1,-3,\n0,0,0,1,\n\n");
}

// The matrix goes to OpenGL in column order and multiplies on the right.
TEST(Matrix, GlMultiplyUsesColumnOrder) {
    ensureGlWindow();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    // OpenGL's matrix already holds a translation of 10, so glMultiply must give T(10) * m.
    glTranslatef(10, 0, 0);
    matrix m = translation(1, 2, 3) * rotation('z', 90);
    m.glMultiply();
    float gl[16];
    glGetFloatv(GL_MODELVIEW_MATRIX, gl);
    glLoadIdentity();
    matrix want = translation(10, 0, 0) * m;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) EXPECT_NEAR(gl[4 * c + r], want.m[r][c], 1e-6f) << r << "," << c;
}

TEST(DegreeTrigonometry, WorkedValues) {
    EXPECT_FLOAT_EQ(sinDeg(30), 0.5f);
    EXPECT_NE(cosDeg(90), 0.0f) << "single-precision pi/2 is not exact";
    // Converting 90 degrees leaves cos about 7.5e-8.
    EXPECT_NEAR(cosDeg(90), 7.5e-8f, 1e-8f);
    EXPECT_FLOAT_EQ(atanDeg(1), 45.0f);
    // Arctangent results come back in degrees and keep the sign of the argument.
    EXPECT_FLOAT_EQ(atanDeg(-1), -45.0f);
    // The quotient is rounded to a float before the sine.
    EXPECT_EQ(sinDeg(123.0f), std::sin(123.0f / 57.29578f));
}

TEST(TriangleNormal, FollowsTheWinding) {
    vectr o = v4(0, 0, 0, 1), x = v4(1, 0, 0, 1), y = v4(0, 1, 0, 1);
    vectr out = v4(9, 9, 9, 0);
    // out starts as 9s with w = 0 so that every component, w included, must be overwritten.
    triangleNormal(out, o, x, y);
    expectVectr(out, 0, 0, 1, 1);
    triangleNormal(out, o, y, x);
    expectVectr(out, 0, 0, -1, 1);
    // Collinear and coincident points give the zero vector with w = 1, not NaN.
    triangleNormal(out, v4(2, 0, 0, 1), v4(4, 0, 0, 1), v4(6, 0, 0, 1));
    expectVectr(out, 0, 0, 0, 1);  // collinear
    triangleNormal(out, x, x, x);
    expectVectr(out, 0, 0, 0, 1);
}

TEST(FatalRoutines, CheckGlErrorEndsWithTheGluText) {
    ensureGlWindow();
    // Drains any errors already pending so that checkGlError sees only the one this test makes.
    while (glGetError() != GL_NO_ERROR) {
    }
    checkGlError();  // nothing pending: returns
    // The fatal output must end with the GLU text for the error.
    EXPECT_FATAL(
        {
            glEnable(GL_FLOAT);  // not a capability
            checkGlError();
        },
        "(^|\n)invalid enumerant\n$");
    EXPECT_EQ(fatalPauseMilliseconds, 5000) << "only tests shorten the pause";
}

TEST(FatalRoutines, RandomValuesStayInRange) {
    // A fixed seed makes the 20000 draws repeatable.
    std::srand(7);
    bool low = false, high = false;
    for (int i = 0; i < 20000; ++i) {
        const float u = randomUnit();
        ASSERT_GE(u, 0.0f);
        ASSERT_LE(u, 1.0f);
        low |= u < 0.01f;
        high |= u > 0.99f;
        const float b = randomBetween(-2, 6);
        ASSERT_GE(b, -2.0f);
        ASSERT_LE(b, 6.0f);
    }
    EXPECT_TRUE(low && high) << "the whole unit range is reached";
    // Equal bounds return that bound.
    EXPECT_EQ(randomBetween(3, 3), 3.0f);
}
