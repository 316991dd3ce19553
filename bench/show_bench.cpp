// The whole show at frame rate: the real buildScene, the show stepped at
// 60 Hz of show time from 0 to 60 s, every frame drawn at 720x576 and
// finished. Per scene window: median, 99th percentile and maximum frame time,
// the main thread's share, and the five worst frames; over the show: the
// 99th percentile, the frames over twice their scene's median, and the time
// from start to the first frame.
//
// Run without arguments it runs itself four times and prints the four side
// by side: llvmpipe on 2 threads pinned to 2 cores (the first two of its
// affinity mask) and on all cores of the mask, each
// with an empty shader cache (a fresh cache folder) and then a warm one (the
// same folder again). "--run" is one such run; "--step N" draws every Nth
// step only (a quick look); "--no-warm-up" leaves the start-up warm-up out.
// "--startup N" times only the start-up (process start to the first frame
// finished), N times in each of the four settings, and prints the medians.
#include "bench/benchtiming.h"
#include "engine/clock.h"
#include "engine/frame.h"
#include "engine/shell.h"
#include "engine/sound.h"
#include "engine/warmup.h"
#include "media/media.h"
#include "show/show.h"

#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct sceneWindow {
    const char* name;
    double from, to;  // [from, to) of show time; the last one takes 60 too
};

const sceneWindow scenes[] = {
    {"cro fleet", 0, 7},          {"croatoan", 7, 10},     {"spheres", 10, 14},    {"planet", 14, 20},
    {"fleet assembly", 20, 25.5}, {"hawk attack", 25.5, 29.5}, {"landing, battle", 29.5, 39},
    {"space chase", 39, 44},      {"shark", 44, 51},       {"saucers", 51, 53.5},  {"robot finale", 53.5, 61},
};
constexpr int sceneCount = int(sizeof scenes / sizeof scenes[0]);

int sceneOf(double t) {
    for (int i = 0; i < sceneCount; ++i)
        if (t >= scenes[i].from && t < scenes[i].to) return i;
    return sceneCount - 1;
}

double msSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void noIdle(void (*)()) {}
void noRedisplay() {}

// One run: prints "key value..." lines for the parent to gather.
int runShow(int argc, char** argv, int step, bool warmUp, bool startupOnly) {
    const auto start = std::chrono::steady_clock::now();
    initMedia();
    openBenchWindow(argc, argv, "Zevoruro 2");
    buildScene();
    resetShow();
    const double built = msSince(start);
    // As the program does: the first frame, then the warm-up.
    renderFrame();
    glFinish();
    const double firstFrame = msSince(start);
    const double firstFrameAt = monotonicMs();
    if (warmUp) warmUpDrawing();
    const double warmed = msSince(start);
    std::printf("startup %.0f %.0f %.0f %.3f\n", built, warmed - firstFrame, firstFrame, firstFrameAt);
    std::fflush(stdout);
    if (startupOnly) {
        exitMedia();
        return 0;
    }

    shellSeam.setIdle = noIdle;
    shellSeam.postRedisplay = noRedisplay;
    shellSeam.resetShow = resetShow;
    shellSeam.updateShow = updateShow;
    keyPressed('a', 0, 0);

    std::vector<std::vector<frameTime>> times(sceneCount);
    std::vector<std::vector<double>> showTimes(sceneCount);
    std::vector<double> all;
    for (int i = 0; showState == showPlaying; i += step) {
        showTime = float(i) / 60.0f;
        updateShow();
        const frameTime f = timeFrame([] { renderFrame(); });
        const int s = sceneOf(showTime);
        times[size_t(s)].push_back(f);
        showTimes[size_t(s)].push_back(showTime);
        all.push_back(f.wall);
        if (showTime > lastMoviesTaskTime + 0.2f) {
            lastMoviesTaskTime = showTime;
            serviceMovies();
        }
    }
    sound::stopAll();

    int overTwice = 0;
    for (int s = 0; s < sceneCount; ++s) {
        const frameFigures f = figuresOf(times[size_t(s)]);
        std::printf("scene %d %zu %.2f %.2f %.2f %.3f", s, f.frames, f.median, f.p99, f.max, f.mainShare);
        std::vector<size_t> order(times[size_t(s)].size());
        for (size_t k = 0; k < order.size(); ++k) order[k] = k;
        std::sort(order.begin(), order.end(),
                  [&](size_t a, size_t b) { return times[size_t(s)][a].wall > times[size_t(s)][b].wall; });
        for (size_t k = 0; k < order.size() && k < 5; ++k)
            std::printf(" %.2f@%.2f", times[size_t(s)][order[k]].wall, showTimes[size_t(s)][order[k]]);
        std::printf("\n");
        for (const frameTime& t : times[size_t(s)]) overTwice += t.wall > 2 * f.median;
    }
    std::printf("show %zu %.2f %.2f %d\n", all.size(), percentileOf(all, 0.5), percentileOf(all, 0.99), overTwice);
    std::fflush(stdout);
    exitMedia();
    return 0;
}

