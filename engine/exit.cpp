#include "engine/fatal.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

// Alone in its file: a fuzz target links its own exitWithMessage instead
// (one that throws), and the library's is then never linked in.

int fatalPauseMilliseconds = 5000;

void exitWithMessage(const std::string& message) {
    std::fputs(message.c_str(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
    if (fatalPauseMilliseconds > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(fatalPauseMilliseconds));
    std::exit(-1);
}
