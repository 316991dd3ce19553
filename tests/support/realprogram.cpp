/*
 * Starts the program under test as a child process, with its standard output sent to a file and
 * DISPLAY set for that child alone, and watches it through /proc. privateDisplay launches Xvfb,
 * which picks a free display number and writes it down a pipe; a programRun given that name
 * searches for its window and sends it keys with xdotool, and measures how much processor time it
 * asks for. running() reaps the child without blocking and keeps its status, and every wait and
 * the destructor go through it, so they all see the same result.
 */
#include "support/realprogram.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <thread>
#include <vector>

// The process's environment, copied in full into the child's, apart from a replaced DISPLAY.
extern char** environ;

using namespace std::chrono_literals;

namespace {

// The program's environment: the test's own with the display set. Built
// before fork, since a child of a threaded process may not allocate.
std::vector<std::string> environmentWith(const std::string& display) {
    std::vector<std::string> env;
    // DISPLAY is dropped only when a display is named, so an empty one passes the test's own
    // through; with ":3" given and DISPLAY=:0 inherited, the result holds one entry, DISPLAY=:3,
    // at the end.
    for (char** e = environ; *e; ++e)
        if (display.empty() || std::string(*e).rfind("DISPLAY=", 0) != 0) env.push_back(*e);
    if (!display.empty()) env.push_back("DISPLAY=" + display);
    return env;
}

// The null-ended array execve takes; its pointers go into the strings' own buffers, so those
// strings must stay alive and unchanged until the exec.
std::vector<char*> pointersTo(std::vector<std::string>& strings) {
    std::vector<char*> p;
    for (std::string& s : strings) p.push_back(s.data());
    p.push_back(nullptr);
    return p;
}

}  // namespace

// Only standard output is read; callers redirect standard error themselves. If popen fails the
// result is empty, the same as a command that printed nothing.
std::string commandOutput(const std::string& command) {
    std::string out;
    if (FILE* p = popen(command.c_str(), "r")) {
        char buf[512];
        size_t n;
        while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
        pclose(p);
    }
    return out;
}

privateDisplay::privateDisplay() {
    int fds[2];
    // If the pipe cannot be made, pid stays -1 and name stays empty, so the destructor does
    // nothing.
    if (pipe2(fds, O_CLOEXEC) != 0) return;
    std::string fd = std::to_string(fds[1]);
    pid = fork();
    if (pid == 0) {
        int devNull = open("/dev/null", O_WRONLY);
        dup2(devNull, 1);
        dup2(devNull, 2);
        // Only the write end loses close-on-exec, so Xvfb inherits it under the number passed in
        // -displayfd.
        fcntl(fds[1], F_SETFD, 0);  // the server writes its number here
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1024x768x24", "-noreset", "-nolisten",
               "tcp", static_cast<char*>(nullptr));
        _exit(113);
    }
    // The parent's copy of the write end is closed so that a server that dies without writing
    // gives end of file below instead of a read that blocks for ever.
    close(fds[1]);
    char c;
    std::string number;
    while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    if (!number.empty()) name = ":" + number;
}

privateDisplay::~privateDisplay() {
    // fork returns -1 on failure, so only a started server is stopped; waitpid reaps it so the
    // display is free once the object is gone.
    if (pid > 0) {
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
    }
}

programRun::programRun(const std::string& program, const std::string& outputFile, const std::string& display_,
                       const std::string& workingFolder)
    : output(outputFile), display(display_) {
    std::vector<std::string> env = environmentWith(display);
    std::vector<char*> envp = pointersTo(env);
    // A copy, since argv needs non-const char pointers.
    std::string path = program;
    pid = fork();
    if (pid == 0) {
        // The exit codes 110, 111 and 112 tell apart a bad working folder, an output file that
        // cannot be opened and a failed exec; waitForExit returns them as the status.
        if (!workingFolder.empty() && chdir(workingFolder.c_str()) != 0) _exit(110);
        // Opened after chdir, so a relative output path is taken from the working folder.
        int out = open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (out < 0 || dup2(out, 1) < 0) _exit(111);
        char* argv[] = {path.data(), nullptr};
        execve(path.c_str(), argv, envp.data());
        _exit(112);
    }
}

