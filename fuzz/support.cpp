#include "fuzz/support.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "engine/shell.h"

// Replaces the program's own (which waits and ends the process): the target
// catches it and goes on with the next input.
void exitWithMessage(const std::string& message) { throw fatalExit{message}; }

namespace {
std::string folder;
void removeFolder() {
    std::error_code ignored;
    if (!folder.empty()) std::filesystem::remove_all(folder, ignored);
}
}  // namespace

void enterFuzzFolder() {
    if (!folder.empty()) return;
    char dir[] = "/tmp/zevfuzz.XXXXXX";
    if (!mkdtemp(dir) || chdir(dir) != 0 || !std::filesystem::create_directory("resources")) {
        std::perror("fuzz folder");
        std::abort();
    }
    folder = dir;
    std::atexit(removeFolder);
}

std::string writeResource(const std::string& name, const uint8_t* data, size_t size) {
    std::FILE* f = std::fopen(("resources/" + name).c_str(), "wb");
    if (!f || std::fwrite(data, 1, size, f) != size || std::fclose(f) != 0) {
        std::perror("fuzz input");
        std::abort();
    }
    return name;
}
