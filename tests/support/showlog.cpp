/*
 * Reads the event log that the library preloaded into the program writes, and drives the program
 * through it. showLog keeps the parsed events and a byte offset, so each events() call parses only
 * lines added since the last call; waitFor rereads every 10 ms until an event matches. A hold is
 * asked for by replacing a small file in one rename, and pauseAt pairs that request with the
 * "hold" event carrying its number and the "idle off" that follows. takeShots chains, for each
 * shot, a start, a pause, a camera print, a screenshot and a resume, and restarts the run when a
 * pause lands outside the shot's stretch.
 */
#include "support/showlog.h"

#include "support/program.h"
#include "support/screenshot.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>
#include <thread>

showLog::showLog(std::string file) : path(std::move(file)) {
    // Empties the log, so lines from an earlier program at the same path are never parsed; readTo
    // starts at byte 0.
    std::ofstream(path, std::ios::trunc);
    // Removed so the new program does not find a hold already waiting.
    std::remove((path + ".hold").c_str());  // an earlier run's
}

std::vector<std::string> showLog::environment() const {
    // A sanitizer run already preloads the GL driver.
    const char* preloaded = std::getenv("LD_PRELOAD");
    // Keeps what is already preloaded, space-separated ahead of the log library: "a.so" becomes
    // "a.so " followed by the library.
    const std::string before = preloaded && *preloaded ? std::string(preloaded) + " " : "";
    return {"LD_PRELOAD=" + before + SHOWLOG_LIBRARY, "ZEV_SHOW_LOG=" + path, "ZEV_SHOW_HOLD=" + path + ".hold"};
}

long showLog::hold(float time) {
    // Renamed into place, so that the program never reads half of it.
    const std::string next = path + ".hold.next";
    {
        // The counter goes up before it is written, so the first hold carries 1; the line is "1
        // 12.050000" for 12.05.
        std::ofstream(next, std::ios::trunc) << ++holds << ' ' << std::to_string(double(time)) << '\n';
    }
    std::rename(next.c_str(), (path + ".hold").c_str());
    return holds;
}

const std::vector<showEvent>& showLog::events() {
    std::ifstream in(path);
    // Resumes after the last complete line; read keeps growing, so indexes into it stay valid
    // across calls.
    in.seekg(readTo);
    // A line the program is still writing waits for the next reading.
    for (std::string line; std::getline(in, line) && !in.eof();) {
        // The +1 counts the newline that getline drops, keeping readTo at the start of the next
        // unread line.
        readTo += long(line.size()) + 1;
        std::istringstream fields(line);
        showEvent e;
        fields >> e.what >> e.time >> e.device >> e.detail;
        // A source line carries one more field, its file, which is remembered so that later start
        // and stop lines of that source get it.
        if (e.what == "source") fields >> e.sound, files[e.detail] = e.sound;
        // A source never announced gets an empty file, because the map inserts one.
        if (e.what == "start" || e.what == "stop") e.sound = files[e.detail];
        read.push_back(e);
    }
    return read;
}

