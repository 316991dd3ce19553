// Preloaded into the real program by a test: appends a line to the file
// named by ZEV_SHOW_LOG for each frame the program shows, each time its idle
// step is set or cleared, each sound source it makes, starts or stops, with
// the show time the program had then (its showTime) and the sound device's
// clock, so that a test judges the show by the time it reached, and each key
// the program takes. It changes nothing the program does, but for a hold the
// test asks for.
//
// A hold: when ZEV_SHOW_HOLD names a file and a test writes "<n> <time>" to
// it, the show pauses, as on the "p" key, on its first frame at or after that
// show time; once for each n. Having seen a frame before the time, the
// library holds the program's clock at that time for the next step, so that
// frame is exactly at it however slow the machine or late a key.
//
//   swap <show time> <device seconds>
//   idle <show time> <device seconds> on|off
//   source <show time> <device seconds> <source id> <file>
//   start|stop <show time> <device seconds> <source id>
//   key <show time> <device seconds> <key>
//   hold <show time> <device seconds> <n>
#include "support/soundclock.h"

#include <AL/al.h>
#include <GL/glx.h>
#include <dlfcn.h>
#include <unistd.h>

#include <climits>
#include <cmath>
#include <cstdint>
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

// The program's own steps and key handler, called from the library's.
void (*programStep)() = nullptr;
void (*programKey)(unsigned char, int, int) = nullptr;

// The program's clock (milliseconds) and what the hold knows of it.
using clockFunction = std::int64_t (*)();
clockFunction realClock = nullptr;
long holdTaken = -1;         // the n of the last hold taken
long holdAsked = -1;         // the n of the hold asked for, and its time
double holdTime = 0;
bool inStep = false;         // in a step of the program's, or pausing it
bool known = false;          // the last step's clock and show time, since no key
std::int64_t lastClock = 0;  // the clock the last step read
float lastShow = 0;          // and the show time it made of it
bool clamped = false;        // this step's clock is held at `limit`
std::int64_t limit = 0;
bool pausing = false;        // the hold's pause reads the frame's own clock
int clockReads = 0;          // in this step

std::int64_t heldClock() {
    std::int64_t c = realClock();
    if (!inStep) return c;
    if (pausing) return lastClock;
    if (clamped && c > limit) c = limit;
    lastClock = c;
    ++clockReads;
    return c;
}

void readHold() {
    static const char* const file = std::getenv("ZEV_SHOW_HOLD");
    if (!file) return;
    if (FILE* f = std::fopen(file, "r")) {
        long n;
        double t;
        if (std::fscanf(f, "%ld %lf", &n, &t) == 2 && n != holdAsked) holdAsked = n, holdTime = t;
        std::fclose(f);
    }
}

// The clock reading at which the show is at `time`, to the millisecond: the
// program counts whole milliseconds since its start, less its pauses, so the
// last step's reading and show time tell where its start lies.
std::int64_t clockAt(double time) {
    return lastClock - std::llround(double(lastShow) * 1000) + std::llround(time * 1000);
}

bool idleSet = false;  // the program has an idle step

void heldStep() {
    readHold();
    const bool holding = holdAsked != holdTaken;
    clamped = holding && known && double(lastShow) < holdTime;
    if (clamped) limit = clockAt(holdTime);
    inStep = true;
    clockReads = 0;
    programStep();
    // A step that read the clock once and goes on playing made its show
    // time of that reading; others (the end of the show) do not count.
    known = clockReads == 1 && idleSet;
    if (known) lastShow = showTimeNow();
    if (holding && known && double(lastShow) >= holdTime - 0.0005 && programKey) {
        holdTaken = holdAsked;
        log("hold", std::to_string(holdTaken).c_str());
        // The pause reads the clock of the frame on screen, so the show
        // goes on from there.
        pausing = true;
        programKey('p', 0, 0);
        pausing = false;
    }
    inStep = false;
    clamped = false;
}

void loggedKey(unsigned char key, int x, int y) {
    char name[8];
    std::snprintf(name, sizeof name, key > ' ' && key < 127 ? "%c" : "%d", key);
    log("key", name);
    known = false;  // a key can start, pause or resume the show
    programKey(key, x, y);
}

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
    idleSet = step != nullptr;
    if (step) programStep = step;
    if (set) set(step && realClock ? heldStep : step);
}

// The program's key handler goes through the library's, which logs each key;
// with a hold file, its clock through the library's too.
void glutKeyboardFunc(void (*handler)(unsigned char, int, int)) {
    static const auto set = next<void (*)(void (*)(unsigned char, int, int))>("glutKeyboardFunc");
    programKey = handler;
    auto* clock = static_cast<clockFunction*>(dlsym(RTLD_DEFAULT, "clockMilliseconds"));
    if (clock && *clock && !realClock && std::getenv("ZEV_SHOW_HOLD")) {
        realClock = *clock;
        *clock = heldClock;
    }
    if (set) set(handler ? loggedKey : nullptr);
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
