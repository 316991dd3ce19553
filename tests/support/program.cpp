#include "support/program.h"

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

using namespace std::chrono_literals;

namespace {

// The program's environment: the test's own with the display and the extra
// "NAME=value" entries set. Built before fork, since the child of a threaded
// process may not allocate.
std::vector<std::string> environmentWith(const std::string& display, std::vector<std::string> extra) {
    if (!display.empty()) extra.push_back("DISPLAY=" + display);
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        bool replaced = false;
        for (const std::string& x : extra) replaced |= entry.compare(0, x.find('=') + 1, x, 0, x.find('=') + 1) == 0;
        if (!replaced) env.push_back(entry);
    }
    env.insert(env.end(), extra.begin(), extra.end());
    return env;
}

std::vector<char*> pointersTo(std::vector<std::string>& strings) {
    std::vector<char*> p;
    for (std::string& s : strings) p.push_back(s.data());
    p.push_back(nullptr);
    return p;
}

std::string onDisplay(const std::string& display) { return display.empty() ? "" : "DISPLAY=" + display + " "; }

// Seconds run and waited to run, summed over every thread; -1 where the
// kernel keeps no such figures.
double scheduledSeconds(pid_t pid) {
    double total = 0;
    bool any = false;
    std::error_code ignored;
    for (const auto& task : std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/task", ignored)) {
        std::ifstream stat(task.path() / "schedstat");
        double run = 0, wait = 0;
        if (stat >> run >> wait) {
            total += (run + wait) / 1e9;
            any = true;
        }
    }
    return any ? total : -1;
}

// A file's first line, read through the stream, which turns the error of
// reading a process that has just gone into an empty line, not an exception.
std::string firstLine(const std::string& file) {
    std::ifstream in(file);
    std::string line;
    std::getline(in, line);
    return line;
}

// The fields of /proc/<pid>/stat after the command's name, from the state
// on; empty once the process is gone.
std::vector<std::string> statFields(const std::string& file) {
    const std::string all = firstLine(file);
    const size_t close = all.rfind(')');
    std::vector<std::string> fields;
    if (close == std::string::npos) return fields;
    std::istringstream in(all.substr(close + 1));
    for (std::string f; in >> f;) fields.push_back(f);
    return fields;
}

std::vector<std::string> statFields(pid_t pid) { return statFields("/proc/" + std::to_string(pid) + "/stat"); }

// Seconds run, from a stat file's counts (utime and stime, fields 14 and 15).
double ranSeconds(const std::vector<std::string>& f) {
    return f.size() > 12 ? double(std::stol(f[11]) + std::stol(f[12])) / double(sysconf(_SC_CLK_TCK)) : 0;
}

// Seconds run, all threads, from the process's own counts.
double ranSeconds(pid_t pid) { return ranSeconds(statFields(pid)); }

// The processes started by pid.
std::vector<pid_t> childrenOf(pid_t pid) {
    std::vector<pid_t> children;
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator("/proc", ignored)) {
        const std::string name = entry.path().filename().string();
        if (name.empty() || name.find_first_not_of("0123456789") != std::string::npos) continue;
        const pid_t child = pid_t(std::stol(name));
        const std::vector<std::string> f = statFields(child);
        if (f.size() > 1 && f[1] == std::to_string(pid)) children.push_back(child);
    }
    return children;
}

// Seconds run and waited to run by the process and the processes it
// started: the leak checker's tracer, which does its work at exit, is one.
double demandedSeconds(pid_t pid) {
    const auto of = [](pid_t p) {
        const double s = scheduledSeconds(p);
        return s >= 0 ? s : ranSeconds(p);
    };
    double total = of(pid);
    for (pid_t child : childrenOf(pid)) total += of(child);
    return total;
}

// Each thread of the process and of those it started: its name, state,
// seconds run and what it waits in, for a report of a wait in vain.
std::string threadsOf(pid_t pid) {
    std::string all;
    std::vector<pid_t> processes = childrenOf(pid);
    processes.insert(processes.begin(), pid);
    for (pid_t p : processes) {
        const std::string proc = "/proc/" + std::to_string(p);
        std::error_code ignored;
        for (const auto& task : std::filesystem::directory_iterator(proc + "/task", ignored)) {
            const std::string t = task.path().string();
            const std::vector<std::string> f = statFields(t + "/stat");
            char text[256];
            std::snprintf(text, sizeof text, "  %d/%s %s %s %.2f s %s\n", int(p), task.path().filename().c_str(),
                          firstLine(t + "/comm").c_str(), f.empty() ? "?" : f[0].c_str(), ranSeconds(f),
                          firstLine(t + "/wchan").c_str());
            all += text;
        }
    }
    return all;
}

}  // namespace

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

