// Runs of the real program under a virtual X server, driven with xdotool as
// a user would drive it. Safe to use from several threads at once: each run
// names its display, and nothing here changes the test's own environment.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <string>

// Standard output of a shell command.
std::string commandOutput(const std::string& command);

// A virtual X server of the test's own: on a shared display other tests'
// windows would overlap the program's window and spoil its screenshots.
class privateDisplay {
public:
    privateDisplay();
    ~privateDisplay();
    privateDisplay(const privateDisplay&) = delete;
    privateDisplay& operator=(const privateDisplay&) = delete;
    std::string name;  // ":N", empty if the server did not start

private:
    pid_t pid = -1;
};

// Exit status of a run that did not end in time.
constexpr int stillRunning = -1000;

// One run of a program with its standard output in a file. An empty display
// or working folder means the test's own.
class programRun {
public:
    programRun(const std::string& program, const std::string& outputFile, const std::string& display = "",
               const std::string& workingFolder = "");
    ~programRun();  // kills a run that is still going
    programRun(const programRun&) = delete;
    programRun& operator=(const programRun&) = delete;

    bool running();

    // The id of its visible window titled "Zevoruro 2", or "" once the
    // timeout has passed or the program has ended.
    std::string window(std::chrono::milliseconds timeout = std::chrono::seconds(20));
    // Sends one key (an xdotool key name) to the window.
    void key(const std::string& window, const std::string& name) const;

    // Processor time used so far, in seconds, all threads.
    double cpuSeconds() const;
    double cpuSecondsOver(std::chrono::milliseconds interval) const;
    // How much processor time all its threads asked for during the
    // interval, as a share of it: time run plus time waited to run. It does
    // not depend on how busy the machine is: about 0 while the program waits
    // for events, 1 or more while it draws frames back to back.
    double demandOver(std::chrono::milliseconds interval) const;

    // Exit status, minus the signal number when a signal ended it, or
    // stillRunning after the timeout.
    int waitForExit(std::chrono::milliseconds timeout = std::chrono::seconds(10));

    std::string standardOutput() const;

private:
    std::string output;
    std::string display;
    pid_t pid = -1;
    bool exited = false;
    int status = stillRunning;
};
