#include "support/program.h"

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
    for (auto end = std::chrono::steady_clock::now() + timeout; std::chrono::steady_clock::now() < end && running();) {
        std::string id =
            commandOutput(onDisplay(displayName) + "xdotool search --onlyvisible --name '^Zevoruro 2$' 2>/dev/null");
        if (!id.empty()) return id.substr(0, id.find('\n'));
        std::this_thread::sleep_for(100ms);
    }
    return "";
}

double Program::cpuSeconds() const {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string all((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    size_t close = all.rfind(')');
    if (close == std::string::npos) return 0;  // gone
    std::istringstream fields(all.substr(close + 2));
    std::string f;
    long ticks = 0;
    for (int i = 3; i <= 15 && fields >> f; ++i)
        if (i == 14 || i == 15) ticks += std::stol(f);
    return double(ticks) / double(sysconf(_SC_CLK_TCK));
}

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
    for (auto end = std::chrono::steady_clock::now() + limit; running() && std::chrono::steady_clock::now() < end;)
        if (demandOver(500ms) < 0.1) return running();
    return false;
}

int Program::waitForExit(std::chrono::milliseconds timeout) {
    for (auto end = std::chrono::steady_clock::now() + timeout; running();) {
        if (std::chrono::steady_clock::now() >= end) return stillRunning;
        std::this_thread::sleep_for(50ms);
    }
    return status;
}

std::string Program::standardOutput() const {
    std::ifstream in(output);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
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
