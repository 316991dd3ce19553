// Sound fixtures for the tests of the real media layer: each test program
// works in a temporary folder of its own, with a resources/ of its own.
#pragma once

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

inline std::string& mediaFixtureFolder() {
    static std::string folder;
    return folder;
}

// Makes the folder and moves into it; returns false on failure.
inline bool enterMediaFixtureFolder(const char* program) {
    std::string pattern = std::string("/tmp/") + program + ".XXXXXX";
    if (!mkdtemp(pattern.data())) return false;
    mediaFixtureFolder() = pattern;
    return chdir(pattern.c_str()) == 0 && mkdir("resources", 0755) == 0;
}

inline void leaveMediaFixtureFolder() {
    if (chdir("/tmp") == 0 && !mediaFixtureFolder().empty())
        std::system(("rm -rf " + mediaFixtureFolder()).c_str());
}

// resources/<name>.mp3 from a sox synth effect (e.g. "synth 1 sine 440"),
// encoded by lame.
inline bool makeMp3(const std::string& name, int channels, const std::string& synth) {
    std::string wav = "resources/" + name + ".wav";
    std::string cmd = "sox -n -r 44100 -c " + std::to_string(channels) + " -b 16 " + wav + " " + synth +
                      " && lame --quiet -b 128 " + wav + " resources/" + name + ".mp3";
    return std::system(cmd.c_str()) == 0;
}