PrivateDisplay::PrivateDisplay() {
    int fds[2];
    // Close-on-exec, so that no program started meanwhile by another thread
    // keeps the pipe open.
    if (pipe2(fds, O_CLOEXEC) != 0) return;
    std::string fd = std::to_string(fds[1]);
    pid = fork();
    if (pid == 0) {
        int devNull = open("/dev/null", O_WRONLY);
        dup2(devNull, 1);
        dup2(devNull, 2);
        fcntl(fds[1], F_SETFD, 0);  // the server writes its number here
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1024x768x24", "-noreset", "-nolisten", "tcp",
               static_cast<char*>(nullptr));
        _exit(113);
    }
    close(fds[1]);
    char c;
    std::string number;
    while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    if (!number.empty()) name = ":" + number;
}

PrivateDisplay::~PrivateDisplay() {
    if (pid > 0) {
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
    }
}

Program::Program(const std::string& path, const std::string& outputFile, const std::string& display,
                 const std::string& workingFolder, const std::vector<std::string>& environment)
    : output(outputFile), displayName(display) {
    std::vector<std::string> env = environmentWith(display, environment);
    std::vector<char*> envp = pointersTo(env);
    std::string program = path;
    char* argv[] = {program.data(), nullptr};
    pid = fork();
    if (pid == 0) {
        if (!workingFolder.empty() && chdir(workingFolder.c_str()) != 0) _exit(110);
        int out = open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (out < 0 || dup2(out, 1) < 0) _exit(111);
        execve(program.c_str(), argv, envp.data());
        _exit(112);
    }
}

Program::~Program() {
    if (running()) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
}

bool Program::running() {
    if (pid <= 0) return false;
    int s = 0;
    if (!exited && waitpid(pid, &s, WNOHANG) == pid) {
        exited = true;
        status = WIFEXITED(s) ? WEXITSTATUS(s) : -WTERMSIG(s);
    }
    return !exited;
}

// A search can fail when another test's window goes away under it, so it is
// repeated.
std::string Program::window(std::chrono::milliseconds timeout) {
    const auto start = std::chrono::steady_clock::now();
    for (auto end = start + timeout; std::chrono::steady_clock::now() < end && running();) {
        std::string id =
            commandOutput(onDisplay(displayName) + "xdotool search --onlyvisible --name '^Zevoruro 2$' 2>/dev/null");
        if (!id.empty()) {
            reportWait("the window", start);
            return id.substr(0, id.find('\n'));
        }
        std::this_thread::sleep_for(100ms);
    }
    reportWait("the window, in vain", start);
    return "";
}

double Program::cpuSeconds() const { return ranSeconds(pid); }

double Program::cpuSecondsOver1s() const {
    double before = cpuSeconds();
    std::this_thread::sleep_for(1s);
    return cpuSeconds() - before;
}

double Program::demandOver(std::chrono::milliseconds interval) const {
    double before = scheduledSeconds(pid);
    double cpuBefore = cpuSeconds();
    std::this_thread::sleep_for(interval);
    double after = scheduledSeconds(pid);
    // Without the figures, the time it ran is the best there is.
    double asked = before >= 0 && after >= 0 ? after - before : cpuSeconds() - cpuBefore;
    return asked / std::chrono::duration<double>(interval).count();
}

bool Program::waitUntilIdle(std::chrono::seconds limit) {
    const auto start = std::chrono::steady_clock::now();
    for (auto end = start + limit; running() && std::chrono::steady_clock::now() < end;)
        if (demandOver(500ms) < 0.1) {
            reportWait("the end of start-up", start);
            return running();
        }
    reportWait("the end of start-up, in vain", start);
    return false;
}

int Program::waitForExit(std::chrono::milliseconds stalled, std::chrono::milliseconds bound) {
    const auto start = std::chrono::steady_clock::now();
    auto progressed = start;
    double demanded = demandedSeconds(pid);
    for (int tick = 0; running(); ++tick) {
        const auto now = std::chrono::steady_clock::now();
        if (now - progressed >= stalled || now - start >= bound) {
            reportWait("the exit, in vain", start);
            std::printf("its threads:\n%s", threadsOf(pid).c_str());
            return stillRunning;
        }
        std::this_thread::sleep_for(50ms);
        if (tick % 10 != 9) continue;  // the demand every half second
        const double d = demandedSeconds(pid);
        if (d > demanded + 0.001) progressed = std::chrono::steady_clock::now();
        demanded = std::max(d, demanded);
    }
    reportWait("the exit", start);
    return status;
}

std::string Program::standardOutput() const {
    std::ifstream in(output);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void reportWait(const std::string& what, std::chrono::steady_clock::time_point since) {
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
    if (s >= 1) std::printf("waited %.1f s for %s\n", s, what.c_str());
}

void key(const std::string& window, const std::string& name, const std::string& display) {
    // After a quit key the window is gone and xdotool complains; that is fine.
    commandOutput(onDisplay(display) + "xdotool key --window " + window + " " + name + " 2>/dev/null");
}

void screenshot(const std::string& window, const std::string& file) {
    commandOutput("timeout 20 /usr/bin/import -window " + window + " " + file);
}

long differingPixels(const std::string& a, const std::string& b) {
    std::string n = commandOutput("compare -metric AE " + a + " " + b + " null: 2>&1");
    try {
        return std::stol(n);
    } catch (...) {
        return -1;
    }
}
