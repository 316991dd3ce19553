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
    mediaStartMovie(tone);
    mediaStartMovie(shortTone);
    sleep_for(milliseconds(500));
    mediaMoviesTask();
    EXPECT_EQ(state(shortTone), AL_STOPPED) << "played to its end";
    mediaStopMovie(tone);
    ALint kept = offset(tone);
    EXPECT_NEAR(kept, 0.5 * 44100, 0.2 * 44100);
    sleep_for(milliseconds(300));
    mediaStartMovie(tone);  // the paused time does not count
    EXPECT_NEAR(offset(tone), kept, 0.05 * 44100);
    sleep_for(milliseconds(200));
    mediaMoviesTask();
    EXPECT_NEAR(offset(tone), kept + 0.2 * 44100, 0.1 * 44100);
    exitMedia();
}
