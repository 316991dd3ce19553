#include "support/fixtures.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>

namespace {

bool inDeathTestChild() { return !GTEST_FLAG_GET(internal_run_death_test).empty(); }

// Removes the folders at exit, but only in the process that made them: a
// death test's child also runs exit handlers and must leave them alone.
struct fixtureFolders {
    pid_t owner = getpid();
    std::set<std::string> made;
    ~fixtureFolders() {
        if (getpid() != owner || inDeathTestChild()) return;
        for (const std::string& folder : made) {
            std::error_code ignored;
            std::filesystem::remove_all(std::filesystem::path("resources") / folder, ignored);
        }
    }
};

fixtureFolders& folders() {
    static fixtureFolders f;
    return f;
}

}  // namespace

std::string fixtureDir(const std::string& area) {
    // Fixed at first use, so a forked death-test child keeps its parent's
    // folder; a threadsafe death test re-executes the program, and that child
    // takes its parent's number.
    static const pid_t pid = inDeathTestChild() ? getppid() : getpid();
    const std::string folder = area + "-" + std::to_string(pid) + "/";
    folders().made.insert(folder);
    return folder;
}

std::string writeFixture(const std::string& area, const std::string& name, const std::string& text) {
    const std::string relative = fixtureDir(area) + name;
    const std::filesystem::path p = std::filesystem::path("resources") / relative;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
    return relative;
}
