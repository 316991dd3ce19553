/*
 * Implements polygon meshes whose faces are triangles or quads indexing a shared vertex array,
 * along with each object's placement and material values, and holds the global objectList. Once
 * vertices and faces are filled, computeNormals derives face normals, smoothed vertex normals and
 * face centres. makeDoubleSided doubles the mesh and recomputes all of them. The two check
 * functions end the program when a generator's count differs from the count it declared.
 */
#include "engine/object3D.h"

#include "engine/fatal.h"
#include "engine/shell.h"

std::vector<object3D*> objectList;

namespace {

void setFour(float* to, float a, float b, float c, float d) {
    to[0] = a;
    to[1] = b;
    to[2] = c;
    to[3] = d;
}

}  // namespace

void face::setTriangle(int a, int b, int c) {
    index[0] = a;
    index[1] = b;
    index[2] = c;
    count = 3;
}

void face::setQuad(int a, int b, int c, int d) {
    index[0] = a;
    index[1] = b;
    index[2] = c;
    index[3] = d;
    count = 4;
}

// Only i is checked, against count and the four slots; the vertex index stored in that slot is
// returned as it is.
int face::vertex(int i) const {
    if (i < 0 || i >= count || i >= 4) exitWithMessage("face::vertex() tried to read invalid vertex index");
    return index[i];
}

// Defaults are unit scale and size, no offset or rotation, rotation order 0,1,2, the origin,
// opaque white colour and specular, and black emission.
object3D::object3D() {
    setScale(1, 1, 1);
    size = 1.0f;
    setOffset(0, 0, 0);
    setRotation(0, 0, 0);
    setRotationOrder(0, 1, 2);
    setPosition(0, 0, 0);
    setColour(1, 1, 1, 1);
    setSpecular(1, 1, 1, 1);
    setEmission(0, 0, 0, 1);
}

void object3D::hide() { hidden = true; }
void object3D::show() { hidden = false; }

void object3D::setPosition(float x, float y, float z) { position.set(x, y, z); }
void object3D::setPosition(const vectr& v) { position = v; }

void object3D::getPosition(float* x, float* y, float* z) const {
    *x = position.x;
    *y = position.y;
    *z = position.z;
}

vectr object3D::getPositionVector() const { return position; }
void object3D::setRotation(float x, float y, float z) { rotation.set(x, y, z); }

void object3D::getRotation(float* x, float* y, float* z) const {
    *x = rotation.x;
    *y = rotation.y;
    *z = rotation.z;
}

void object3D::setRotationOrder(float x, float y, float z) { rotationOrder.set(x, y, z); }

void object3D::getRotationOrder(float* x, float* y, float* z) const {
    *x = rotationOrder.x;
    *y = rotationOrder.y;
    *z = rotationOrder.z;
}

void object3D::setOffset(float x, float y, float z) { offset.set(x, y, z); }
void object3D::setOffset(const vectr& v) { offset = v; }

void object3D::getOffset(float* x, float* y, float* z) const {
    *x = offset.x;
    *y = offset.y;
    *z = offset.z;
}

vectr object3D::getOffsetVector() const { return offset; }
void object3D::setScale(float x, float y, float z) { scale.set(x, y, z); }

void object3D::setColour(float r, float g, float b, float a) {
    setFour(colour, r, g, b, a);
    translucent = a < 1.0f;  // false for NaN
}

void object3D::setColour(const float rgba[4]) { setColour(rgba[0], rgba[1], rgba[2], rgba[3]); }

// Forces alpha to 1 and clears translucent, whatever the earlier colour was.
void object3D::setOpaqueColour(float r, float g, float b) {
    setFour(colour, r, g, b, 1.0f);
    translucent = false;
}

void object3D::getColour(float* r, float* g, float* b, float* a) const {
    *r = colour[0];
    *g = colour[1];
    *b = colour[2];
    *a = colour[3];
}

void object3D::setSpecular(float r, float g, float b, float a) { setFour(specular, r, g, b, a); }

void object3D::setSpecular(const float rgba[4]) { setSpecular(rgba[0], rgba[1], rgba[2], rgba[3]); }

void object3D::setEmission(float r, float g, float b, float a) { setFour(emission, r, g, b, a); }

void object3D::setEmission(const float rgba[4]) { setEmission(rgba[0], rgba[1], rgba[2], rgba[3]); }

void object3D::computeNormals() {
    // Face normals come from the first three vertices only, so a quad is taken to be planar.
    for (uint32_t f = 0; f < numFaces; ++f) {
        face& fc = faces[f];
        triangleNormal(fc.normal, vertices[fc.vertex(0)].position, vertices[fc.vertex(1)].position,
                       vertices[fc.vertex(2)].position);
    }
    // Vertex normals are reset, then each becomes the normalised sum of the normals of every face
    // that uses it, without weighting by area.
    for (uint32_t v = 0; v < numVertices; ++v) vertices[v].normal = vectr();
    for (uint32_t f = 0; f < numFaces; ++f) {
        const face& fc = faces[f];
        for (int j = 0; j < fc.count; ++j) {
            vertex& vx = vertices[fc.vertex(j)];
            vx.normal = vx.normal + fc.normal;
        }
    }
    for (uint32_t v = 0; v < numVertices; ++v) vertices[v].normal.normalise();
    // Each face centre is the plain mean of its vertices; for example, a quad with corners at x 0,
    // 2, 2 and 0 has its centre at x 1.
    for (uint32_t f = 0; f < numFaces; ++f) {
        face& fc = faces[f];
        float sx = 0, sy = 0, sz = 0;
        for (int j = 0; j < fc.count; ++j) {
            const vectr& p = vertices[fc.vertex(j)].position;
            sx += p.x;
            sy += p.y;
            sz += p.z;
        }
        fc.centre.set(sx / fc.count, sy / fc.count, sz / fc.count);
    }
}

void object3D::makeDoubleSided() {
    const uint32_t n = numVertices, m = numFaces;
    // The sizes are doubled in size_t, so 2 * n is not computed in 32 bits before the resize.
    vertices.resize(2 * size_t(n));
    faces.resize(2 * size_t(m));
    for (uint32_t v = 0; v < n; ++v) vertices[n + v] = vertices[v];
    for (uint32_t i = 0; i < m; ++i) {
        const face& src = faces[i];
        face& copy = faces[m + i];
        copy = src;
        const int* k = src.index;
        // Each copy uses its own duplicated vertices, shifted by n, with the winding reversed. Its
        // normals therefore point the other way and are not averaged with the front's. For
        // example, with n = 4 the triangle (0,1,2) becomes (4,6,5).
        const int shift = int(n);
        if (src.count == 3)
            copy.setTriangle(k[0] + shift, k[2] + shift, k[1] + shift);
        else if (src.count == 4)
            copy.setQuad(k[0] + shift, k[3] + shift, k[2] + shift, k[1] + shift);
    }
    numVertices = 2 * n;
    numFaces = 2 * m;
    // The counts must match the doubled arrays before computeNormals walks them.
    computeNormals();
}

// Equal counts pass, and either kind of mismatch ends the program with its own message.
void checkGeneratedVertices(uint32_t generated, uint32_t declared) {
    if (generated > declared) exitWithMessage("generated more vertices than you said you would");
    if (generated < declared) exitWithMessage("allocated space for more vertices than you generated");
}

void checkGeneratedFaces(uint32_t generated, uint32_t declared) {
    if (generated > declared) exitWithMessage("generated more faces than you said you would");
    if (generated < declared) exitWithMessage("allocated space for more faces than you generated");
}
