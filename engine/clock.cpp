/*
 * Measures show time as the milliseconds since the last resetClock, less all time spent between
 * pauseClock and resumeClock. It also derives moving values from the global showTime with linear,
 * eased and accelerating curves. Each pauseClock is expected to be matched by one resumeClock.
 */
#include "engine/clock.h"

#include "engine/shell.h"

#include <chrono>

std::int64_t steadyMilliseconds() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// Every clock function reads its milliseconds through this pointer.
std::int64_t (*clockMilliseconds)() = steadyMilliseconds;

namespace {
// 64-bit: a 32-bit count of milliseconds overflows after 24.8 days.
std::int64_t clockStart = 0;
std::int64_t pausedTime = 0;
std::int64_t pauseStart = 0;
float lastShowTime = 0.0f;
}  // namespace

void resetClock() {
    clockStart = clockMilliseconds();
    pausedTime = 0;
}

void pauseClock() { pauseStart = clockMilliseconds(); }

// Adds the paused stretch: a pause at 3000 ms and a resume at 5000 ms add 2000.
void resumeClock() { pausedTime += clockMilliseconds() - pauseStart; }

float currentShowTime() {
    // Once the show is finished, the time stays at the last reading taken before that.
    if (showState == showFinished) return lastShowTime;
    std::int64_t elapsed = clockMilliseconds() - clockStart - pausedTime;
    lastShowTime = float(elapsed) / 1000.0f;
    return lastShowTime;
}

float lerpOverTime(float start, float end, float from, float to) {
    float t = showTime;
    if (start >= t) return from;
    if (t >= end) return to;
    // For example, start 10, end 20, from 0 and to 100 give 50 at t 15.
    return from + (t - start) * (to - from) / (end - start);
}

float easeOverTime(float start, float ramp, float cruise, float from, float to) {
    float t = showTime;
    float end = start + 2.0f * ramp + cruise;
    if (start >= t) return from;
    if (t > end) return to;
    // No ramps: a plain linear move over the cruise (the acceleration below
    // would divide by zero).
    if (ramp == 0.0f) return from + (t - start) * (to - from) / cruise;
    // Uses constant acceleration a over each ramp and constant speed between them, with a chosen
    // so the three stretches add up to to - from. For example, ramp 1, cruise 2, from 0 and to 6
    // give a = 2, so the value is 1 at t 1, 5 at t 3 and 6 at the end, t 4.
    float a = (to - from) / (ramp * (ramp + cruise));
    if (t <= start + ramp) return from + (a / 2.0f) * (t - start) * (t - start);
    if (t <= start + ramp + cruise)
        return from + (a / 2.0f) * ramp * ramp + a * ramp * (t - start - ramp);
    return to - (a / 2.0f) * (end - t) * (end - t);
}

float accelerateOverTime(float start, float duration, float from, float to) {
    float t = showTime;
    if (start >= t) return from;
    if (t > start + duration) return to;
    float f = (t - start) / duration;
    // Covers a quarter of the way at half the duration.
    return from + (to - from) * f * f;
}
