// The real program under a virtual X server of the test's own, driven with
// xdotool as a user would, and its window read back with ImageMagick.
// Several runs may go on at once from several threads when each names a
// display of its own: nothing here changes the test's own environment.
#pragma once

#include <chrono>
#include <string>
#include <sys/types.h>
#include <vector>

// Standard output of a shell command.
std::string commandOutput(const std::string& command);

// A virtual X server of the test's own: on a shared display other tests'
// windows would overlap the program's window and spoil its screenshots.
class PrivateDisplay {
public:
    PrivateDisplay();
    ~PrivateDisplay();
    PrivateDisplay(const PrivateDisplay&) = delete;
    PrivateDisplay& operator=(const PrivateDisplay&) = delete;
    std::string name;  // ":N", empty if the server did not start

private:
    pid_t pid = -1;
};

// Exit status of a run that did not end in time.
constexpr int stillRunning = -1000;

// One run of the program with its standard output in a file. An empty
// display or working folder means the test's own; environment holds
// "NAME=value" entries set for the program alone.
class Program {
public:
    Program(const std::string& path, const std::string& outputFile, const std::string& display = "",
            const std::string& workingFolder = "", const std::vector<std::string>& environment = {});
    ~Program();  // kills a run that is still going
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    bool running();
    const std::string& display() const { return displayName; }
    // The window's id once it is mapped, or "" once the timeout has passed
    // or the program has ended.
    std::string window(std::chrono::milliseconds timeout = std::chrono::seconds(120));
    // Processor time used so far, in seconds, all threads.
    double cpuSeconds() const;
    // Processor time used during the next second.
    double cpuSecondsOver1s() const;
    // How much processor time all its threads asked for during the
    // interval, as a share of it: time run plus time waited to run, so a
    // busy machine does not change it. About 0 while the program waits for
    // events, 1 or more while it draws frames back to back.
    double demandOver(std::chrono::milliseconds interval) const;
    // Waits until it asks for almost no processor time, as when it waits
    // for events after start-up; false if it has ended or is still busy
    // after the limit (the GL driver's start-up alone can take a minute).
    bool waitUntilIdle(std::chrono::seconds limit = std::chrono::seconds(150));
    // Exit status once it has ended, minus the signal number when a signal
    // ended it; or stillRunning once it has asked for no processor time
    // (it nor a process it started) for `stalled` in a row, waiting for
    // what never comes, or is still going after `bound`, which only a
    // program that never ends reaches. A busy machine slows an exit down
    // but does not stop it asking. 0 s: whether it has ended now.
    int waitForExit(std::chrono::milliseconds stalled = std::chrono::seconds(30),
                    std::chrono::milliseconds bound = std::chrono::minutes(5));
    std::string standardOutput() const;

private:
    std::string output;
    std::string displayName;
    pid_t pid = -1;
    bool exited = false;
    int status = stillRunning;
};

// Prints how long a wait for the program took, from `since`, when it took a
// second or more: a run on a busy machine shows its margins in its output.
void reportWait(const std::string& what, std::chrono::steady_clock::time_point since);

// Sends a key (an xdotool key name) to a window on the test's display, or on
// the one named.
void key(const std::string& window, const std::string& name, const std::string& display = "");
void screenshot(const std::string& window, const std::string& file);
// Pixels that differ between two image files; -1 when they cannot be compared.
long differingPixels(const std::string& a, const std::string& b);
