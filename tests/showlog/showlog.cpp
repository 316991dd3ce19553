// Preloaded into the real program by a test: appends a line to the file
// named by ZEV_SHOW_LOG for each frame the program shows, each time its idle
// step is set or cleared, each sound source it makes, starts or stops, with
// the show time the program had then (its showTime) and the sound device's
// clock, so that a test judges the show by the time it reached. It changes
// nothing the program does.
//
//   swap <show time> <device seconds>
//   idle <show time> <device seconds> on|off
//   source <show time> <device seconds> <source id> <file>
//   start|stop <show time> <device seconds> <source id>
#include "support/soundclock.h"

#include <AL/al.h>
#include <GL/glx.h>
#include <dlfcn.h>
#include <unistd.h>

#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

template <typename function>
function next(const char* name) {
    return reinterpret_cast<function>(dlsym(RTLD_NEXT, name));
}

// The program exports its show time for this library.
float showTimeNow() {
    static const float* const time = static_cast<const float*>(dlsym(RTLD_DEFAULT, "showTime"));
    return time ? *time : NAN;
}

void log(const char* what, const char* more = "") {
    const char* file = std::getenv("ZEV_SHOW_LOG");
    if (!file) return;
    if (FILE* f = std::fopen(file, "a")) {
        std::fprintf(f, "%s %.9g %.6f%s%s\n", what, double(showTimeNow()), deviceSeconds(), *more ? " " : "", more);
        std::fclose(f);
    }
}

void logSource(const char* what, ALuint source) { log(what, std::to_string(source).c_str()); }

// The file the last decode read, which names the source made next.
char lastDecoded[PATH_MAX] = "";

}  // namespace

extern "C" {

void glXSwapBuffers(Display* display, GLXDrawable drawable) {
    static const auto swap = next<void (*)(Display*, GLXDrawable)>("glXSwapBuffers");
    log("swap");
    if (swap) swap(display, drawable);
}

void glutIdleFunc(void (*step)()) {
    static const auto set = next<void (*)(void (*)())>("glutIdleFunc");
    log("idle", step ? "on" : "off");
    if (set) set(step);
}

int mpg123_open_fd(void* decoder, int fd) {
    static const auto open = next<int (*)(void*, int)>("mpg123_open_fd");
    const std::string link = "/proc/self/fd/" + std::to_string(fd);
    const ssize_t n = readlink(link.c_str(), lastDecoded, sizeof lastDecoded - 1);
    lastDecoded[n > 0 ? n : 0] = '\0';
    return open(decoder, fd);
}

void alGenSources(ALsizei n, ALuint* sources) {
    static const auto generate = next<void (*)(ALsizei, ALuint*)>("alGenSources");
    generate(n, sources);
    const char* slash = std::strrchr(lastDecoded, '/');
    for (ALsizei i = 0; i < n; ++i)
        log("source", (std::to_string(sources[i]) + " " + (slash ? slash + 1 : lastDecoded)).c_str());
}

void alSourcePlay(ALuint source) {
    static const auto play = next<void (*)(ALuint)>("alSourcePlay");
    play(source);
    logSource("start", source);
}

void alSourcePause(ALuint source) {
    static const auto pause = next<void (*)(ALuint)>("alSourcePause");
    pause(source);
    logSource("stop", source);
}

}  // extern "C"
