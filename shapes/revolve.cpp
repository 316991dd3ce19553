/*
 * Builds a revolved mesh in two steps: revolveProfile appends vertices ring by ring, one ring per
 * profile point, and buildBands then joins each ring to the next with quads.
 */
#include "shapes/revolve.h"

int revolveProfile(object3D& o, const std::vector<profilePoint>& profile, const std::vector<float>& angles) {
    for (const profilePoint& p : profile)
        for (float t : angles) {
            vertex v;
            v.position.set(p.first * cosDeg(t), p.second, p.first * sinDeg(t));
            o.vertices.push_back(v);
        }
    o.numVertices = uint32_t(o.vertices.size());
    return int(profile.size());
}

void buildBands(object3D& o, int rings, uint32_t columns, uint32_t quadsPerBand) {
    // No points build no bands (rather than a negative count).
    const uint32_t bands = rings > 0 ? uint32_t(rings - 1) : 0;
    o.numFaces = bands * quadsPerBand;
    o.faces.resize(o.numFaces);
    uint32_t f = 0;
    for (uint32_t i = 0; i < bands; ++i) {
        // Ring i starts at i * columns. With 4 columns, band 0 joins vertices 0-3 to 4-7, and k =
        // 3 wraps back to column 0 as the quad (3, 0, 4, 7).
        const uint32_t a = i * columns, b = a + columns;
        for (uint32_t k = 0; k < quadsPerBand; ++k)
            o.faces[f++].setQuad(int(a + k), int(a + (k + 1) % columns), int(b + (k + 1) % columns), int(b + k));
    }
}
