/*
 * Tests the shell's key handlers, its idle step advanceShow and its reshape handler across the
 * four show states. The toolkit and show-script calls go through shellSeam; the fixture replaces
 * these with lambdas that count into the global calls record. clockMilliseconds is replaced by
 * fakeCounter, so a test moves time itself through advanceMs or fakeNow. TearDown puts back
 * defaultShellCalls and steadyMilliseconds. The table test builds one row per key and starting
 * state, presses the key once with stdout captured, and checks the new state, every seam call, the
 * counters, the flags, the camera and the printed text.
 */
#include <gtest/gtest.h>

#include <GL/freeglut.h>
#include <string>
#include <vector>

#include "engine/camera.h"
#include "engine/clock.h"
#include "engine/shell.h"
#include "engine/sound.h"
#include "support/glwindow.h"

namespace {

// What the shell asked of the toolkit and the show script.
struct Calls {
    std::vector<void (*)()> idle;  // every setIdle, in order
    int redisplays = 0;
    int fullScreens = 0;
    int resets = 0;
    int updates = 0;
    bool finishOnUpdate = false;  // the show script's end at 60 s
} calls;

// The fake clock's milliseconds. SetUp starts it at 1'000'000, so show times must come from
// differences rather than from the raw value.
std::int64_t fakeNow = 0;
std::int64_t fakeCounter() { return fakeNow; }

class ShellTest : public ::testing::Test {
protected:
    void SetUp() override {
        ensureGlWindow();  // the idle step draws, the reshape sets GL state
        // calls is global, so it is cleared before each test.
        calls = Calls();
        shellSeam.setIdle = [](void (*f)()) { calls.idle.push_back(f); };
        shellSeam.postRedisplay = [] { ++calls.redisplays; };
        shellSeam.fullScreen = [] { ++calls.fullScreens; };
        shellSeam.resetShow = [] { ++calls.resets; };
        shellSeam.updateShow = [] {
            ++calls.updates;
            if (calls.finishOnUpdate) showState = showFinished;
        };
        fakeNow = 1'000'000;
        clockMilliseconds = fakeCounter;
        resetGlobals();
    }
    void TearDown() override {
        resetGlobals();
        shellSeam = defaultShellCalls;
        clockMilliseconds = steadyMilliseconds;
    }
    // Puts the show state, counters, debug flags and camera back to their defaults. It runs before
    // each table row and in TearDown.
    static void resetGlobals() {
        showState = showReady;
        frameCount = 0;
        showTime = 0;
        lastMoviesTaskTime = 0;
        showHud = wireframe = showNormals = showObjectAxes = showGrid = showWorldAxes = false;
        camera = cameraClass();
    }
    static void advanceMs(int ms) { fakeNow += ms; }
};

// What a row expects of setIdle: no call, one call passing advanceShow, or one call passing
// nullptr.
enum Idle { untouched, installed, removed };

// One key press from state from, expected to lead to state to. Each bool says that one seam call
// happened, a counter was zeroed, or the camera was printed. flag is the single debug flag
// expected to flip, or nullptr. eye and target are the offsets expected on the camera's position
// and target.
struct Row {
    std::string what;
    int key;  // a character, or a special key with special set
    bool special;
    int from, to;
    Idle idle;
    bool redisplay, fullScreen, reset, zeroFrames, zeroTimes, prints;
    bool* flag;
    float eye[3], target[3];
};

// The defaults expect nothing to happen except the state change.
Row row(std::string what, int key, int from, int to) {
    return Row{what, key, false, from, to, untouched, false, false, false, false, false, false, nullptr, {}, {}};
}

// In every state, 'a' starts playing: it installs advanceShow, resets the show and zeroes the
// frame count and both times. 'm' finishes the show and zeroes frames, but keeps the times. 'f'
// asks for full screen, and 'c' or 'C' prints the camera. Lower-case moves shift the camera
// position by 1, upper-case by 0.1, and arrows shift the target by 0.5. Unlisted keys, including
// 0, 255 and F1, do nothing.
TEST_F(ShellTest, KeyAndStateTable) {
    const int states[] = {showReady, showPlaying, showPaused, showFinished};
    std::vector<Row> rows;
    for (int s : states) {
        Row a = row("a", 'a', s, showPlaying);
        a.idle = installed;
        a.reset = a.zeroFrames = a.zeroTimes = true;
        rows.push_back(a);
        Row m = row("m", 'm', s, showFinished);
        m.reset = m.zeroFrames = true;
        rows.push_back(m);
        Row f = row("f", 'f', s, s);
        f.fullScreen = true;
        rows.push_back(f);
        for (char c : {'c', 'C'}) {
            Row r = row(std::string(1, c), c, s, s);
            r.prints = true;
            rows.push_back(r);
        }
        struct { char key; bool* flag; } toggles[] = {{'t', &showHud}, {'w', &wireframe}, {'n', &showNormals},
                                                       {'x', &showObjectAxes}, {'g', &showGrid}, {'X', &showWorldAxes}};
        for (auto t : toggles) {
            Row r = row(std::string(1, t.key), t.key, s, s);
            r.flag = t.flag;
            // Toggles ask for a redisplay only when the show is not playing.
            r.redisplay = s != showPlaying;
            rows.push_back(r);
        }
        struct { char key; float d[3]; } moves[] = {
            {'r', {1, 0, 0}},  {'R', {0.1f, 0, 0}},  {'l', {-1, 0, 0}}, {'L', {-0.1f, 0, 0}},
            {'u', {0, 1, 0}},  {'U', {0, 0.1f, 0}},  {'d', {0, -1, 0}}, {'D', {0, -0.1f, 0}},
            {'o', {0, 0, 1}},  {'O', {0, 0, 0.1f}},  {'i', {0, 0, -1}}, {'I', {0, 0, -0.1f}}};
        for (auto mv : moves) {
            Row r = row(std::string(1, mv.key), mv.key, s, s);
            for (int k = 0; k < 3; ++k) r.eye[k] = mv.d[k];
            r.redisplay = s != showPlaying;
            rows.push_back(r);
        }
        struct { const char* name; int key; float d[3]; } arrows[] = {
            {"left", GLUT_KEY_LEFT, {-0.5f, 0, 0}}, {"up", GLUT_KEY_UP, {0, 0.5f, 0}},
            {"right", GLUT_KEY_RIGHT, {0.5f, 0, 0}}, {"down", GLUT_KEY_DOWN, {0, -0.5f, 0}}};
        for (auto ar : arrows) {
            Row r = row(ar.name, ar.key, s, s);
            r.special = true;
            for (int k = 0; k < 3; ++k) r.target[k] = ar.d[k];
            r.redisplay = s != showPlaying;
            rows.push_back(r);
        }
        for (int k : {int('b'), int('z'), int('P'), int(' '), 0, 255}) rows.push_back(row("unlisted " + std::to_string(k), k, s, s));
        Row f1 = row("F1", GLUT_KEY_F1, s, s);
        f1.special = true;
        rows.push_back(f1);
    }
    // 'p' only switches between playing and paused. A pause removes the idle function by passing
    // nullptr, and a resume installs advanceShow again.
    Row pause = row("p pauses", 'p', showPlaying, showPaused);
    pause.idle = removed;
    rows.push_back(pause);
    Row resume = row("p resumes", 'p', showPaused, showPlaying);
    resume.idle = installed;
    rows.push_back(resume);
    rows.push_back(row("p when ready", 'p', showReady, showReady));
    rows.push_back(row("p when finished", 'p', showFinished, showFinished));

    for (const Row& r : rows) {
        SCOPED_TRACE(r.what + " from state " + std::to_string(r.from));
        resetGlobals();
        calls = Calls();
        showState = r.from;
        // Nonzero starting values show apart which fields were zeroed and which were left alone.
        frameCount = 7;
        showTime = 12.5f;
        lastMoviesTaskTime = 12.4f;
        camera.setPosition(0, 4, 12);
        camera.setTarget(1, 2, 3);

        ::testing::internal::CaptureStdout();
        if (r.special)
            specialKeyPressed(r.key, 5, 5);
        else
            keyPressed(static_cast<unsigned char>(r.key), 5, 5);
        // Flushes so that text written with stdio is in the capture.
        std::fflush(stdout);
        std::string out = ::testing::internal::GetCapturedStdout();

        EXPECT_EQ(showState, r.to);
        switch (r.idle) {
        case untouched: EXPECT_TRUE(calls.idle.empty()); break;
        case installed: EXPECT_EQ(calls.idle, std::vector<void (*)()>{advanceShow}); break;
        case removed: EXPECT_EQ(calls.idle, std::vector<void (*)()>{nullptr}); break;
        }
        EXPECT_EQ(calls.redisplays, r.redisplay ? 1 : 0);
        EXPECT_EQ(calls.fullScreens, r.fullScreen ? 1 : 0);
        EXPECT_EQ(calls.resets, r.reset ? 1 : 0);
        // No key press calls the show script.
        EXPECT_EQ(calls.updates, 0);
        EXPECT_EQ(frameCount, r.zeroFrames ? 0 : 7);
        EXPECT_EQ(showTime, r.zeroTimes ? 0.0f : 12.5f);
        EXPECT_EQ(lastMoviesTaskTime, r.zeroTimes ? 0.0f : 12.4f);
        for (bool* f : {&showHud, &wireframe, &showNormals, &showObjectAxes, &showGrid, &showWorldAxes})
            EXPECT_EQ(*f, f == r.flag);
        EXPECT_FLOAT_EQ(camera.position.x, 0 + r.eye[0]);
        EXPECT_FLOAT_EQ(camera.position.y, 4 + r.eye[1]);
        EXPECT_FLOAT_EQ(camera.position.z, 12 + r.eye[2]);
        EXPECT_FLOAT_EQ(camera.target.x, 1 + r.target[0]);
        EXPECT_FLOAT_EQ(camera.target.y, 2 + r.target[1]);
        EXPECT_FLOAT_EQ(camera.target.z, 3 + r.target[2]);
        if (r.prints)
            EXPECT_EQ(out, "camera position(0.00, 4.00, 12.00);\ncamera target(1.00, 2.00, 3.00);\n\n");
        else
            EXPECT_EQ(out, "");
    }
}

TEST_F(ShellTest, ToggleTwiceRestores) {
    keyPressed('g', 0, 0);
    keyPressed('g', 0, 0);
    EXPECT_FALSE(showGrid);
    // Each press is made from ready, so each posts a redisplay, giving 2 in all.
    EXPECT_EQ(calls.redisplays, 2);
}

// No window here: the child re-runs only this test, and a forked copy of a
// live GL context and X connection would not end cleanly.
TEST(ShellQuit, QuitKeysEndWithStatusZero) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Both Escape (27) and 'q' end the process with status 0.
    EXPECT_EXIT(keyPressed(27, 0, 0), ::testing::ExitedWithCode(0), "");
    EXPECT_EXIT(keyPressed('q', 0, 0), ::testing::ExitedWithCode(0), "");
}

