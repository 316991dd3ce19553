// The real program under the X display: its window, the show keys, the camera
// print and both quit keys, driven with xdotool as a user would.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include <GL/gl.h>

#include "engine/frame.h"
#include "support/glwindow.h"
#include "support/modelframe.h"
#include "support/program.h"

namespace {

using namespace std::chrono_literals;

void runShowKeysAndQuitWithQ() {
    Program program(ZEVORURO2_PROGRAM, "e2e_stdout.txt");
    std::string window = program.window();
    ASSERT_FALSE(window.empty()) << "no window titled \"Zevoruro 2\"";
    EXPECT_EQ(commandOutput("xdotool getwindowname " + window), "Zevoruro 2\n");
    std::string info = commandOutput("xwininfo -id " + window);
    EXPECT_NE(info.find("Width: 720\n"), std::string::npos) << info;
    EXPECT_NE(info.find("Height: 576\n"), std::string::npos) << info;

    // Ready: no idle step, so the program waits for events once start-up
    // (building the scene, its first frames) is over, which on a busy
    // machine can take a few seconds.
    std::this_thread::sleep_for(500ms);
    double readyCpu = program.cpuSecondsOver1s();
    for (int i = 0; i < 5 && readyCpu >= 0.15; ++i) readyCpu = program.cpuSecondsOver1s();
    EXPECT_LT(readyCpu, 0.15);
    key(window, "c");
    key(window, "t");
    key(window, "g");

    // Playing: frames back to back from the idle step.
    key(window, "a");
    std::this_thread::sleep_for(1500ms);
    // On a machine busy with other work the program gets less of a processor
    // than it asks for; a few more seconds show it drawing.
    double playingCpu = program.cpuSecondsOver1s();
    for (int i = 0; i < 5 && playingCpu <= 0.25; ++i) playingCpu = program.cpuSecondsOver1s();
    EXPECT_GT(playingCpu, 0.25);
    // The heads-up line's frame count and time move on.
    screenshot(window, "e2e_playing.png");
    std::this_thread::sleep_for(300ms);
    screenshot(window, "e2e_playing2.png");
    EXPECT_GT(differingPixels("e2e_playing.png", "e2e_playing2.png"), 0);

    // Paused: the idle step is gone again and the picture stands still.
    key(window, "p");
    std::this_thread::sleep_for(500ms);
    EXPECT_LT(program.cpuSecondsOver1s(), 0.15);
    screenshot(window, "e2e_paused.png");
    std::this_thread::sleep_for(300ms);
    screenshot(window, "e2e_paused2.png");
    EXPECT_EQ(differingPixels("e2e_paused.png", "e2e_paused2.png"), 0);

    key(window, "q");
    EXPECT_EQ(program.waitForExit(), 0);
    std::regex cameraLines(
        "camera position\\(-?\\d+\\.\\d\\d, -?\\d+\\.\\d\\d, -?\\d+\\.\\d\\d\\);\n"
        "camera target\\(-?\\d+\\.\\d\\d, -?\\d+\\.\\d\\d, -?\\d+\\.\\d\\d\\);\n\n");
    std::string out = program.standardOutput();
    EXPECT_TRUE(std::regex_search(out, cameraLines)) << out;
}

// The text pixels (near white) of the bottom 40 rows, where the heads-up
// line and the swap rate stand, as a black and white image.
std::string screenTextStrip(const std::string& png) {
    std::string strip = png.substr(0, png.size() - 4) + "_text.png";
    commandOutput("convert " + png + " -crop 720x40+0+536 +repage -colorspace gray -threshold 90% " + strip);
    return strip;
}

// The distinct grey levels of the picture above the screen text ("8" for
// one level 8).
std::string levelsAboveText(const std::string& png) {
    return commandOutput("convert " + png +
               " -crop 720x530+0+0 +repage -colorspace gray -unique-colors -depth 8 txt:- | tail -n +2 |"
               " sed 's/.*gray(\\([0-9]*\\)).*/\\1/' | tr '\\n' ' '");
}

int linesIn(const std::string& path) {
    std::ifstream in(path);
    int lines = 0;
    for (std::string line; std::getline(in, line);) ++lines;
    return lines;
}

// Before the start only the opaque fade plane is drawn (the sky box behind
// it counts its six polygons too) and the clock stands; after the start the
// heads-up line moves on. Untouched, the ready window shows the frames GLUT
// asks for and no more: every swap is counted by a preloaded library.
void runReadyFrameAndHeadsUpLine() {
    const std::string swapLog = "e2e_ready_swaps.txt";
    std::remove(swapLog.c_str());
    const char* preloaded = std::getenv("LD_PRELOAD");
    const std::string preload = std::string(preloaded && *preloaded ? std::string(preloaded) + " " : "") + SWAPCOUNT_LIBRARY;
    Program program(ZEVORURO2_PROGRAM, "e2e_ready_stdout.txt", "", "",
                    {"LD_PRELOAD=" + preload, "ZEV_SWAP_LOG=" + swapLog});
    std::string window = program.window();
    ASSERT_FALSE(window.empty());
    std::this_thread::sleep_for(500ms);
    for (int i = 0; i < 5 && program.cpuSecondsOver1s() >= 0.15; ++i) {
    }
    const int readySwaps = linesIn(swapLog);
    std::this_thread::sleep_for(1500ms);
    EXPECT_EQ(linesIn(swapLog), readySwaps) << "frames drawn in the ready state with no input";
    EXPECT_EQ(readySwaps, 1);
    key(window, "t");
    std::this_thread::sleep_for(500ms);
    screenshot(window, "e2e_ready.png");
    key(window, "a");
    std::this_thread::sleep_for(1500ms);
    screenshot(window, "e2e_started.png");
    key(window, "q");
    EXPECT_EQ(program.waitForExit(), 0);

    // The same two lines drawn on black, once the program's window is gone,
    // by a child that leaves the display before it goes away.
    std::remove("e2e_ready_reference.png");
    pid_t child = fork();
    if (child == 0) {
        ensureGlWindow();
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        drawScreenText("Frame: 0, Polygons: 8, Time: 0.0", 10, 20);
        drawSwapRate();
        bool saved = saveBackBufferPng("e2e_ready_reference.png");
        glFinish();
        _exit(saved ? 0 : 1);
    }
    int status = -1;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "no reference picture";

    std::string reference = screenTextStrip("e2e_ready_reference.png");
    EXPECT_EQ(differingPixels(screenTextStrip("e2e_ready.png"), reference), 0);
    EXPECT_GT(differingPixels(screenTextStrip("e2e_started.png"), reference), 0);
    std::string levels = levelsAboveText("e2e_ready.png");
    ASSERT_EQ(levels.find(' '), levels.size() - 1) << "more than one level: " << levels;
    EXPECT_LT(std::stoi(levels), 16) << levels;
}

// One test, so the two runs never overlap: both windows have the same title.
TEST(EndToEnd, WindowShowKeysCameraPrintBothQuitKeysAndTheReadyFrame) {
    PrivateDisplay display;
    ASSERT_FALSE(display.name.empty()) << "no virtual X server";
    setenv("DISPLAY", display.name.c_str(), 1);  // for the program and the X tools
    {
        SCOPED_TRACE("quit with q");
        runShowKeysAndQuitWithQ();
    }
    {
        SCOPED_TRACE("quit with Escape");
        Program program(ZEVORURO2_PROGRAM, "e2e_escape_stdout.txt");
        std::string window = program.window();
        ASSERT_FALSE(window.empty());
        key(window, "a");
        std::this_thread::sleep_for(300ms);
        key(window, "Escape");
        EXPECT_EQ(program.waitForExit(), 0);
    }
    // Last: it opens a window of the test's own on the display.
    SCOPED_TRACE("ready frame and heads-up line");
    runReadyFrameAndHeadsUpLine();
}

}  // namespace
