// Preloaded into the real program by a test: every buffer swap appends a
// line to the file named by ZEV_SWAP_LOG, then swaps as the driver would.
// It counts what the program shows without changing what it draws.
#include <GL/glx.h>
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>

extern "C" void glXSwapBuffers(Display* display, GLXDrawable drawable) {
    using swapFunction = void (*)(Display*, GLXDrawable);
    static const swapFunction next = reinterpret_cast<swapFunction>(dlsym(RTLD_NEXT, "glXSwapBuffers"));
    if (const char* log = std::getenv("ZEV_SWAP_LOG")) {
        if (FILE* f = std::fopen(log, "a")) {
            std::fputs("swap\n", f);
            std::fclose(f);
        }
    }
    if (next) next(display, drawable);
}
