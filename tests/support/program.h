// The real program under a virtual X server of the test's own, driven with
// xdotool as a user would, and its window read back with ImageMagick.
#pragma once

#include <string>
#include <sys/types.h>

// Standard output of a shell command.
std::string commandOutput(const std::string& command);

// A virtual X server of the test's own: on a shared display other tests'
// windows would overlap the program's window and spoil its screenshots.
class PrivateDisplay {
public:
    PrivateDisplay();
    ~PrivateDisplay();
    std::string name;  // empty if the server did not start

private:
    pid_t pid = -1;
};

// One run of the program with its standard output in a file.
class Program {
public:
    Program(const std::string& path, const std::string& outputFile);
    ~Program();

    bool running() const { return pid > 0 && !exited; }
    // The window's id once it is mapped, or "" after 20 s.
    std::string window() const;
    // Processor time used so far, in seconds.
    double cpuSeconds() const;
    // Processor time used during the next second.
    double cpuSecondsOver1s() const;
    // Exit status, or -1000 if the program is still running after 10 s.
    int waitForExit();
    std::string standardOutput() const;

private:
    std::string output;
    pid_t pid = -1;
    bool exited = false;
};

void key(const std::string& window, const std::string& name);
void screenshot(const std::string& window, const std::string& file);
// Pixels that differ between two image files; -1 when they cannot be compared.
long differingPixels(const std::string& a, const std::string& b);
