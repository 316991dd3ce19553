// Fixture files for the loaders, never in the program's own resources/: each
// test process (ctest runs every test as a process of its own) works in a
// temporary folder of its own, whose resources/ holds links to the generated
// assets beside the files the test writes.
#pragma once

#include <filesystem>
#include <string>

// Moves this process into its folder (made on first use, removed when the
// process that made it ends) and returns the folder. A re-executed death-test
// child moves into its parent's folder.
std::filesystem::path enterFixtureFolder();
// "<area>/", the folder (relative to resources/) a test area writes in.
std::string fixtureDir(const std::string& area);
// Writes resources/<fixtureDir(area)><name> and returns the name relative to
// resources/, as the loaders take it.
std::string writeFixture(const std::string& area, const std::string& name, const std::string& bytes);
// Writes resources/<name> (any folders in the name included) and returns name.
std::string writeResource(const std::string& name, const std::string& bytes);
// Writes resources/<name>.mp3 from a sox synth effect (e.g. "synth 1 sine
// 440"), encoded by lame; false on failure.
bool makeMp3(const std::string& name, int channels, const std::string& synth);
