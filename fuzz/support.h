// Shared by the fuzz targets: inputs are written as files under a resources/
// folder of the run's own (every loader reads resources/<name>), and a fatal
// exit of the program is one clean end of an input.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// What exitWithMessage throws in the fuzz build.
struct fatalExit {
    std::string message;
};

// Makes a temporary folder with resources/ in it the working directory
// (removed at exit). Paths given to the fuzzer must be absolute.
void enterFuzzFolder();
// Writes resources/<name> and returns name, as the loaders take it.
std::string writeResource(const std::string& name, const uint8_t* data, size_t size);
