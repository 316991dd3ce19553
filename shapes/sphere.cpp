#include "shapes/sphere.h"

#include "engine/fatal.h"

#include <algorithm>
#include <cstdint>
#include <string>

sphere::sphere(int n) {
    // n = 1 would name a vertex below 0 in the south cap, n = 0 divides by
    // zero. Negative n is left to the count check, which stops it.
    if (n == 0 || n == 1) exitWithMessage("sphere: n must be 2 or more, got " + std::to_string(n));
    const int64_t declaredVertices = int64_t(n) * (n - 1) + 2;
    const int64_t declaredFaces = int64_t(n) * n;
    // A negative n makes no ring, only the two poles: the vertex check ends
    // it before arrays of the declared size are made.
    if (n < 0) checkGeneratedVertices(2, uint32_t(std::min<int64_t>(declaredVertices, UINT32_MAX)));
    if (declaredVertices > INT32_MAX || declaredFaces > INT32_MAX)
        exitWithMessage("sphere: n too large for one mesh, got " + std::to_string(n));

    setOpaqueColour(1, 0, 0);
    numVertices = uint32_t(declaredVertices);
    numFaces = uint32_t(declaredFaces);
    vertices.resize(numVertices);
    faces.resize(numFaces);

    // Latitude is stepped by adding, longitude by multiplying.
    const float step = float(180.0 / n);
    const double lonStep = 360.0 / n;
    uint32_t generated = 0;
    float lat = 90.0f - step;
    for (int i = 1; i <= n - 1; ++i) {
        for (int j = 0; j < n; ++j) {
            const float lon = float(j * lonStep);
            vertices[generated++].position.set(cosDeg(lon) * cosDeg(lat), sinDeg(lat), sinDeg(lon) * cosDeg(lat));
        }
        lat -= step;
    }
    const int north = n * (n - 1), south = north + 1;
    vertices[north].position.set(0, 1, 0);
    vertices[south].position.set(0, -1, 0);
    generated += 2;
    checkGeneratedVertices(generated, numVertices);

    uint32_t made = 0;
    for (int b = 0; b <= n - 3; ++b) {
        const int m = b * n;
        for (int k = 0; k < n; ++k) {
            const int k1 = (k + 1) % n;
            faces[made++].setQuad(m + k, m + k1, m + n + k1, m + n + k);
        }
    }
    for (int k = 0; k < n; ++k) faces[made++].setTriangle(north, (k + 1) % n, k);
    const int lastRing = n * (n - 2);
    for (int k = 0; k < n; ++k) faces[made++].setTriangle(lastRing + k, lastRing + (k + 1) % n, south);
    checkGeneratedFaces(made, numFaces);

    computeNormals();
    flatShading = false;
    objectList.push_back(this);
}

object3D* sphere::clone() { return new sphere(*this); }
