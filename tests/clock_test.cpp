/*
 * Tests the show clock and its interpolators. The fixture swaps the millisecond counter for a fake
 * one that the tests advance by hand and that counts its reads, starts it far into a long run and
 * marks the show as playing. Tear-down puts back the steady counter, the ready state and a zero
 * show time, because these are globals that other tests also use. The interpolator tests set
 * showTime directly and never read the counter.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/clock.h"
#include "engine/shell.h"

namespace {

std::int64_t fakeNow = 0;
int counterReads = 0;

// Stands in for the millisecond counter; counting reads lets a test prove that the clock stops
// asking once the show has finished.
std::int64_t fakeCounter() {
    ++counterReads;
    return fakeNow;
}

class ClockTest : public ::testing::Test {
protected:
    void SetUp() override {
        clockMilliseconds = fakeCounter;
        // Far into a long run: past the 24.8 days a 32-bit count holds.
        fakeNow = 3'000'000'000LL;
        counterReads = 0;
        showState = showPlaying;
    }
    void TearDown() override {
        clockMilliseconds = steadyMilliseconds;
        showState = showReady;
        showTime = 0.0f;
    }
};

TEST_F(ClockTest, ResetStartsAtZeroInMilliseconds) {
    resetClock();
    EXPECT_EQ(currentShowTime(), 0.0f);
    fakeNow += 1;
    // One millisecond reads as 0.001, so the show time is in seconds.
    EXPECT_FLOAT_EQ(currentShowTime(), 0.001f);
    fakeNow += 59'999;
    EXPECT_FLOAT_EQ(currentShowTime(), 60.0f);
    resetClock();
    EXPECT_EQ(currentShowTime(), 0.0f);
}

TEST_F(ClockTest, PausedWallTimeIsLeftOut) {
    resetClock();
    fakeNow += 2500;
    pauseClock();
    fakeNow += 7500;
    resumeClock();
    fakeNow += 1000;
    // 2.5 s before the pause plus 1 s after it; the 7.5 s spent paused is not counted.
    EXPECT_FLOAT_EQ(currentShowTime(), 3.5f);
    // A reset forgets the pauses.
    resetClock();
    fakeNow += 400;
    EXPECT_FLOAT_EQ(currentShowTime(), 0.4f);
}

TEST_F(ClockTest, FinishedShowReadsNothingAndKeepsTheLastTime) {
    resetClock();
    fakeNow += 4200;
    EXPECT_FLOAT_EQ(currentShowTime(), 4.2f);
    showState = showFinished;
    counterReads = 0;
    fakeNow += 9000;
    EXPECT_FLOAT_EQ(currentShowTime(), 4.2f);
    EXPECT_EQ(counterReads, 0);
}

// Wall time, not processor time: the show advances while the process sleeps.
TEST(SteadyClock, CountsWallTimeWhileWaiting) {
    std::int64_t a = steadyMilliseconds();
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_GE(steadyMilliseconds() - a, 30);
}

struct At {
    float t;
    float expected;
};

float lerpCase(float t) {
    showTime = t;
    // Moves from 10 to 20 over t = 2 to 4. Outside that window the value holds at the nearer end,
    // as the rows at t = 0 and t = 9 show.
    return lerpOverTime(2, 4, 10, 20);
}

TEST(Interpolators, Lerp) {
    for (At c : {At{0, 10}, At{2, 10}, At{2.5f, 12.5f}, At{3, 15}, At{4, 20}, At{9, 20}})
        EXPECT_FLOAT_EQ(lerpCase(c.t), c.expected) << "t = " << c.t;
    // An empty window never divides: from up to its start, to after it.
    showTime = 5;
    EXPECT_EQ(lerpOverTime(5, 5, 1, 2), 1);
    showTime = 5.001f;
    EXPECT_EQ(lerpOverTime(5, 5, 1, 2), 2);
}

TEST(Interpolators, EaseRampsCruisesAndLands) {
    // end at 7 s, a = -20/6
    for (At c : {At{-1, 10}, At{0, 10}, At{0.5f, 10 - 5.0f / 12}, At{1, 10 - 5.0f / 3}, At{3.5f, 0},
                 At{6, -10 + 5.0f / 3}, At{6.5f, -10 + 5.0f / 12}, At{7, -10}, At{8, -10}}) {
        showTime = c.t;
        EXPECT_NEAR(easeOverTime(0, 1, 5, 10, -10), c.expected, 1e-5) << "t = " << c.t;
    }
    showTime = 20.5f;
    EXPECT_FLOAT_EQ(easeOverTime(20, 1, 7, -30, 0), -29.53125f);
}

TEST(Interpolators, EaseWithoutRamps) {
    // No ramp, no cruise: a jump just after the start.
    showTime = 3;
    EXPECT_EQ(easeOverTime(3, 0, 0, 1, 2), 1);
    showTime = 3.001f;
    EXPECT_EQ(easeOverTime(3, 0, 0, 1, 2), 2);
    // No ramp with a cruise: linear over the cruise.
    for (At c : {At{3, 1}, At{4, 1.25f}, At{5, 1.5f}, At{7, 2}, At{8, 2}}) {
        showTime = c.t;
        EXPECT_FLOAT_EQ(easeOverTime(3, 0, 4, 1, 2), c.expected) << "t = " << c.t;
    }
}

TEST(Interpolators, Accelerate) {
    // Starts slow: halfway through the 2 s window the value has covered a quarter of the 4 between
    // 5 and 9, so it grows with the square of the elapsed share.
    for (At c : {At{1, 5}, At{2, 5 + 0.25f * 4}, At{3, 9}, At{4, 9}}) {
        showTime = c.t;
        EXPECT_FLOAT_EQ(accelerateOverTime(1, 2, 5, 9), c.expected) << "t = " << c.t;
    }
    // A zero-length window behaves as lerp's does: the start value up to the start, the end value
    // after it.
    showTime = 1;
    EXPECT_EQ(accelerateOverTime(1, 0, 5, 9), 5);
    showTime = 1.5f;
    EXPECT_EQ(accelerateOverTime(1, 0, 5, 9), 9);
}

}  // namespace
