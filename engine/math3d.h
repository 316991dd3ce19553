// Vector and matrix value types and degree trigonometry.
#pragma once

class matrix;

// Four-component homogeneous vector; w is 1 for points.
class vectr {
public:
    float x = 0.0f, y = 0.0f, z = 0.0f, w = 1.0f;

    vectr() = default;
    vectr(const vectr&) = default;
    virtual ~vectr() = default;
    vectr& operator=(const vectr&) = default;

    void set(float nx, float ny, float nz);
    void set(float nx, float ny, float nz, float nw);
    void add(float dx, float dy, float dz);
    float length() const;
    void normalise();
    void print() const;

    static vectr cross(const vectr& a, const vectr& b);
    static float dot(const vectr& a, const vectr& b);
};

vectr operator+(const vectr& a, const vectr& b);
vectr operator-(const vectr& a, const vectr& b);
vectr operator*(const vectr& v, float s);

// 4x4 matrix stored by rows, used with column vectors (translation in the
// last column). In A*B, B acts first.
class matrix {
public:
    float m[4][4];

    matrix();
    matrix(const matrix&) = default;
    virtual ~matrix() = default;
    matrix& operator=(const matrix&) = default;

    void setIdentity();
    void set(float a00, float a01, float a02, float a03,
             float a10, float a11, float a12, float a13,
             float a20, float a21, float a22, float a23,
             float a30, float a31, float a32, float a33);
    void setTranslation(float tx, float ty, float tz);
    void setUniformScale(float s);
    void setScale(float sx, float sy, float sz);
    void setRotationX(float degrees);
    void setRotationY(float degrees);
    void setRotationZ(float degrees);
    matrix inverse() const;
    void glMultiply() const;
    void print() const;
};

matrix operator*(const matrix& a, const matrix& b);
vectr operator*(const matrix& m, const vectr& v);

// 180/pi in single precision.
constexpr float degreesPerRadian = 57.29578f;

float sinDeg(float degrees);
float cosDeg(float degrees);
float atanDeg(float t);

// out := normalised (p - q) x (q - r): toward a viewer who sees p, q, r
// counter-clockwise; zero for collinear points.
void triangleNormal(vectr& out, const vectr& p, const vectr& q, const vectr& r);
