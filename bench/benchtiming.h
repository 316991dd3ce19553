// Window, frame timing and figures shared by the frame benchmarks.
#pragma once

#include "engine/shell.h"

#include <GL/freeglut.h>
#include <sched.h>
#include <unistd.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

// The show's window: 720x576, double-buffered RGB with a 32-bit depth buffer.
inline void openBenchWindow(int argc, char** argv, const char* title) {
    glutInit(&argc, argv);
    glutInitWindowSize(720, 576);
    glutInitWindowPosition(100, 100);
    glutInitDisplayString("double rgb depth=32");
    glutCreateWindow(title);
    glutDisplayFunc([] {});
    glutMainLoopEvent();
    windowWidth = 720;
    windowHeight = 576;
    glViewport(0, 0, windowWidth, windowHeight);
}

// The cores the "2 threads" runs keep to: the first two of those this
// process may run on, so that a benchmark started under taskset stays on the
// cores it was given. With fewer than two it keeps what it has.
inline cpu_set_t twoCoreSet() {
    cpu_set_t allowed, two;
    CPU_ZERO(&allowed);
    CPU_ZERO(&two);
    if (sched_getaffinity(0, sizeof allowed, &allowed) != 0) return two;
    for (int c = 0, taken = 0; c < CPU_SETSIZE && taken < 2; ++c)
        if (CPU_ISSET(c, &allowed)) {
            CPU_SET(c, &two);
            ++taken;
        }
    return two;
}

// For the figures: "LP_NUM_THREADS=2 on cores 5 and 6"; when the affinity
// mask holds fewer than two it says so there and once on stderr.
inline std::string twoCoresText() {
    const cpu_set_t two = twoCoreSet();
    std::string cores;
    for (int c = 0; c < CPU_SETSIZE; ++c)
        if (CPU_ISSET(c, &two)) cores += (cores.empty() ? "" : " and ") + std::to_string(c);
    if (CPU_COUNT(&two) == 2) return "LP_NUM_THREADS=2 on cores " + cores;
    const std::string where =
        (cores.empty() ? std::string("the cores allowed") : "core " + cores) + ", fewer than two in the affinity mask";
    static bool warned = false;
    if (!warned) std::fprintf(stderr, "bench: the 2-thread runs use %s\n", where.c_str());
    warned = true;
    return "LP_NUM_THREADS=2 on " + where;
}

// The cores of this process's affinity mask, as "8 of 8 cores online".
inline std::string coresText() {
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    const int mine = sched_getaffinity(0, sizeof allowed, &allowed) == 0 ? CPU_COUNT(&allowed) : 0;
    return std::to_string(mine) + " of " + std::to_string(sysconf(_SC_NPROCESSORS_ONLN)) + " cores online";
}

// In a child before exec: the rasteriser on 2 threads kept to twoCoreSet(),
// as on a 2-core machine, or on every core the benchmark was given.
inline void useTwoCores(bool two) {
    if (!two) {
        unsetenv("LP_NUM_THREADS");
        return;
    }
    setenv("LP_NUM_THREADS", "2", 1);
    const cpu_set_t cores = twoCoreSet();
    if (CPU_COUNT(&cores) == 2) sched_setaffinity(0, sizeof cores, &cores);
}

inline std::string llvmpipeThreads() {
    const char* n = std::getenv("LP_NUM_THREADS");
    return std::string("LP_NUM_THREADS=") + (n ? n : "default");
}

inline double threadCpuMs() {
    timespec ts;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) / 1e6;
}

// One frame's wall time and the main thread's processor time in it, both
// up to the end of the rasteriser's work (glFinish).
struct frameTime {
    double wall = 0, main = 0;
};

template <class F>
frameTime timeFrame(F&& frame) {
    const double cpu0 = threadCpuMs();
    const auto t0 = std::chrono::steady_clock::now();
    frame();
    glFinish();
    const auto t1 = std::chrono::steady_clock::now();
    return {std::chrono::duration<double, std::milli>(t1 - t0).count(), threadCpuMs() - cpu0};
}

struct frameFigures {
    double median = 0, p99 = 0, max = 0, mainShare = 0;
    size_t frames = 0;
};

// The steady clock is the system's monotonic one, the same in every process:
// a parent subtracts the time it started a child at from the child's times.
inline double monotonicMs() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

inline double percentileOf(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[size_t(p * double(v.size() - 1) + 0.5)];
}

inline frameFigures figuresOf(const std::vector<frameTime>& times) {
    std::vector<double> wall;
    double sumWall = 0, sumMain = 0;
    for (const frameTime& t : times) {
        wall.push_back(t.wall);
        sumWall += t.wall;
        sumMain += t.main;
    }
    frameFigures f;
    f.frames = times.size();
    f.median = percentileOf(wall, 0.5);
    f.p99 = percentileOf(wall, 0.99);
    f.max = wall.empty() ? 0 : *std::max_element(wall.begin(), wall.end());
    f.mainShare = sumWall > 0 ? sumMain / sumWall : 0;
    return f;
}

// n frames after two untimed ones.
template <class F>
frameFigures timeFrames(int n, F frame) {
    for (int i = 0; i < 2; ++i) timeFrame(frame);
    std::vector<frameTime> times;
    for (int i = 0; i < n; ++i) times.push_back(timeFrame(frame));
    return figuresOf(times);
}

inline void printFigures(const char* label, const frameFigures& f) {
    std::printf("  %-34s %6.1f ms %6.1f ms %6.1f ms %8.0f %%\n", label, f.median, f.p99, f.max, 100 * f.mainShare);
}
