// The profile and path readers with the shapes built from them. The first
// three bytes choose the shape and its numbers; the rest is the profile file,
// and for an extrusion the path file after the first NUL byte.
//   byte 0: shape (0 or 3 extrusion, 1 sweep, 2 partialsweep), bit 2 closed
//   byte 1: segments, 1 + byte % 64
//   byte 2: partial sweep angle, (byte - 128) * 3 degrees
#include <GL/freeglut.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "fuzz/support.h"
#include "shapes/extrusion.h"
#include "shapes/partialsweep.h"
#include "shapes/sweep.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    enterFuzzFolder();
    // A sweep records a display list: it needs a context (an X display).
    int argc = 1;
    char name[] = "shapes_fuzz";
    char* argv[] = {name, nullptr};
    glutInit(&argc, argv);
    glutInitDisplayString("rgb");
    glutCreateWindow("fuzz");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 3) return 0;
    const int shape = data[0] & 3, segments = 1 + data[1] % 64;
    const bool closed = data[0] & 4;
    const float angle = (int(data[2]) - 128) * 3.0f;
    const uint8_t* text = data + 3;
    const uint8_t* end = data + size;
    const uint8_t* split = std::find(text, end, 0);
    const std::string profile = writeResource("profile.txt", text, size_t(split - text));
    try {
        object3D* made = nullptr;
        if (shape == 1) {
            made = new sweep(profile, segments);
        } else if (shape == 2) {
            made = new partialsweep(profile, segments, angle, closed);
        } else {
            const uint8_t* path = split == end ? end : split + 1;
            made = new extrusion(profile, writeResource("path.txt", path, size_t(end - path)));
        }
        objectList.pop_back();
        if (made->displayList) glDeleteLists(made->displayList, 1);
        delete made;
    } catch (const fatalExit&) {
    }
    return 0;
}
