#include "shapes/torus.h"

#include "engine/fatal.h"

#include <algorithm>
#include <cstdint>
#include <string>

torus::torus(int tubeSteps, int ringSteps, float R, float r) {
    // The face loop wraps modulo the vertex count, which is 0 here.
    if (tubeSteps > 0 && ringSteps == 0)
        exitWithMessage("torus: ringSteps must be 1 or more, got 0");
    // Mixed signs declare a negative count. Both negative is left to the
    // count check, which stops it.
    if ((tubeSteps > 0 && ringSteps < 0) || (tubeSteps < 0 && ringSteps > 0))
        exitWithMessage("torus: tubeSteps and ringSteps must have the same sign, got " +
                        std::to_string(tubeSteps) + " and " + std::to_string(ringSteps));
    const int64_t declared = int64_t(tubeSteps) * ringSteps;
    // Both negative makes no vertex: the vertex check ends it before arrays
    // of the declared size are made.
    if (tubeSteps < 0 && ringSteps < 0) checkGeneratedVertices(0, uint32_t(std::min<int64_t>(declared, UINT32_MAX)));
    if (declared > INT32_MAX)
        exitWithMessage("torus: tubeSteps and ringSteps too large for one mesh, got " +
                        std::to_string(tubeSteps) + " and " + std::to_string(ringSteps));

    setOpaqueColour(1, 1, 0);
    numVertices = uint32_t(declared);
    numFaces = uint32_t(declared);
    vertices.resize(numVertices);
    faces.resize(numFaces);

    // Both angles are stepped by adding.
    const float tubeStep = tubeSteps != 0 ? float(360.0 / tubeSteps) : 0.0f;
    const float ringStep = ringSteps != 0 ? float(360.0 / ringSteps) : 0.0f;
    uint32_t generated = 0;
    float phi = 0.0f;
    for (int i = 0; i < tubeSteps; ++i) {
        const float y = r * sinDeg(phi);
        const float t = R - r * cosDeg(phi);  // distance from the Y axis
        float theta = 0.0f;
        for (int j = 0; j < ringSteps; ++j) {
            vertices[generated++].position.set(cosDeg(theta) * t, y, sinDeg(theta) * t);
            theta += ringStep;
        }
        phi += tubeStep;
    }
    checkGeneratedVertices(generated, numVertices);

    const int total = int(declared);
    uint32_t made = 0;
    for (int i = 0; i < tubeSteps; ++i) {
        const int m = i * ringSteps;
        const int o = (m + ringSteps) % total;
        for (int k = 0; k < ringSteps; ++k) {
            const int k1 = (k + 1) % ringSteps;
            faces[made++].setQuad(m + k, m + k1, o + k1, o + k);
        }
    }
    checkGeneratedFaces(made, numFaces);

    computeNormals();
    flatShading = false;
    objectList.push_back(this);
}

object3D* torus::clone() { return new torus(*this); }
