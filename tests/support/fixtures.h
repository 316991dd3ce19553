// Text fixtures below resources/, in a folder of this process's own: ctest
// runs every test of a program as a process of its own, in parallel, so a
// folder per program would let two tests rewrite each other's files.
#pragma once

#include <string>

// "<area>-<pid>/", the folder (relative to resources/) this test process
// writes in; a re-executed death-test child uses its parent's folder. The
// folder is removed when the process that made it ends.
std::string fixtureDir(const std::string& area);
// Writes resources/<fixtureDir(area)><name> and returns the name relative to
// resources/, as the loaders take it.
std::string writeFixture(const std::string& area, const std::string& name, const std::string& text);
