// The BMP height-map reader and the height look-up on what it built.
#include <cstddef>
#include <cstdint>

#include "fuzz/support.h"
#include "shapes/terrain.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    enterFuzzFolder();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string name = writeResource("input.bmp", data, size);
    try {
        terrain* t = new terrain(name);
        // The new terrain's entry at the end of objectList is popped, so entries do not pile up
        // across inputs.
        objectList.pop_back();
        // Probes the origin, fractional points, a far-off x, the far corner and the negative
        // half-width edge.
        const float probes[][2] = {{0, 0}, {0.5f, -0.5f}, {-1e9f, 0}, {float(t->width), float(t->depth)},
                                   {float(-t->width / 2), float(t->depth / 2)}, {0.25f, 0.75f}};
        for (auto& p : probes) t->heightAt(p[0], p[1]);
        delete t;
    } catch (const fatalExit&) {
    }
    return 0;
}