programRun::~programRun() {
    if (running()) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
}

bool programRun::running() {
    // Once reaped, the child cannot be waited for again, so its status is kept here: an exit code,
    // or minus the signal, for example -9 after SIGKILL.
    if (pid <= 0) return false;
    if (!exited) {
        int s = 0;
        if (waitpid(pid, &s, WNOHANG) == pid) {
            exited = true;
            status = WIFEXITED(s) ? WEXITSTATUS(s) : -WTERMSIG(s);
        }
    }
    return !exited;
}

// A search can fail when another window goes away under it, so it is
// repeated.
std::string programRun::window(std::chrono::milliseconds timeout) {
    std::string prefix = display.empty() ? "" : "DISPLAY=" + display + " ";
    // Stops early once the program has ended; with several matching windows, the first id printed
    // is returned.
    for (auto end = std::chrono::steady_clock::now() + timeout; std::chrono::steady_clock::now() < end && running();) {
        std::string id = commandOutput(prefix + "xdotool search --onlyvisible --name '^Zevoruro 2$' 2>/dev/null");
        if (!id.empty()) return id.substr(0, id.find('\n'));
        std::this_thread::sleep_for(100ms);
    }
    return "";
}

void programRun::key(const std::string& window, const std::string& name) const {
    std::string prefix = display.empty() ? "" : "DISPLAY=" + display + " ";
    // After a quit key the window is gone and xdotool complains; that is fine.
    commandOutput(prefix + "xdotool key --window " + window + " " + name + " 2>/dev/null");
}

// Fields come after the last ')', since the command name may itself hold spaces or parentheses;
// skipping ") " makes the first field the state, field 3. Fields 14 and 15 are clock ticks, so 250
// plus 50 ticks at 100 a second give 3.0 s. An unreadable file gives 0.
double programRun::cpuSeconds() const {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string all((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    size_t close = all.rfind(')');
    if (close == std::string::npos) return 0;
    std::istringstream fields(all.substr(close + 2));
    std::string f;
    long ticks = 0;
    for (int i = 3; i <= 15 && fields >> f; ++i)
        if (i == 14 || i == 15) ticks += std::stol(f);
    return double(ticks) / double(sysconf(_SC_CLK_TCK));
}

// Blocks the caller for the whole interval.
double programRun::cpuSecondsOver(std::chrono::milliseconds interval) const {
    double before = cpuSeconds();
    std::this_thread::sleep_for(interval);
    return cpuSeconds() - before;
}

// Seconds run and waited to run, summed over every thread; -1 where the
// kernel keeps no such figures.
static double scheduledSeconds(pid_t pid) {
    double total = 0;
    bool any = false;
    std::error_code ignored;
    // The error code turns a missing task folder into an empty loop, and so into -1, instead of an
    // exception.
    for (const auto& task : std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/task", ignored)) {
        std::ifstream stat(task.path() / "schedstat");
        double run = 0, wait = 0;
        // Each schedstat begins with nanoseconds on a processor, then nanoseconds spent waiting to
        // run.
        if (stat >> run >> wait) {
            total += (run + wait) / 1e9;
            any = true;
        }
    }
    return any ? total : -1;
}

double programRun::demandOver(std::chrono::milliseconds interval) const {
    double before = scheduledSeconds(pid);
    double cpuBefore = cpuSeconds();
    std::this_thread::sleep_for(interval);
    double after = scheduledSeconds(pid);
    // Without the figures, the time it ran is the best there is.
    double asked = before >= 0 && after >= 0 ? after - before : cpuSeconds() - cpuBefore;
    // For example, 0.4 s asked over 500 ms gives 0.8.
    return asked / std::chrono::duration<double>(interval).count();
}

int programRun::waitForExit(std::chrono::milliseconds timeout) {
    // The exit is checked before the deadline, so a timeout of 0 still returns the status of a run
    // that has already ended.
    for (auto end = std::chrono::steady_clock::now() + timeout; running();) {
        if (std::chrono::steady_clock::now() >= end) return stillRunning;
        std::this_thread::sleep_for(50ms);
    }
    return status;
}

std::string programRun::standardOutput() const {
    // While the program runs, this gives whatever it has written to the file so far.
    std::ifstream in(output);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}
