/*
 * Builds a closed n-sided prism: a ring of n corners at each cap, one centre vertex per cap, n
 * triangles per cap and n quads round the side, then computes normals.
 */
#include "shapes/cylinder.h"

#include "engine/fatal.h"

#include <cstdint>
#include <string>

cylinder::cylinder(unsigned n, float radius, float halfHeight) {
    // Faces number 3n and are indexed as int, so n is capped where 3n would pass INT32_MAX; the
    // product is taken in 64 bits so the check itself cannot wrap.
    if (uint64_t(n) * 3 > INT32_MAX) exitWithMessage("cylinder: n too large for one mesh, got " + std::to_string(n));

    setColour(0.15f, 0.85f, 0.35f, 1.0f);
    const int sides = int(n);
    numVertices = 2 * n + 2;
    numFaces = 3 * n;
    vertices.resize(numVertices);
    faces.resize(numFaces);

    for (int i = 0; i < sides; ++i) {
        // Corner i is at i * 360 / n degrees; for n = 4 the corners fall at 0, 90, 180 and 270.
        const float a = float(i * (360.0 / sides));
        const float x = cosDeg(a) * radius, z = sinDeg(a) * radius;
        vertices[i].position.set(x, halfHeight, z);
        vertices[sides + i].position.set(x, -halfHeight, z);
    }
    const int top = 2 * sides, bottom = 2 * sides + 1;
    vertices[top].position.set(0, halfHeight, 0);
    vertices[bottom].position.set(0, -halfHeight, 0);

    for (int i = 0; i < sides; ++i) {
        // j wraps the last corner back to 0, closing the ring: for n = 4, i = 3 gives j = 0.
        const int j = (i + 1) % sides;
        // Top triangles run centre, next, current and bottom ones centre, current, next, so the
        // two caps wind opposite ways.
        faces[i].setTriangle(top, j, i);
        faces[sides + i].setTriangle(bottom, sides + i, sides + j);
        faces[2 * sides + i].setQuad(i, j, sides + j, sides + i);
    }

    computeNormals();
    objectList.push_back(this);
}

object3D* cylinder::clone() { return new cylinder(*this); }
