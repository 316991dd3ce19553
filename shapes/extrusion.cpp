#include "shapes/extrusion.h"

#include "engine/fatal.h"
#include "shapes/profile.h"

#include <vector>

namespace {

// Turn of a degrees about the line through pivot parallel to an axis:
// move the pivot to the origin, turn, move back.
matrix turnAbout(const matrix& rotation, float px, float py) {
    matrix there, back;
    there.setTranslation(px, py, 0);
    back.setTranslation(-px, -py, 0);
    return (there * rotation) * back;
}

}  // namespace

extrusion::extrusion(const std::string& profileName, const std::string& pathName) {
    setColour(0.38f, 0.48f, 0.74f, 1.0f);

    // The profile is read to its end before the path is opened, so a bad
    // profile is reported even when the path is missing as well.
    profilePoints = 0;
    const std::vector<profilePoint> profile = readProfile(profileName, "extrusion");
    profilePoints = int(profile.size());
    rings = 0;
    const pathData path = readPath(pathName);
    rings = path.rings;

    const uint32_t P = uint32_t(profilePoints);
    numVertices = P * uint32_t(rings);
    vertices.resize(numVertices);

    // Each "p" applies every step from the start of the path: the point
    // becomes S[0] * S[1] * ... * S[n-1] * (x, y, 0, 1).
    std::vector<matrix> steps;
    uint32_t v = 0;
    for (const std::string& field : path.fields) {
        const pathCommand cmd = parsePathField(field);
        matrix step;
        switch (cmd.command) {
        case 'm': step.setTranslation(0, 0, cmd.a); break;
        case 's': step.setScale(cmd.a, cmd.b, 1); break;
        case 'x': step.setRotationX(cmd.a); step = turnAbout(step, 0, cmd.b); break;
        case 'y': step.setRotationY(cmd.a); step = turnAbout(step, cmd.b, 0); break;
        case 'z': step.setRotationZ(cmd.a); step = turnAbout(step, cmd.b, cmd.c); break;
        case 'p':
            if (v + P > numVertices) exitWithMessage("generated more vertices than you said you would");
            for (uint32_t k = 0; k < P; ++k) {
                vectr point;
                point.set(profile[k].first, profile[k].second, 0);
                for (size_t i = steps.size(); i-- > 0;) point = steps[i] * point;
                vertices[v + k].position = point;
            }
            v += P;
            continue;
        default: continue;
        }
        steps.push_back(step);
    }
    if (v < numVertices) exitWithMessage("allocated space for more vertices than you generated");

    // A path without rings builds nothing rather than a negative face count.
    numFaces = rings > 0 ? (2 * uint32_t(rings) - 2) * P : 0;
    faces.resize(numFaces);
    uint32_t f = 0;
    for (uint32_t j = 0; j + 1 < uint32_t(rings); ++j) {
        const uint32_t a = j * P, b = a + P;
        for (uint32_t k = 0; k < P; ++k) {
            const uint32_t next = (k + 1) % P;
            if (f + 2 > numFaces) exitWithMessage("generated more faces than you said you would");
            faces[f++].setTriangle(int(a + k), int(a + next), int(b + next));
            faces[f++].setTriangle(int(a + k), int(b + next), int(b + k));
        }
    }
    if (f < numFaces) exitWithMessage("allocated space for more faces than you generated");

    computeNormals();
    objectList.push_back(this);
}

object3D* extrusion::clone() { return new extrusion(*this); }
