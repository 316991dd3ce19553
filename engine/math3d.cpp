/*
 * Implements the homogeneous vector and row-major 4x4 matrix arithmetic used for object
 * transforms, plus trigonometry in degrees. Matrices act on column vectors and are built from
 * identity by the set* methods. They are combined with operator*, inverted for affine use, and
 * sent to OpenGL by glMultiply, which transposes them into the column-major order OpenGL reads.
 */
#include "engine/math3d.h"

#include <GL/gl.h>
#include <cmath>
#include <iostream>

// The three-value set makes the vector a point again by putting w back to 1; add leaves w alone.
void vectr::set(float nx, float ny, float nz) { x = nx; y = ny; z = nz; w = 1.0f; }
void vectr::set(float nx, float ny, float nz, float nw) { x = nx; y = ny; z = nz; w = nw; }
void vectr::add(float dx, float dy, float dz) { x += dx; y += dy; z += dz; }
float vectr::length() const { return std::sqrt(x * x + y * y + z * z); }

// A zero vector stays zero instead of being divided by zero.
void vectr::normalise() {
    float len = length();
    if (len != 0.0f) {
        x /= len;
        y /= len;
        z /= len;
    }
}

void vectr::print() const {
    std::cout << x << "," << y << "," << z << "," << w << "," << std::endl << std::endl;
}

vectr vectr::cross(const vectr& a, const vectr& b) {
    vectr r;
    r.set(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
    return r;
}

float vectr::dot(const vectr& a, const vectr& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

// Sums and differences drop the operands' w and give a point with w 1, while scaling by s
// multiplies w as well.
vectr operator+(const vectr& a, const vectr& b) {
    vectr r;
    r.set(a.x + b.x, a.y + b.y, a.z + b.z);
    return r;
}

vectr operator-(const vectr& a, const vectr& b) {
    vectr r;
    r.set(a.x - b.x, a.y - b.y, a.z - b.z);
    return r;
}

vectr operator*(const vectr& v, float s) {
    vectr r;
    r.set(s * v.x, s * v.y, s * v.z, s * v.w);
    return r;
}

matrix::matrix() { setIdentity(); }

void matrix::setIdentity() {
    for (auto& row : m)
        for (float& e : row) e = 0.0f;
    m[0][0] = m[1][1] = m[2][2] = m[3][3] = 1.0f;
}

// The arguments come in row order, so a03, a13 and a23 hold the translation.
void matrix::set(float a00, float a01, float a02, float a03,
                 float a10, float a11, float a12, float a13,
                 float a20, float a21, float a22, float a23,
                 float a30, float a31, float a32, float a33) {
    const float v[16] = {a00, a01, a02, a03, a10, a11, a12, a13,
                         a20, a21, a22, a23, a30, a31, a32, a33};
    for (int i = 0; i < 16; ++i) m[i / 4][i % 4] = v[i];
}

void matrix::setTranslation(float tx, float ty, float tz) {
    setIdentity();
    m[0][3] = tx;
    m[1][3] = ty;
    m[2][3] = tz;
}

void matrix::setUniformScale(float s) {
    setIdentity();
    m[0][0] = m[1][1] = m[2][2] = s;
}

void matrix::setScale(float sx, float sy, float sz) {
    setIdentity();
    m[0][0] = sx;
    m[1][1] = sy;
    m[2][2] = sz;
}

void matrix::setRotationX(float a) {
    setIdentity();
    float c = cosDeg(a), s = sinDeg(a);
    m[1][1] = c; m[1][2] = -s;
    m[2][1] = s; m[2][2] = c;
}

void matrix::setRotationY(float a) {
    setIdentity();
    float c = cosDeg(a), s = sinDeg(a);
    m[0][0] = c; m[0][2] = s;
    m[2][0] = -s; m[2][2] = c;
}

// Positive angles turn counter-clockwise as seen from +z: at 90 degrees, (1,0,0) maps to (0,1,0).
void matrix::setRotationZ(float a) {
    setIdentity();
    float c = cosDeg(a), s = sinDeg(a);
    m[0][0] = c; m[0][1] = -s;
    m[1][0] = s; m[1][1] = c;
}

matrix operator*(const matrix& a, const matrix& b) {
    matrix r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            r.m[i][j] = a.m[i][0] * b.m[0][j] + a.m[i][1] * b.m[1][j] +
                        a.m[i][2] * b.m[2][j] + a.m[i][3] * b.m[3][j];
    return r;
}

vectr operator*(const matrix& m, const vectr& v) {
    float in[4] = {v.x, v.y, v.z, v.w};
    float out[4];
    for (int i = 0; i < 4; ++i)
        out[i] = m.m[i][0] * in[0] + m.m[i][1] * in[1] + m.m[i][2] * in[2] + m.m[i][3] * in[3];
    vectr r;
    r.set(out[0], out[1], out[2], out[3]);
    return r;
}

// Affine inverse through the adjugate of the 3x3 block, in double precision.
matrix matrix::inverse() const {
    // k holds the cofactors of the 3x3 block, and the determinant is expanded down column 0. The
    // block's inverse is the transposed cofactors divided by det, and the new translation is minus
    // that inverse times the old translation. Row 3 keeps the identity's 0 0 0 1 from the
    // constructor, so the input's bottom row is taken to be the same. For example, a translation
    // by (1,2,3) gives det 1 and a translation by (-1,-2,-3).
    static const int others[3][2] = {{1, 2}, {0, 2}, {0, 1}};
    double k[3][3];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            int r0 = others[i][0], r1 = others[i][1];
            int c0 = others[j][0], c1 = others[j][1];
            double minor = double(m[r0][c0]) * m[r1][c1] - double(m[r0][c1]) * m[r1][c0];
            k[i][j] = ((i + j) % 2 == 0) ? minor : -minor;
        }
    double det = k[0][0] * m[0][0] + k[1][0] * m[1][0] + k[2][0] * m[2][0];
    matrix r;
    for (int i = 0; i < 3; ++i) {
        r.m[i][3] = float(-(k[0][i] * m[0][3] + k[1][i] * m[1][3] + k[2][i] * m[2][3]) / det);
        for (int j = 0; j < 3; ++j) r.m[i][j] = float(k[j][i] / det);
    }
    return r;
}

void matrix::glMultiply() const {
    float a[16];
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) a[4 * c + r] = m[r][c];
    glMultMatrixf(a);
}

void matrix::print() const {
    for (const auto& row : m) {
        for (float e : row) std::cout << e << ",";
        std::cout << std::endl;
    }
    std::cout << std::endl;
}

float sinDeg(float degrees) {
    // For example, 90 degrees becomes about 1.5708 radians, giving a sine of 1.
    float radians = degrees / degreesPerRadian;
    return std::sin(radians);
}

float cosDeg(float degrees) {
    float radians = degrees / degreesPerRadian;
    return std::cos(radians);
}

// The result lies between -90 and 90 degrees.
float atanDeg(float t) { return std::atan(t) * degreesPerRadian; }

void triangleNormal(vectr& out, const vectr& p, const vectr& q, const vectr& r) {
    out = vectr::cross(p - q, q - r);
    out.normalise();
}
