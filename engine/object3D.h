// The mesh object base: vertices, faces, transform, material and flags of
// everything the frame renderer draws.
#pragma once

#include "engine/math3d.h"

#include <cstdint>
#include <vector>

class texture;

class vertex {
public:
    vectr position;
    vectr normal;

    vertex() = default;
    vertex(const vertex&) = default;
    vertex& operator=(const vertex&) = default;
    virtual ~vertex() = default;
};

class face {
public:
    int32_t count = 0;
    int32_t index[4] = {0, 0, 0, 0};
    vectr normal;
    vectr centre;
    float distance = 0.0f;

    face() = default;
    face(const face&) = default;
    face& operator=(const face&) = default;
    virtual ~face() = default;

    void setTriangle(int a, int b, int c);
    void setQuad(int a, int b, int c, int d);
    // index[i] for 0 <= i < count; anything else is fatal.
    int vertex(int i) const;
};

class object3D {
public:
    uint32_t numVertices = 0;
    uint32_t numFaces = 0;
    std::vector<::vertex> vertices;
    std::vector<face> faces;

    vectr rotation;
    vectr rotationOrder;
    vectr offset;
    vectr position;
    vectr scale;
    float size = 1.0f;
    matrix world;
    float cameraDistance = 0.0f;

    float colour[4];
    float specular[4];
    float emission[4];
    float shininess = 25.0f;

    bool flatShading = true;
    bool hidden = false;
    bool translucent = false;
    texture* tex = nullptr;
    float texScaleU = 1.0f;
    float texScaleV = 1.0f;
    object3D* parent = nullptr;
    uint32_t displayList = 0;
    bool hasLocalMatrix = false;
    matrix localMatrix;

    object3D();
    object3D(const object3D&) = default;
    object3D& operator=(const object3D&) = default;

    // Virtual slots in this order: destructor, clone, hide, show, draw.
    virtual ~object3D() = default;
    virtual object3D* clone() = 0;
    virtual void hide();
    virtual void show();
    // pass false: opaque pass, true: blended pass.
    virtual void draw(bool pass);

    void render(bool pass);
    void sortFacesByDistance();

    void setPosition(float x, float y, float z);
    void setPosition(const vectr& v);
    void getPosition(float* x, float* y, float* z) const;
    vectr getPositionVector() const;
    void setRotation(float x, float y, float z);
    void getRotation(float* x, float* y, float* z) const;
    void setRotationOrder(float x, float y, float z);
    void getRotationOrder(float* x, float* y, float* z) const;
    void setOffset(float x, float y, float z);
    void setOffset(const vectr& v);
    void getOffset(float* x, float* y, float* z) const;
    vectr getOffsetVector() const;
    void setScale(float x, float y, float z);
    void setColour(float r, float g, float b, float a);
    void setColour(const float rgba[4]);
    void setOpaqueColour(float r, float g, float b);
    void getColour(float* r, float* g, float* b, float* a) const;
    void setSpecular(float r, float g, float b, float a);
    void setSpecular(const float rgba[4]);
    void setEmission(float r, float g, float b, float a);
    void setEmission(const float rgba[4]);

    void computeNormals();
    void makeDoubleSided();

    void applyTransform(int depth);
    void accumulateTransform(int depth);
    void updateWorld();
    void detachFromParent();
    void attachTo(object3D* newParent);
    void clearLocalMatrix();
};

// Every registered scene object; sorted farthest first by each frame.
extern std::vector<object3D*> objectList;
// Scratch product of accumulateTransform.
extern matrix modelMatrix;
// Polygons drawn in the current frame.
extern int polygonCount;

// The count checks of the generators whose counts follow from their input:
// what was generated against what was declared, compared unsigned.
void checkGeneratedVertices(uint32_t generated, uint32_t declared);
void checkGeneratedFaces(uint32_t generated, uint32_t declared);

bool fartherObjectFirst(object3D* a, object3D* b);
// Yellow object axes from -2 to 2 in object units, colour left white.
void drawObjectAxes();
bool fartherFaceFirst(const face& a, const face& b);
