// The show clock (wall time since the last start, less paused time) and the
// interpolators the show script computes every moving value with.
#pragma once

#include <cstdint>

// Clock; called only by the application shell.
void resetClock();
void pauseClock();
void resumeClock();
// Show time in seconds; while the show is finished, the last reading.
float currentShowTime();

// Values as functions of showTime.
float lerpOverTime(float start, float end, float from, float to);
float easeOverTime(float start, float ramp, float cruise, float from, float to);
float accelerateOverTime(float start, float duration, float from, float to);

// The millisecond counter the clock reads: monotonic wall time. Tests point
// it at a counter of their own.
std::int64_t steadyMilliseconds();
extern std::int64_t (*clockMilliseconds)();