TEST_F(ShellTest, PausedWallTimeDoesNotCount) {
    // 2500 ms of play gives 2.5 s. The 7500 ms paused are not counted, and resuming adds 1000 ms
    // for 3.5 s. Pressing 'a' again restarts from zero, so 300 ms later the time is 0.3 s. An
    // update count of 1 shows the paused step called nothing.
    keyPressed('a', 0, 0);
    advanceMs(2500);
    advanceShow();
    EXPECT_FLOAT_EQ(showTime, 2.5f);
    keyPressed('p', 0, 0);
    advanceMs(7500);
    advanceShow();  // not installed while paused; if called, it does nothing
    EXPECT_FLOAT_EQ(showTime, 2.5f);
    EXPECT_EQ(calls.updates, 1);
    keyPressed('p', 0, 0);
    advanceMs(1000);
    advanceShow();
    EXPECT_FLOAT_EQ(showTime, 3.5f);
    // A restart counts from zero again.
    advanceMs(4000);
    keyPressed('a', 0, 0);
    advanceMs(300);
    advanceShow();
    EXPECT_FLOAT_EQ(showTime, 0.3f);
}

TEST_F(ShellTest, IdleStepServicesTheMediaStrictlyAfterFifthsOfASecond) {
    // lastMoviesTaskTime moves only when the show time is more than 0.2 s past it. At 200 ms the
    // gap is exactly 0.2, so nothing changes; at 201 ms it does. 401 ms again sits exactly 0.2
    // past 0.201, while 402 ms does not. Each playing step calls the show script once, 9 in all.
    keyPressed('a', 0, 0);
    struct Step {
        int atMs;
        float lastServiced;
    } steps[] = {{100, 0}, {200, 0}, {201, 0.201f}, {300, 0.201f}, {401, 0.201f}, {402, 0.402f},
                 {1000, 1.0f}, {1200, 1.0f}, {1201, 1.201f}};
    std::int64_t start = fakeNow;
    for (Step s : steps) {
        fakeNow = start + s.atMs;
        advanceShow();
        EXPECT_FLOAT_EQ(showTime, s.atMs / 1000.0f);
        EXPECT_FLOAT_EQ(lastMoviesTaskTime, s.lastServiced) << "at " << s.atMs << " ms";
    }
    EXPECT_EQ(calls.updates, 9);
    // After a complete run, a restart services again from 0.2 s on.
    fakeNow = start + 60'000;
    // Plays through to 60 s. After that, 'a' sets the last service time back to 0, so 150 ms
    // leaves it alone and 250 ms services.
    advanceShow();
    keyPressed('a', 0, 0);
    start = fakeNow;
    fakeNow = start + 150;
    advanceShow();
    EXPECT_FLOAT_EQ(lastMoviesTaskTime, 0);
    fakeNow = start + 250;
    advanceShow();
    EXPECT_FLOAT_EQ(lastMoviesTaskTime, 0.25f);
}

