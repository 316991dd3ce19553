// The real program under the X display: its window, the show keys, the camera
// print and both quit keys, driven with xdotool as a user would.
#include "support/program.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <regex>
#include <string>
#include <thread>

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

// One test, so the two runs never overlap: both windows have the same title.
TEST(EndToEnd, WindowShowKeysCameraPrintAndBothQuitKeys) {
    PrivateDisplay display;
    ASSERT_FALSE(display.name.empty()) << "no virtual X server";
    setenv("DISPLAY", display.name.c_str(), 1);  // for the program and the X tools
    {
        SCOPED_TRACE("quit with q");
        runShowKeysAndQuitWithQ();
    }
    SCOPED_TRACE("quit with Escape");
    Program program(ZEVORURO2_PROGRAM, "e2e_escape_stdout.txt");
    std::string window = program.window();
    ASSERT_FALSE(window.empty());
    key(window, "a");
    std::this_thread::sleep_for(300ms);
    key(window, "Escape");
    EXPECT_EQ(program.waitForExit(), 0);
}

}  // namespace