long showLog::waitFor(size_t from, const std::function<bool(const showEvent&)>& matches, Program& program,
                      std::chrono::milliseconds timeout) {
    for (auto end = std::chrono::steady_clock::now() + timeout;;) {
        // Read before the events, so whatever a program that has just ended wrote is still checked
        // once before giving up.
        const bool ended = !program.running();
        const std::vector<showEvent>& all = events();
        for (size_t i = from; i < all.size(); ++i)
            if (matches(all[i])) return long(i);
        if (ended || std::chrono::steady_clock::now() > end) return -1;
        // Events already checked are not offered to matches again.
        from = all.size();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

std::vector<float> showLog::frames(size_t from) {
    std::vector<float> times;
    const std::vector<showEvent>& all = events();
    for (size_t i = from; i < all.size(); ++i)
        if (all[i].what == "swap") times.push_back(all[i].time);
    return times;
}

long startPlaying(showLog& log, Program& program, const std::string& window) {
    const auto start = std::chrono::steady_clock::now();
    // Taken before the key is sent, so its event cannot fall before the search start.
    const size_t before = log.events().size();
    key(window, "a", program.display());
    const long taken =
        log.waitFor(before, [](const showEvent& e) { return e.what == "key" && e.detail == "a"; }, program);
    reportWait("the start key", start);
    return taken;
}

float pauseAt(showLog& log, Program& program, float time) {
    const size_t before = log.events().size();
    const std::string n = std::to_string(log.hold(time));
    // Matching the hold's own number skips the "hold" event of any earlier request.
    const long held = log.waitFor(before, [&](const showEvent& e) { return e.what == "hold" && e.detail == n; }, program);
    if (held < 0) return -1;
    const long paused = log.waitFor(
        size_t(held), [](const showEvent& e) { return e.what == "idle" && e.detail == "off"; }, program);
    // The frame's show time is that of the "idle off" event, found at or after the hold.
    return paused < 0 ? -1 : log.events()[size_t(paused)].time;
}

float firstStepIn(const std::vector<float>& steps, const std::function<bool(double)>& window) {
    for (float t : steps)
        if (window(double(t))) return t;
    return -1;
}

std::vector<takenShot> takeShots(showLog& log, Program& program, const std::string& window,
                                 const std::vector<timedShot>& shots, size_t& runStart) {
    std::vector<takenShot> taken(shots.size());
    // Counts every "c" over all attempts, failed ones included, so prints - 1 indexes this shot's
    // entry in cameraPrints.
    int prints = 0;
    const auto restart = [&] {
        const long started = startPlaying(log, program, window);
        // When the start fails, the end of the log stands in as the run's start.
        runStart = started < 0 ? log.events().size() : size_t(started);
        return started >= 0;
    };
    if (!restart()) {
        ADD_FAILURE() << "the show did not start";
        return taken;
    }
    for (size_t i = 0; i < shots.size(); ++i) {
        const timedShot& s = shots[i];
        SCOPED_TRACE(s.file);
        for (int attempt = 0; attempt < 3 && taken[i].time < 0; ++attempt) {
            const float time = pauseAt(log, program, s.aim);
            if (time < 0) {
                ADD_FAILURE() << "the show did not pause at " << s.aim << " s";
                return taken;
            }
            key(window, "c", program.display());
            ++prints;
            std::this_thread::sleep_for(std::chrono::milliseconds(500));
            screenshot(window, s.file);
            key(window, "p", program.display());
            // A pause outside the stretch still used a print; the run is started again for another
            // try.
            if (time < s.from || time > s.to) {
                std::printf("%s: paused at %.3f s, outside %.2f to %.2f s; again\n", s.file, double(time),
                            double(s.from), double(s.to));
                if (!restart()) {
                    ADD_FAILURE() << "the show did not start again";
                    return taken;
                }
                continue;
            }
            taken[i] = {time, prints - 1};
            const image im = readImage(s.file);
            SCOPED_TRACE("at " + std::to_string(time) + " s");
            // Only a full 720 by 576 capture is handed to the shot's check.
            if (im.width == 720 && im.height == 576)
                s.expect(im, time);
            else
                ADD_FAILURE() << "no 720 by 576 screenshot";
        }
        if (taken[i].time < 0) ADD_FAILURE() << "never paused between " << s.from << " and " << s.to << " s";
    }
    return taken;
}

std::vector<std::array<float, 6>> cameraPrints(const std::string& output) {
    // Matches the position line and the target line printed together.
    const std::regex print("camera position\\((\\S+), (\\S+), (\\S+)\\);\ncamera target\\((\\S+), (\\S+), (\\S+)\\);");
    std::vector<std::array<float, 6>> prints;
    for (std::sregex_iterator m(output.begin(), output.end(), print), end; m != end; ++m) {
        std::array<float, 6> v;
        for (int i = 0; i < 6; ++i) v[size_t(i)] = std::stof((*m)[i + 1]);
        prints.push_back(v);
    }
    return prints;
}

void expectPrint(const std::vector<std::array<float, 6>>& prints, const timedShot& shot, const takenShot& taken,
                 const std::array<float, 6>& expected) {
    ASSERT_GE(taken.print, 0) << shot.file << " was never taken";
    ASSERT_LT(size_t(taken.print), prints.size()) << "no camera print for " << shot.file;
    // A bound of 0.006 allows for rounding to two decimals: an expected 1.23 accepts a printed
    // 1.235.
    for (size_t i = 0; i < 6; ++i)
        EXPECT_NEAR(prints[size_t(taken.print)][i], expected[i], 0.006)
            << "camera print [" << i << "] of " << shot.file << " at " << taken.time << " s";
}