struct config {
    const char* label;
    bool twoThreads;
    std::string cacheDir;
};

// Runs this program once more with the run's environment; returns its lines
// and writes the time it started the child at.
std::string runChild(const config& c, const std::vector<std::string>& extra, double* startedMs = nullptr) {
    int out[2];
    if (pipe(out) != 0) return "";
    if (startedMs) *startedMs = monotonicMs();
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(out[1], 1);
        close(out[0]);
        close(out[1]);
        useTwoCores(c.twoThreads);
        unsetenv("MESA_SHADER_CACHE_DISABLE");
        setenv("MESA_SHADER_CACHE_DIR", c.cacheDir.c_str(), 1);
        setenv("ALSOFT_DRIVERS", "null", 1);
        std::vector<std::string> args = {"show_bench", "--run"};
        args.insert(args.end(), extra.begin(), extra.end());
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(&a[0]);
        argv.push_back(nullptr);
        execv("/proc/self/exe", argv.data());
        _exit(127);
    }
    close(out[1]);
    std::string text;
    char buffer[4096];
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) text.append(buffer, size_t(n));
    close(out[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    return text;
}

struct runFigures {
    std::vector<std::string> scene;  // per scene: "median / p99 / max  main%"
    std::vector<std::string> worst;  // per scene: five worst
    std::string showP99, showMedian, overTwice, startup;
};

runFigures parse(const std::string& text, double startedMs) {
    runFigures r;
    r.scene.assign(sceneCount, "-");
    r.worst.assign(sceneCount, "");
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream in(line);
        std::string key;
        in >> key;
        char cell[160];
        if (key == "startup") {
            double built, warm, first, done;
            in >> built >> warm >> first >> done;
            std::snprintf(cell, sizeof cell, "%.0f ms from process start (in main %.0f: scene %.0f; warm-up after it %.0f)",
                          done - startedMs, first, built, warm);
            r.startup = cell;
        } else if (key == "scene") {
            int s;
            size_t n;
            double median, p99, max, share;
            in >> s >> n >> median >> p99 >> max >> share;
            if (s < 0 || s >= sceneCount) continue;
            std::snprintf(cell, sizeof cell, "%5.1f %6.1f %6.1f %3.0f%%", median, p99, max, 100 * share);
            r.scene[size_t(s)] = cell;
            for (std::string w; in >> w;) r.worst[size_t(s)] += " " + w;
        } else if (key == "show") {
            size_t n;
            double median, p99;
            int over;
            in >> n >> median >> p99 >> over;
            std::snprintf(cell, sizeof cell, "%.1f ms", p99);
            r.showP99 = cell;
            std::snprintf(cell, sizeof cell, "%.1f ms", median);
            r.showMedian = cell;
            std::snprintf(cell, sizeof cell, "%d of %zu", over, n);
            r.overTwice = cell;
        }
    }
    return r;
}

// One start-up: the time from the process's start to its first frame
// finished, the part in buildScene, up to the first frame from main's start,
// and the warm-up that follows the first frame.
struct startupFigures {
    double process = 0, built = 0, warm = 0, first = 0;
};

bool parseStartup(const std::string& text, double startedMs, startupFigures& f) {
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream in(line);
        std::string key;
        double done = 0;
        if (in >> key && key == "startup" && in >> f.built >> f.warm >> f.first >> done) {
            f.process = done - startedMs;
            return true;
        }
    }
    return false;
}

double medianOf(const std::vector<startupFigures>& runs, double startupFigures::*field) {
    std::vector<double> v;
    for (const startupFigures& f : runs) v.push_back(f.*field);
    return percentileOf(v, 0.5);
}

