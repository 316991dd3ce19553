#include "shapes/partialsweep.h"

#include "engine/fatal.h"
#include "shapes/profile.h"

partialsweep::partialsweep(const std::string& profileName, int segments, float angle, bool closed) {
    // Fewer than one segment would size the arrays from a negative count.
    if (segments < 1)
        exitWithMessage("partialsweep of " + profileName + " needs at least 1 segment, not " +
                        std::to_string(segments));
    const uint32_t s = uint32_t(segments), c = s + 1;

    rows = 0;
    for (const profilePoint& p : readProfile(profileName, "partialsweep")) {
        for (uint32_t j = 0; j <= s; ++j) {
            // The last column lies exactly at the end angle.
            const float t = j < s ? float(double(j) * (double(angle) / double(s))) : angle;
            vertex v;
            v.position.set(p.first * cosDeg(t), p.second, p.first * sinDeg(t));
            vertices.push_back(v);
        }
        ++rows;
    }

    numVertices = uint32_t(vertices.size());
    const uint32_t bands = rows > 0 ? uint32_t(rows - 1) : 0;
    // Closed, each band gets one more quad from the end column back to the first.
    const uint32_t perBand = closed ? c : s;
    numFaces = bands * perBand;
    faces.resize(numFaces);
    uint32_t f = 0;
    for (uint32_t i = 0; i < bands; ++i) {
        const uint32_t a = i * c, b = a + c;
        for (uint32_t k = 0; k < perBand; ++k)
            faces[f++].setQuad(int(a + k), int(a + (k + 1) % c), int(b + (k + 1) % c), int(b + k));
    }
    computeNormals();

    objectList.push_back(this);
}

object3D* partialsweep::clone() { return new partialsweep(*this); }
