// The real program under the X display: its window, the show keys, the camera
// print and both quit keys, driven with xdotool as a user would.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <chrono>
#include <cstdio>
#include <cstdlib>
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
#include "support/showlog.h"

namespace {

using namespace std::chrono_literals;

bool isSwap(const showEvent& e) { return e.what == "swap"; }

void runShowKeysAndQuitWithQ() {
    showLog log("e2e_show.log");
    Program program(ZEVORURO2_PROGRAM, "e2e_stdout.txt", "", "", log.environment());
    std::string window = program.window();
    ASSERT_FALSE(window.empty()) << "no window titled \"Zevoruro 2\"";
    EXPECT_EQ(commandOutput("xdotool getwindowname " + window), "Zevoruro 2\n");
    std::string info = commandOutput("xwininfo -id " + window);
    EXPECT_NE(info.find("Width: 720\n"), std::string::npos) << info;
    EXPECT_NE(info.find("Height: 576\n"), std::string::npos) << info;

    // Ready: no idle step, so the program waits for events once start-up
    // (building the scene, its first frames) is over.
    EXPECT_TRUE(program.waitUntilIdle());
    for (const showEvent& e : log.events()) EXPECT_NE(e.detail, "on") << "an idle step before the start";
    key(window, "c");
    key(window, "t");
    key(window, "g");

    // Playing: frames back to back from the idle step, each at a later show
    // time; the heads-up line's frame count and time move on.
    const size_t started = log.events().size();
    key(window, "a");
    ASSERT_GE(log.waitFor(started, [](const showEvent& e) { return isSwap(e) && e.time >= 0.5f; }, program), 0)
        << "the show did not get to 0.5 s";
    const std::vector<float> frames = log.frames(started);
    EXPECT_TRUE(std::is_sorted(frames.begin(), frames.end()));
    EXPECT_LT(frames.front(), frames.back());
    screenshot(window, "e2e_playing.png");
    const size_t shot = log.events().size();
    const float shotTime = log.frames(started).back();
    ASSERT_GE(log.waitFor(shot, [=](const showEvent& e) { return isSwap(e) && e.time >= shotTime + 0.2f; }, program),
              0);
    screenshot(window, "e2e_playing2.png");
    EXPECT_GT(differingPixels("e2e_playing.png", "e2e_playing2.png"), 0);

    // Paused: the idle step is gone again and the picture stands still. The
    // tests' hold pauses it on a frame at the very show time asked for.
    // A time well ahead of the show, in whole tenths (the program counts
    // milliseconds).
    const float holdAt = std::ceil((log.frames(started).back() + 2) * 10) / 10;
    EXPECT_EQ(pauseAt(log, program, holdAt), holdAt) << "no pause at " << holdAt << " s";
    EXPECT_EQ(log.frames().back(), holdAt) << "the frame on screen";
    const size_t paused = log.frames().size();
    screenshot(window, "e2e_paused.png");
    std::this_thread::sleep_for(1s);
    screenshot(window, "e2e_paused2.png");
    EXPECT_EQ(log.frames().size(), paused) << "frames drawn while paused";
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

// Before the start only the opaque fade plane is drawn (the sky box behind
// it counts its six polygons too) and the clock stands; after the start the
// heads-up line moves on. Untouched, the ready window shows the frames GLUT
// asks for and no more: the program's log counts every swap.
void runReadyFrameAndHeadsUpLine() {
    showLog log("e2e_ready_show.log");
    Program program(ZEVORURO2_PROGRAM, "e2e_ready_stdout.txt", "", "", log.environment());
    std::string window = program.window();
    ASSERT_FALSE(window.empty());
    EXPECT_TRUE(program.waitUntilIdle());
    const size_t readySwaps = log.frames().size();
    std::this_thread::sleep_for(1500ms);
    EXPECT_EQ(log.frames().size(), readySwaps) << "frames drawn in the ready state with no input";
    EXPECT_EQ(readySwaps, 1u);
    key(window, "t");
    std::this_thread::sleep_for(500ms);
    screenshot(window, "e2e_ready.png");
    const size_t started = log.events().size();
    key(window, "a");
    EXPECT_GE(log.waitFor(started, [](const showEvent& e) { return isSwap(e) && e.time >= 0.5f; }, program), 0);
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
