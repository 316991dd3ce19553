#include "shapes/partialsweep.h"

#include "engine/fatal.h"
#include "shapes/revolve.h"

partialsweep::partialsweep(const std::string& profileName, int segments, float angle, bool closed) {
    // Fewer than one segment would size the arrays from a negative count.
    if (segments < 1)
        exitWithMessage("partialsweep of " + profileName + " needs at least 1 segment, not " +
                        std::to_string(segments));
    const uint32_t s = uint32_t(segments), c = s + 1;

    std::vector<float> angles;
    // The last column lies exactly at the end angle.
    for (uint32_t j = 0; j <= s; ++j) angles.push_back(j < s ? float(double(j) * (double(angle) / double(s))) : angle);
    rows = revolveProfile(*this, readProfile(profileName, "partialsweep"), angles);
    // Closed, each band gets one more quad from the end column back to the first.
    buildBands(*this, rows, c, closed ? c : s);
    computeNormals();

    objectList.push_back(this);
}

object3D* partialsweep::clone() { return new partialsweep(*this); }
