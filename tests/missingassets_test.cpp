// Every file the show reads, removed in turn: the real program runs on a copy
// of resources/ that lacks that one file. A missing image or sound is
// reported once for each load of it and the show plays on; a missing height
// map, profile or path ends the program with its reader's message.
#include <gtest/gtest.h>

#include <sched.h>
#include <stdlib.h>
#include <string.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/resources.h"
#include "engine/sound.h"
#include "engine/texture.h"
#include "media/media.h"
#include "show/show.h"
#include "support/glwindow.h"
#include "support/program.h"
#include "support/showlog.h"
#include "support/silentmedia.h"
#include "tools/assetgen/assetlist.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

std::vector<std::string> generatedAssets() {
    std::vector<std::string> all;
    for (const assetgen::assetEntry& a : assetgen::assetList) all.push_back(a.name);
    return all;
}

// The message of the reader that cannot open a file whose absence ends the
// program, or "" for an image or a sound. An extrusion reads its profile
// before its path.
std::string fatalMessage(const assetgen::assetEntry& a) {
    std::string name = a.name;
    switch (a.kind) {
        case assetgen::assetKind::bmp:
            return "error opening terrain file (do you have the name right?)";
        case assetgen::assetKind::profile:
            return (a.height == 1 ? "Unable to open sweep profile " : "Unable to open extrusion profile ") + name;
        case assetgen::assetKind::path:
            return "Unable to open extrusion path " + name;
        default:
            return "";
    }
}

// How often the scene asks for each image and each sound file: a dry build
// in this process, with every file there and a sound layer that only counts.
struct loads {
    std::map<std::string, int> images;
    std::map<std::string, int> sounds;
};

std::map<std::string, int>* soundLoads = nullptr;

loads sceneLoads() {
    static loads counted;
    static bool built = false;
    if (built) return counted;
    built = true;
    ensureGlWindow();
    soundLoads = &counted.sounds;
    movieMedia = silentMovieMedia;
    movieMedia.resolvePath = [](const std::string& path, bool) -> short {
        ++(*soundLoads)[path.substr(resourcePath().size())];
        return mediaNoError;
    };
    textureLoadLog.clear();
    buildScene();
    for (const std::string& name : textureLoadLog) ++counted.images[name];
    return counted;
}

// Lines of standard output and how often each came.
using lineCounts = std::map<std::string, int>;

lineCounts linesOf(const std::string& output) {
    lineCounts counts;
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);) ++counts[line];
    return counts;
}

struct missingCase {
    std::string file;
    bool fatal = false;
    lineCounts expectedOutput;
};

// One case per generated file; every file must be one that the show reads.
std::vector<missingCase> missingCases() {
    loads counted = sceneLoads();
    std::vector<std::string> generated = generatedAssets();
    auto isGenerated = [&](const std::string& name) {
        return std::find(generated.begin(), generated.end(), name) != generated.end();
    };
    for (const auto& [name, n] : counted.images) EXPECT_TRUE(isGenerated(name)) << "the show loads " << name;
    for (const auto& [name, n] : counted.sounds) EXPECT_TRUE(isGenerated(name)) << "the show loads " << name;

    std::vector<missingCase> cases;
    for (const assetgen::assetEntry& a : assetgen::assetList) {
        missingCase c;
        c.file = a.name;
        std::string fatal = fatalMessage(a);
        if (!fatal.empty()) {
            c.fatal = true;
            c.expectedOutput = {{fatal, 1}};
        } else if (counted.images.count(c.file)) {
            c.expectedOutput = {{"error getting FSSpec for image file: resources/" + c.file, counted.images.at(c.file)}};
        } else if (counted.sounds.count(c.file)) {
            // The path resolves whether or not the file is there; opening it
            // is what fails.
            std::string line = "OpenMovieFile returned " + std::to_string(mediaFileNotFound);
            c.expectedOutput = {{line, counted.sounds.at(c.file)}};
        } else {
            ADD_FAILURE() << c.file << " is generated but the show never reads it";
            continue;
        }
        cases.push_back(c);
    }
    return cases;
}

// What one run did: its standard output once it has ended, and the first
// thing that went wrong ("" when nothing did).
struct outcome {
    bool ended = false;
    std::string output;
    std::string trouble = "not run: no display or no folder";
};

std::string described(int status) {
    if (status == stillRunning) return "still running: hung";
    if (status < 0) return "ended by signal " + std::to_string(-status) + " (" + strsignal(-status) + ")";
    return "ended with status " + std::to_string(status);
}

