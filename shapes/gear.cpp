/*
 * Fills the inherited vertex and face arrays in place: 2n top rim points, their bottom copies and
 * two centres, then four quads for each outer point, with normals computed before the object is
 * registered.
 */
#include "shapes/gear.h"

#include "engine/fatal.h"

#include <cstdint>
#include <string>
#include <utility>

gear::gear(int n, float b, float c) {
    if (n < 0) exitWithMessage("gear: n must be 0 or more, got " + std::to_string(n));
    // 4n + 2 vertices must fit an int; for n = 3 that makes 14 vertices and 12 faces.
    if (int64_t(n) * 4 + 2 > INT32_MAX) exitWithMessage("gear: n too large for one mesh, got " + std::to_string(n));

    setColour(0.15f, 0.85f, 0.35f, 1.0f);
    numVertices = uint32_t(4 * n + 2);
    numFaces = uint32_t(4 * n);
    vertices.resize(numVertices);
    faces.resize(numFaces);

    if (b > c) std::swap(b, c);  // b inner, c outer
    const int count = 2 * n;
    for (int i = 0; i < count; ++i) {
        // Each angle comes from i rather than a running sum; n = 3 gives 60-degree steps, with the
        // outer points at 0, 120 and 240.
        const float a = float(i * (360.0 / count));
        const float rad = i % 2 == 0 ? c : b;
        const float x = cosDeg(a) * rad, z = sinDeg(a) * rad;
        vertices[i].position.set(x, 1, z);
        vertices[count + i].position.set(x, -1, z);
    }
    const int top = 4 * n, bottom = 4 * n + 1;
    vertices[top].position.set(0, 1, 0);
    vertices[bottom].position.set(0, -1, 0);

    // Each outer point i brings the sides to its two inner neighbours and the
    // kites from the centres.
    for (int i = 0; i < count; i += 2) {
        // For i = 0 the inner neighbour wraps to the last rim point, on top (count - 1) and below
        // (4n - 1).
        const int l = i == 0 ? count - 1 : i - 1;
        const int m = count + i;
        const int o = i == 0 ? 4 * n - 1 : m - 1;
        faces[i].setQuad(l, i, m, o);
        faces[i + 1].setQuad(i, i + 1, m + 1, m);
        faces[2 * n + i / 2].setQuad(i + 1, i, l, top);
        faces[3 * n + i / 2].setQuad(bottom, o, m, m + 1);
    }

    computeNormals();
    objectList.push_back(this);
}

object3D* gear::clone() { return new gear(*this); }