TEST_F(ShellTest, FinishedShowWindsDownOnTheNextIdleStep) {
    // In the step where the show script sets finished, the idle function stays installed. The next
    // step removes it without calling the script again. Both showTime and currentShowTime stay at
    // 60 s even though 500 ms more have passed.
    keyPressed('a', 0, 0);
    calls.idle.clear();
    advanceMs(60'000);
    calls.finishOnUpdate = true;
    advanceShow();  // the show script ends the show inside this step
    EXPECT_EQ(showState, showFinished);
    EXPECT_FLOAT_EQ(showTime, 60.0f);
    EXPECT_TRUE(calls.idle.empty());
    advanceMs(500);
    advanceShow();
    EXPECT_EQ(calls.idle, std::vector<void (*)()>{nullptr});
    EXPECT_EQ(calls.updates, 1);
    EXPECT_FLOAT_EQ(showTime, 60.0f);
    EXPECT_FLOAT_EQ(currentShowTime(), 60.0f);
}

TEST_F(ShellTest, StopWhilePlayingLeavesTheWindDownToTheIdleStep) {
    // 'm' while playing leaves the idle function installed. The next advanceShow removes it and
    // does not call the show script, so the update count stays at 1.
    keyPressed('a', 0, 0);
    advanceMs(5000);
    advanceShow();
    calls.idle.clear();
    keyPressed('m', 0, 0);
    EXPECT_TRUE(calls.idle.empty());
    EXPECT_FLOAT_EQ(showTime, 5.0f);
    advanceShow();
    EXPECT_EQ(calls.idle, std::vector<void (*)()>{nullptr});
    EXPECT_EQ(calls.updates, 1);
    EXPECT_EQ(showState, showFinished);
    // Ready and paused idle steps do nothing at all.
    for (int s : {showReady, showPaused}) {
        calls.idle.clear();
        showState = s;
        advanceShow();
        EXPECT_TRUE(calls.idle.empty());
        EXPECT_EQ(calls.updates, 1);
    }
}

// The sounds' own bookkeeping shows what the show keys and the idle step
// asked of them (a sound without a movie keeps its flags like any other).
TEST_F(ShellTest, ShowKeysAndTheEndOfTheShowDriveEverySound) {
    ::testing::internal::CaptureStdout();  // the missing file's message
    // A sound whose file is missing still keeps its flags, so it can stand in for any sound.
    sound cue("no-such-cue.mp3");
    ::testing::internal::GetCapturedStdout();
    // Listed in soundList, the sound is reached by the show keys and the idle step.
    soundList.push_back(&cue);

    keyPressed('a', 0, 0);
    cue.play();
    keyPressed('p', 0, 0);
    EXPECT_TRUE(cue.playing);
    EXPECT_TRUE(cue.paused);
    keyPressed('p', 0, 0);
    EXPECT_TRUE(cue.playing);
    EXPECT_FALSE(cue.paused);
    // Paused, then restarted: stopped, rewound and no longer paused.
    keyPressed('p', 0, 0);
    keyPressed('a', 0, 0);
    EXPECT_FALSE(cue.playing);
    EXPECT_FALSE(cue.paused);
    // Stopped while playing: the next idle step stops every sound.
    cue.play();
    // Sounds keep playing after 'm' until the idle step stops them.
    keyPressed('m', 0, 0);
    EXPECT_TRUE(cue.playing);
    advanceShow();
    EXPECT_FALSE(cue.playing);
}

TEST_F(ShellTest, ReshapeSetsViewAndStepsTheShowOnlyWhilePlaying) {
    // Before each call, the model-view matrix is translated and the projection matrix is left
    // current. After it, the viewport must match the new size, model-view must be current with its
    // translation cleared, and the show script must have been called only when playing. setIdle is
    // never called.
    for (int s : {showReady, showPlaying, showPaused, showFinished}) {
        SCOPED_TRACE(s);
        calls.updates = 0;
        showState = s;
        glMatrixMode(GL_MODELVIEW);
        glTranslatef(1, 2, 3);
        glMatrixMode(GL_PROJECTION);
        windowReshaped(320, 200);
        EXPECT_EQ(windowWidth, 320);
        EXPECT_EQ(windowHeight, 200);
        GLint viewport[4], mode;
        glGetIntegerv(GL_VIEWPORT, viewport);
        EXPECT_EQ(viewport[2], 320);
        EXPECT_EQ(viewport[3], 200);
        glGetIntegerv(GL_MATRIX_MODE, &mode);
        EXPECT_EQ(mode, GL_MODELVIEW);
        float m[16];
        glGetFloatv(GL_MODELVIEW_MATRIX, m);
        EXPECT_EQ(m[12], 0.0f);
        EXPECT_EQ(m[13], 0.0f);
        EXPECT_EQ(calls.updates, s == showPlaying ? 1 : 0);
        EXPECT_TRUE(calls.idle.empty());
    }
    // Puts the window size back to 720 by 576.
    windowReshaped(720, 576);
}

}  // namespace
