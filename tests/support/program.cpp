#include "support/program.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace std::chrono_literals;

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
    if (pipe(fds) != 0) return;
    pid = fork();
    if (pid == 0) {
        close(fds[0]);
        int devNull = open("/dev/null", O_WRONLY);
        dup2(devNull, 1);
        dup2(devNull, 2);
        std::string fd = std::to_string(fds[1]);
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

Program::Program(const std::string& path, const std::string& outputFile) : output(outputFile) {
    pid = fork();
    if (pid == 0) {
        if (!std::freopen(output.c_str(), "w", stdout)) _exit(111);
        execl(path.c_str(), path.c_str(), static_cast<char*>(nullptr));
        _exit(112);
    }
}

Program::~Program() {
    if (running()) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
}

// A search can fail when another test's window goes away under it, so it is
// repeated.
std::string Program::window() const {
    for (int i = 0; i < 200; ++i) {
        std::string id = commandOutput("xdotool search --onlyvisible --name '^Zevoruro 2$' 2>/dev/null");
        if (!id.empty()) return id.substr(0, id.find('\n'));
        std::this_thread::sleep_for(100ms);
    }
    return "";
}

double Program::cpuSeconds() const {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string all((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    std::istringstream fields(all.substr(all.rfind(')') + 2));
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

int Program::waitForExit() {
    for (int i = 0; i < 200; ++i) {
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) {
            exited = true;
            return WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
        }
        std::this_thread::sleep_for(50ms);
    }
    return -1000;
}

std::string Program::standardOutput() const {
    std::ifstream in(output);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void key(const std::string& window, const std::string& name) {
    // After a quit key the window is gone and xdotool complains; that is fine.
    commandOutput("xdotool key --window " + window + " " + name + " 2>/dev/null");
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
