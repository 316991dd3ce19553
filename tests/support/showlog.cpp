#include "support/showlog.h"

#include "support/program.h"

#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <thread>

showLog::showLog(std::string file) : path(std::move(file)) { std::ofstream(path, std::ios::trunc); }

std::vector<std::string> showLog::environment() const {
    // A sanitizer run already preloads the GL driver.
    const char* preloaded = std::getenv("LD_PRELOAD");
    const std::string before = preloaded && *preloaded ? std::string(preloaded) + " " : "";
    return {"LD_PRELOAD=" + before + SHOWLOG_LIBRARY, "ZEV_SHOW_LOG=" + path};
}

const std::vector<showEvent>& showLog::events() {
    std::ifstream in(path);
    in.seekg(readTo);
    std::map<std::string, std::string> files;
    for (const showEvent& e : read)
        if (e.what == "source") files[e.detail] = e.sound;
    // A line the program is still writing waits for the next reading.
    for (std::string line; std::getline(in, line) && !in.eof();) {
        readTo += long(line.size()) + 1;
        std::istringstream fields(line);
        showEvent e;
        fields >> e.what >> e.time >> e.device >> e.detail;
        if (e.what == "source") fields >> e.sound, files[e.detail] = e.sound;
        if (e.what == "start" || e.what == "stop") e.sound = files[e.detail];
        read.push_back(e);
    }
    return read;
}

long showLog::waitFor(size_t from, const std::function<bool(const showEvent&)>& matches, Program& program,
                      std::chrono::milliseconds timeout) {
    for (auto end = std::chrono::steady_clock::now() + timeout;;) {
        const bool ended = !program.running();
        const std::vector<showEvent>& all = events();
        for (size_t i = from; i < all.size(); ++i)
            if (matches(all[i])) return long(i);
        if (ended || std::chrono::steady_clock::now() > end) return -1;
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

float pauseAt(showLog& log, Program& program, const std::string& window, float time, size_t from) {
    const long reached =
        log.waitFor(from, [&](const showEvent& e) { return e.what == "swap" && e.time >= time; }, program);
    if (reached < 0) return -1;
    const size_t keyed = log.events().size();
    key(window, "p", program.display());
    const long paused = log.waitFor(
        keyed, [](const showEvent& e) { return e.what == "idle" && e.detail == "off"; }, program,
        std::chrono::seconds(30));
    return paused < 0 ? -1 : log.events()[size_t(paused)].time;
}

float firstStepIn(const std::vector<float>& steps, const std::function<bool(double)>& window) {
    for (float t : steps)
        if (window(double(t))) return t;
    return -1;
}
