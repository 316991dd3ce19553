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
    uint32_t numVertices = 0;        // declared vertex count; the builders set it before generating
    uint32_t numFaces = 0;           // declared face count; every face operation counts by it
    std::vector<::vertex> vertices;  // numVertices vertices, in object units
    std::vector<face> faces;         // numFaces faces; the blended pass reorders them farthest first

    vectr rotation;               // Euler angles in degrees of rotation slots 0, 1, 2
    vectr rotationOrder;          // slot of the X, Y and Z axis; every object keeps (0, 1, 2): Rz * Ry * Rx
    vectr offset;                 // translation inside the rotations; every object keeps (0, 0, 0)
    vectr position;               // translation in the parent's frame, before the rotations; a light's position
    vectr scale;                  // per-axis scale of this object only, not passed to children
    float size = 1.0f;            // uniform scale of this object and every descendant
    matrix world;                 // world transform, cached by updateWorld for the current frame
    float cameraDistance = 0.0f;  // eye to world origin, by updateWorld; the frame sorts by it

    float colour[4];          // ambient-and-diffuse RGBA; its alpha picks the pass (see translucent)
    float specular[4];        // specular RGBA
    float emission[4];        // emitted RGBA
    float shininess = 25.0f;  // specular exponent

    bool flatShading = true;      // one normal per face (GL_FLAT), else vertex normals (GL_SMOOTH)
    bool hidden = false;          // skipped by render: neither drawn nor counted
    bool translucent = false;     // draws in the blended pass instead of the opaque one
    texture* tex = nullptr;       // texture of the textured draws; shared, not owned
    float texScaleU = 1.0f;       // texture tiling in s
    float texScaleV = 1.0f;       // texture tiling in t
    object3D* parent = nullptr;   // transform applied before this object's; not owned
    uint32_t displayList = 0;     // compiled mesh the default draw calls instead of the arrays; 0 = none
    bool hasLocalMatrix = false;  // localMatrix takes part; set only by attachTo and detachFromParent
    matrix localMatrix;           // applied after the parent's transform, before the position

    // The frame's products, each made once per frame (updateFrameWorlds):
    // the chain as children see it (without the per-axis scale), from the
    // world and from the camera's view, and the frame that made each.
    matrix frameChain;
    matrix eyeChain;
    uint32_t frameChainStamp = 0;
    uint32_t eyeChainStamp = 0;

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

// updateWorld for every object of the list with the same results, each
// chain product made once per frame (parents before children, whatever the
// list order).
void updateFrameWorlds(const std::vector<object3D*>& objects);
// Takes the current model-view matrix as the camera's view: until frameDone,
// render loads each object's view-and-chain matrix with one call, made as
// OpenGL would make it step by step, instead of reloading the camera and
// multiplying the chain onto it.
void beginComposedRender();
void frameDone();
// render's one call: false (and nothing loaded) outside beginComposedRender
// and frameDone, or for a chain that glRotatef cannot turn axis by axis.
bool loadComposedTransform(object3D* o);
// Draws every frame the plain way, for comparisons (benchmarks and the
// same-picture tests): each world updated from scratch, the camera reloaded
// and the chain multiplied onto it per object, and every mesh sent vertex by
// vertex instead of from what was compiled of it.
extern bool stepwiseDrawing;
// Scratch product of accumulateTransform.
extern matrix modelMatrix;
// Polygons drawn in the current frame.
extern int polygonCount;

// The count checks of the generators whose counts follow from their input:
// what was generated against what was declared, compared unsigned.
void checkGeneratedVertices(uint32_t generated, uint32_t declared);
void checkGeneratedFaces(uint32_t generated, uint32_t declared);

bool fartherObjectFirst(object3D* a, object3D* b);
// The three axis lines from -reach to reach in one colour; leaves the colour white.
void drawAxes(float reach, float r, float g, float b);
// Yellow object axes from -2 to 2 in object units.
void drawObjectAxes();
bool fartherFaceFirst(const face& a, const face& b);