// Start-up only, repeated: a fresh cache folder for each empty run, then
// the same folder warm.
int compareStartup(int repeats, const std::vector<std::string>& extra) {
    const char* labels[] = {"2 threads, empty cache", "2 threads, warm cache", "all cores, empty cache",
                            "all cores, warm cache"};
    const std::string two = twoCoresText();
    std::vector<std::vector<startupFigures>> runs(4);
    for (int r = 0; r < repeats; ++r) {
        for (int threads = 0; threads < 2; ++threads) {
            char cache[] = "/tmp/show_bench_cache_XXXXXX";
            if (!mkdtemp(cache)) return 1;
            for (int warm = 0; warm < 2; ++warm) {
                const int c = 2 * threads + warm;
                double started = 0;
                const std::string text = runChild({labels[c], threads == 0, cache}, extra, &started);
                startupFigures f;
                if (parseStartup(text, started, f)) runs[size_t(c)].push_back(f);
            }
            std::system((std::string("rm -rf ") + cache).c_str());
        }
    }
    std::printf("show_bench: start-up, median of %d runs, %s; 2 threads: %s (ms)\n", repeats, coresText().c_str(),
                two.c_str());
    std::printf("  %-24s %14s %12s %8s %12s\n", "", "first frame", "buildScene", "warm-up", "in main");
    for (int c = 0; c < 4; ++c)
        std::printf("  %-24s %14.0f %12.0f %8.0f %12.0f\n", labels[c], medianOf(runs[size_t(c)], &startupFigures::process),
                    medianOf(runs[size_t(c)], &startupFigures::built), medianOf(runs[size_t(c)], &startupFigures::warm),
                    medianOf(runs[size_t(c)], &startupFigures::first));
    return 0;
}

int compare(const std::vector<std::string>& extra) {
    char emptyTwo[] = "/tmp/show_bench_cache2_XXXXXX";
    char emptyAll[] = "/tmp/show_bench_cacheN_XXXXXX";
    if (!mkdtemp(emptyTwo) || !mkdtemp(emptyAll)) return 1;
    const std::string two = twoCoresText();
    const config configs[] = {{"2 threads, empty cache", true, emptyTwo},
                              {"2 threads, warm cache", true, emptyTwo},
                              {"all cores, empty cache", false, emptyAll},
                              {"all cores, warm cache", false, emptyAll}};
    std::vector<runFigures> runs;
    for (const config& c : configs) {
        std::fprintf(stderr, "show_bench: %s...\n", c.label);
        double started = 0;
        const std::string text = runChild(c, extra, &started);
        runs.push_back(parse(text, started));
    }
    std::system((std::string("rm -rf ") + emptyTwo + " " + emptyAll).c_str());

    std::printf("show_bench: the show at 60 Hz of show time, 720x576, %s; 2 threads: %s; per scene: median, "
                "99th percentile, maximum (ms) and the main thread's share\n",
                coresText().c_str(), two.c_str());
    std::printf("%-16s", "");
    for (const config& c : configs) std::printf(" | %-26s", c.label);
    std::printf("\n");
    for (int s = 0; s < sceneCount; ++s) {
        std::printf("%-16s", scenes[s].name);
        for (const runFigures& r : runs) std::printf(" | %-26s", r.scene[size_t(s)].c_str());
        std::printf("\n");
    }
    const std::pair<const char*, std::string runFigures::*> rows[] = {{"whole show p50", &runFigures::showMedian},
                                                                     {"whole show p99", &runFigures::showP99},
                                                                     {"over 2x median", &runFigures::overTwice}};
    for (const auto& row : rows) {
        std::printf("%-16s", row.first);
        for (const runFigures& r : runs) std::printf(" | %-26s", (r.*row.second).c_str());
        std::printf("\n");
    }
    std::printf("first frame after start:\n");
    for (size_t c = 0; c < runs.size(); ++c) std::printf("  %-24s %s\n", configs[c].label, runs[c].startup.c_str());
    std::printf("five worst frames per scene, ms@show time:\n");
    for (size_t c = 0; c < runs.size(); ++c) {
        std::printf("  %s\n", configs[c].label);
        for (int s = 0; s < sceneCount; ++s) std::printf("    %-16s%s\n", scenes[s].name, runs[c].worst[size_t(s)].c_str());
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    bool run = false, warmUp = true;
    int step = 1, startupRepeats = 0;
    std::vector<std::string> extra;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--run") == 0) {
            run = true;
        } else if (std::strcmp(argv[i], "--no-warm-up") == 0) {
            warmUp = false;
            extra.push_back(argv[i]);
        } else if (std::strcmp(argv[i], "--startup") == 0 && i + 1 < argc) {
            startupRepeats = std::max(1, std::atoi(argv[++i]));
        } else if (std::strcmp(argv[i], "--step") == 0 && i + 1 < argc) {
            step = std::max(1, std::atoi(argv[i + 1]));
            extra.push_back(argv[i]);
            extra.push_back(argv[++i]);
        }
    }
    if (run) return runShow(argc, argv, step, warmUp, startupRepeats > 0);
    if (startupRepeats > 0) {
        extra.push_back("--startup");
        extra.push_back("1");
        return compareStartup(startupRepeats, extra);
    }
    return compare(extra);
}
