/*
 * Services the media layer until the device clock advances by the span asked for.
 */
#include "support/soundclock.h"

#include "media/media.h"

#include <chrono>
#include <thread>

bool playOn(double seconds) {
    const double until = deviceSeconds() + seconds;
    // With no device clock, a positive span waits out the minute.
    for (auto end = std::chrono::steady_clock::now() + std::chrono::minutes(1);
         std::chrono::steady_clock::now() < end;) {
        mediaMoviesTask();
        if (deviceSeconds() >= until) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}
