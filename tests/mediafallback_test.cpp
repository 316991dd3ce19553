#include <gtest/gtest.h>

#include <AL/al.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "support/fixtures.h"
#include "media/media.h"
#include "media/movie.h"

namespace {

using std::chrono::milliseconds;
using std::this_thread::sleep_for;

ALint offset(movieRecord* m) {
    ALint o = 0;
    alGetSourcei(m->source, AL_SAMPLE_OFFSET, &o);
    return o;
}
ALint state(movieRecord* m) {
    ALint s = 0;
    alGetSourcei(m->source, AL_SOURCE_STATE, &s);
    return s;
}
movieRecord* open(const char* path) {
    mediaMovieFile* file = nullptr;
    EXPECT_EQ(mediaOpenMovieFile(path, &file), mediaNoError);
    movieRecord* movie = mediaNewMovieFromFile(file);
    mediaCloseMovieFile(file);
    return movie;
}

}  // namespace

// When no device opens at all (here: the drivers named do not exist), the
// layer plays on a device of its own that it keeps in step with the clock.
TEST(MediaWithoutAnyDevice, SaysSoundIsOffAndStillKeepsTime) {
    enterFixtureFolder();
    ASSERT_TRUE(makeMp3("tone", 1, "synth 1 sine 440"));
    ASSERT_TRUE(makeMp3("short", 1, "synth 0.3 sine 440"));
    setenv("ALSOFT_DRIVERS", "nosuchdriver", 1);
    ::testing::internal::CaptureStdout();
    initMedia();
    std::fflush(stdout);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "no sound device: sound is off\n");

    movieRecord* tone = open("resources/tone.mp3");
    movieRecord* shortTone = open("resources/short.mp3");
    ASSERT_NE(tone, nullptr);
    ASSERT_NE(shortTone, nullptr);
    // The layer mixes up to the wall clock at each call: the wall time
    // between calls, as it passed, is what the offsets must show.
    using clock = std::chrono::steady_clock;
    const auto seconds = [](clock::duration d) { return std::chrono::duration<double>(d).count(); };
    const clock::time_point started = clock::now();
    mediaStartMovie(tone);
    mediaStartMovie(shortTone);
    sleep_for(milliseconds(500));
    mediaMoviesTask();
    EXPECT_EQ(state(shortTone), AL_STOPPED) << "played to its end";
    const clock::time_point stopping = clock::now();
    mediaStopMovie(tone);
    const clock::time_point stopped = clock::now();
    ALint kept = offset(tone);
    // Within a few milliseconds of the time between the start and the stop.
    const double slack = 0.005 * 44100;
    EXPECT_GE(kept, seconds(stopping - started) * 44100 - slack);
    EXPECT_LE(kept, seconds(stopped - started) * 44100 + slack);
    sleep_for(milliseconds(300));
    const clock::time_point resumed = clock::now();
    mediaStartMovie(tone);  // the paused time does not count
    EXPECT_NEAR(offset(tone), kept, slack);
    sleep_for(milliseconds(200));
    const clock::time_point before = clock::now();
    mediaMoviesTask();
    const clock::time_point after = clock::now();
    EXPECT_GE(offset(tone), kept + seconds(before - resumed) * 44100 - slack);
    EXPECT_LE(offset(tone), kept + seconds(after - resumed) * 44100 + slack);
    exitMedia();
}
