#include "support/fixtures.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

namespace fs = std::filesystem;

namespace {

bool inDeathTestChild() { return !GTEST_FLAG_GET(internal_run_death_test).empty(); }

fs::path folderOf(pid_t pid) { return fs::temp_directory_path() / ("zevoruro2-test-" + std::to_string(pid)); }

// Removes the folder at exit, but only in the process that made it: a death
// test's child also runs exit handlers and must leave it alone.
struct fixtureFolder {
    pid_t owner = 0;
    fs::path origin, folder;
    ~fixtureFolder() {
        if (owner == 0 || getpid() != owner || inDeathTestChild()) return;
        std::error_code ignored;
        fs::current_path(origin, ignored);
        // Removes the links to the assets, never what they point to.
        fs::remove_all(folder, ignored);
    }
};

fixtureFolder& state() {
    static fixtureFolder f;
    return f;
}

// resources/ of the new folder links every entry of the one the tests run beside.
void makeFolder(const fs::path& folder) {
    fs::remove_all(folder);  // a left-over of an earlier process with the same number
    fs::create_directories(folder / "resources");
    std::error_code none;
    for (const auto& entry : fs::directory_iterator("resources", none))
        fs::create_symlink(fs::absolute(entry.path()), folder / "resources" / entry.path().filename());
}

}  // namespace

fs::path enterFixtureFolder() {
    fixtureFolder& f = state();
    if (!f.folder.empty()) return f.folder;
    // A re-executed death-test child starts in the original folder again, and
    // takes its parent's folder; a forked one already shares this state.
    if (inDeathTestChild()) {
        f.folder = folderOf(getppid());
        if (!fs::is_directory(f.folder)) makeFolder(f.folder);
    } else {
        f.origin = fs::current_path();
        f.folder = folderOf(getpid());
        makeFolder(f.folder);
        f.owner = getpid();
    }
    fs::current_path(f.folder);
    return f.folder;
}

std::string fixtureDir(const std::string& area) {
    enterFixtureFolder();
    return area + "/";
}

std::string writeResource(const std::string& name, const std::string& bytes) {
    enterFixtureFolder();
    const fs::path p = fs::path("resources") / name;
    fs::create_directories(p.parent_path());
    // Never through a link into the generated assets.
    fs::remove(p);
    std::ofstream(p, std::ios::binary) << bytes;
    return name;
}

std::string writeFixture(const std::string& area, const std::string& name, const std::string& bytes) {
    return writeResource(fixtureDir(area) + name, bytes);
}

bool makeMp3(const std::string& name, int channels, const std::string& synth) {
    enterFixtureFolder();
    const std::string wav = "resources/" + name + ".wav";
    const std::string command = "sox -n -r 44100 -c " + std::to_string(channels) + " -b 16 " + wav + " " + synth +
                                " && lame --quiet -b 128 " + wav + " resources/" + name + ".mp3";
    return std::system(command.c_str()) == 0;
}