// resources/ of a fresh folder, with every generated file but one.
std::string folderWithout(const std::string& missing, const std::vector<std::string>& generated) {
    std::string pattern = (fs::temp_directory_path() / "zevoruro2-missing-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return "";
    fs::path folder = pattern;
    std::error_code failed;
    fs::create_directory(folder / "resources", failed);
    fs::path source = fs::absolute("resources");
    for (const std::string& name : generated)
        if (name != missing && !failed) fs::create_symlink(source / name, folder / "resources" / name, failed);
    if (failed) {
        fs::remove_all(folder, failed);
        return "";
    }
    return folder.string();
}

// Limits that only a hang exceeds: on a busy machine with few cores a
// start-up can take tens of seconds. An exit is waited for as long as the
// program works at it.
constexpr auto startUpLimit = 120s;

// The fatal exit pauses 5 s first; it comes at the end of start-up, part of
// which (the GL driver's) may wait without asking for processor time.
std::string fatalTrouble(Program& program) {
    int status = program.waitForExit(startUpLimit);
    return status == 255 ? "" : described(status) + ", not 255";
}

// Starts the show once start-up is over, lets it play to 1 s of show time,
// quits with "q".
std::string playingTrouble(Program& program, showLog& log) {
    std::string window = program.window(startUpLimit);
    if (window.empty())
        return "no window: " + described(program.waitForExit(0s));
    // Ready: it waits for events, asking for no processor time.
    if (!program.waitUntilIdle(startUpLimit))
        return program.running() ? "start-up still going after " + std::to_string(startUpLimit.count()) + " s"
                                 : "during start-up: " + described(program.waitForExit(0s));
    const size_t started = log.events().size();
    key(window, "a", program.display());
    const long played = log.waitFor(
        started, [](const showEvent& e) { return e.what == "swap" && e.time >= 1; }, program, startUpLimit);
    if (!program.running()) return "before the quit key: " + described(program.waitForExit(0s));
    if (played < 0) return "the show did not get to 1 s";
    const size_t quitting = log.events().size();
    key(window, "q", program.display());
    // Whether it took the key tells a lost key from a slow or stuck exit.
    const long quit = log.waitFor(
        quitting, [](const showEvent& e) { return e.what == "key" && e.detail == "q"; }, program, startUpLimit);
    if (quit < 0 && program.running()) return "the quit key was not taken";
    int status = program.waitForExit();
    return status == 0 ? "" : "after the quit key: " + described(status);
}

outcome runWithout(const missingCase& c, const std::string& display, const std::vector<std::string>& generated) {
    outcome result;
    std::string folder = folderWithout(c.file, generated);
    if (folder.empty()) return result;
    {
        showLog log(folder + "/show.log");
        Program program(ZEVORURO2_PROGRAM, folder + "/stdout.txt", display, folder, log.environment());
        result.trouble = c.fatal ? fatalTrouble(program) : playingTrouble(program, log);
        result.ended = program.waitForExit(0s) != stillRunning;
        if (result.ended) result.output = program.standardOutput();
    }
    std::error_code ignored;
    fs::remove_all(folder, ignored);
    return result;
}

// The runs of all cases, several at a time, each worker on a display of its own.
std::vector<outcome> runAll(const std::vector<missingCase>& cases) {
    std::vector<std::string> generated = generatedAssets();
    std::vector<outcome> outcomes(cases.size());
    // The cores it may run on, which a pinned run has fewer of than the machine.
    cpu_set_t cores;
    const unsigned n = sched_getaffinity(0, sizeof cores, &cores) == 0 ? unsigned(CPU_COUNT(&cores))
                                                                       : std::thread::hardware_concurrency();
    unsigned workers = std::clamp(2 * n, 4u, 8u);
    std::atomic<size_t> next{0};
    std::vector<std::thread> pool;
    for (unsigned w = 0; w < workers; ++w)
        pool.emplace_back([&] {
            PrivateDisplay display;
            if (display.name.empty()) return;
            for (size_t i; (i = next++) < cases.size();) outcomes[i] = runWithout(cases[i], display.name, generated);
        });
    for (std::thread& t : pool) t.join();
    return outcomes;
}

TEST(MissingAsset, EachFileRemovedInTurnIsReportedOrFatalWithoutCrashOrHang) {
    std::vector<missingCase> cases = missingCases();
    ASSERT_FALSE(cases.empty());
    setenv("ALSOFT_DRIVERS", "null", 1);  // for the program: no sound card here
    std::vector<outcome> outcomes = runAll(cases);
    for (size_t i = 0; i < cases.size(); ++i) {
        const missingCase& c = cases[i];
        const outcome& o = outcomes[i];
        SCOPED_TRACE("without " + c.file);
        EXPECT_EQ(o.trouble, "");
        if (o.ended) {
            EXPECT_EQ(linesOf(o.output), c.expectedOutput);
        }
    }
}

}  // namespace
