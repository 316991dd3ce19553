/*
 * Tests the sound class against a recording replacement for the media layer. SetUp puts fakeMedia
 * into movieMedia and points the global fake at the fixture's layer, so each layer call appends a
 * text line that the tests read back through calls(). Movie handles are addresses inside
 * fakeLayer::movies, named by slot plus one, so "start 2" means the second movie created. SetUp
 * and TearDown both empty soundList, so list-wide calls such as pauseAll see only the current
 * test's sounds, and TearDown puts realMovieMedia back.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "engine/sound.h"
#include "media/media.h"

namespace {

// A recording stand-in for the media layer: every call is written down as a
// line ("start 1", "volume 1 127", ...), movies being numbered from 1.
struct fakeLayer {
    // Every layer call in order; calls() hands them out and empties this.
    std::vector<std::string> calls;
    // Returned by the resolve step; anything but mediaNoError makes the sound print a message and
    // give up.
    short resolveResult = mediaNoError;
    // Returned by the open step, which hands out a file only when this is mediaNoError.
    short openResult = mediaNoError;
    // Makes the create step return a null movie; the file is still closed afterwards.
    bool createFails = false;
    // Units per second reported to seek and rewind: with 600, half a second is 300 units.
    long timeScale = 600;
    // Each create hands out the address of the next slot here as its movie.
    char movies[16] = {};
    char file = 0;
    int nextMovie = 0;
};
// The fakeMedia lambdas capture nothing, so they reach the current layer through this pointer.
fakeLayer* fake = nullptr;

// Pointer difference from the start of movies, plus one: &movies[1] prints as "2".
std::string name(movieHandle m) {
    if (!m) return "null";
    return std::to_string(reinterpret_cast<char*>(m) - fake->movies + 1);
}
void record(const std::string& line) { fake->calls.push_back(line); }

// Entries in movieLayer's order: resolve, open, create, close, start, stop, volume, time scale,
// set time, task, dispose.
const movieLayer fakeMedia = {
    [](const std::string& path, bool mustExist) {
        record("resolve " + path + (mustExist ? " must-exist" : ""));
        return fake->resolveResult;
    },
    [](const std::string& path, mediaMovieFile** file) {
        record("open " + path);
        *file = fake->openResult == mediaNoError ? reinterpret_cast<mediaMovieFile*>(&fake->file) : nullptr;
        return fake->openResult;
    },
    [](mediaMovieFile*) {
        record("new");
        // Post-increment: the first movie is movies[0], named "1".
        return fake->createFails ? nullptr : reinterpret_cast<movieHandle>(&fake->movies[fake->nextMovie++]);
    },
    [](mediaMovieFile* file) { record(file ? "close" : "close null"); },
    [](movieHandle m) { record("start " + name(m)); },
    [](movieHandle m) { record("stop " + name(m)); },
    [](movieHandle m, short v) { record("volume " + name(m) + " " + std::to_string(v)); },
    [](movieHandle m) {
        record("timescale " + name(m));
        // A null movie gets scale 0, so seeking it always sends time 0.
        return m ? fake->timeScale : 0L;
    },
    [](movieHandle m, long units) { record("time " + name(m) + " " + std::to_string(units)); },
    [] { record("task"); },
    [](movieHandle m) { record("dispose " + name(m)); },
};

class SoundTest : public ::testing::Test {
protected:
    fakeLayer layer;
    void SetUp() override {
        fake = &layer;
        movieMedia = fakeMedia;
        soundList.clear();
        movieStarted = false;
    }
    void TearDown() override {
        movieMedia = realMovieMedia;
        soundList.clear();
        fake = nullptr;
    }
    // The calls made since the last look.
    std::vector<std::string> calls() {
        // Copy, then clear, so the next look sees only newer calls.
        auto c = layer.calls;
        layer.calls.clear();
        return c;
    }
};

using lines = std::vector<std::string>;

}  // namespace

TEST_F(SoundTest, OpeningResolvesOpensCreatesAndClosesAndListsTheSound) {
    sound s("music.mp3");
    EXPECT_NE(s.movie, nullptr);
    EXPECT_FALSE(s.playing);
    EXPECT_FALSE(s.paused);
    EXPECT_EQ(calls(), (lines{"resolve resources/music.mp3", "open resources/music.mp3", "new", "close"}));
    sound t("cue.mp3");
    EXPECT_EQ(soundList, (std::vector<sound*>{&s, &t}));
}

TEST_F(SoundTest, FailuresPrintTheirMessageAndLeaveTheSoundOutOfTheList) {
    struct {
        short resolve, open;
        bool createFails;
        const char* message;
        lines calls;
    } cases[] = {
        {mediaFileNotFound, 0, false, "error getting FSSpec for sound file: resources/gone.mp3\n",
         {"resolve resources/gone.mp3"}},
        {0, mediaFileNotFound, false, "OpenMovieFile returned -2\n",
         {"resolve resources/gone.mp3", "open resources/gone.mp3"}},
        {0, mediaFileUnreadable, false, "OpenMovieFile returned -5\n",
         {"resolve resources/gone.mp3", "open resources/gone.mp3"}},
        {0, 0, true, "", {"resolve resources/gone.mp3", "open resources/gone.mp3", "new", "close"}},
    };
    for (auto& c : cases) {
        layer.resolveResult = c.resolve;
        layer.openResult = c.open;
        layer.createFails = c.createFails;
        ::testing::internal::CaptureStdout();
        sound s("gone.mp3");
        // Flushed so that printf output reaches the capture before it is read.
        std::fflush(stdout);
        EXPECT_EQ(::testing::internal::GetCapturedStdout(), c.message);
        EXPECT_EQ(s.movie, nullptr);
        EXPECT_EQ(calls(), c.calls) << c.message;
        EXPECT_TRUE(soundList.empty());
    }
}

TEST_F(SoundTest, PathLongerThan258CharactersFailsLikeAMissingFile) {
    // With the "resources/" prefix of 10 characters this path is 259 long: it fails before any
    // layer call, with the missing-file message; 258 still opens.
    std::string name(259 - 10, 'n');
    ::testing::internal::CaptureStdout();
    sound s(name);
    std::fflush(stdout);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "OpenMovieFile returned -2\n");
    EXPECT_EQ(s.movie, nullptr);
    EXPECT_TRUE(calls().empty());
    sound fits(std::string(258 - 10, 'n'));
    EXPECT_NE(fits.movie, nullptr);
}

TEST_F(SoundTest, FlagTable) {
    enum state { idle, playing, paused };
    enum op { play, stop, pause, resume };
    struct {
        state from;
        op action;
        state to;
        lines calls;
    } cases[] = {
        {idle, play, playing, {"start 1"}},    {idle, stop, idle, {}},
        {idle, pause, idle, {}},               {idle, resume, idle, {}},
        {playing, play, playing, {}},          {playing, stop, idle, {"stop 1"}},
        {playing, pause, paused, {"stop 1"}},  {playing, resume, playing, {}},
        {paused, play, paused, {}},            {paused, stop, idle, {"stop 1"}},
        {paused, pause, paused, {"stop 1"}},   {paused, resume, playing, {"start 1"}},
    };
    for (auto& c : cases) {
        // Reset so that every case's movie is named "1".
        layer.nextMovie = 0;
        sound s("a.mp3");
        if (c.from != idle) s.play();
        if (c.from == paused) s.pause();
        // Drops the calls that set up the starting state.
        calls();
        switch (c.action) {
            case play: s.play(); break;
            case stop: s.stop(); break;
            case pause: s.pause(); break;
            case resume: s.resume(); break;
        }
        SCOPED_TRACE("from " + std::to_string(c.from) + " op " + std::to_string(c.action));
        EXPECT_EQ(s.playing, c.to != idle);
        EXPECT_EQ(s.paused, c.to == paused);
        EXPECT_EQ(calls(), c.calls);
    }
}

TEST_F(SoundTest, PlayRepeatedOnEveryStepStartsOnce) {
    sound s("cue.mp3");
    calls();
    // Play on an already playing sound reaches the layer only the first time.
    for (int step = 0; step < 5; ++step) s.play();
    EXPECT_EQ(calls(), (lines{"start 1"}));
}

TEST_F(SoundTest, StartKeyAfterPauseLeavesSoundsIdleSoALaterPauseAndResumeStartsNothing) {
    sound music("music.mp3"), never("never.mp3");
    music.play();
    sound::pauseAll();
    EXPECT_TRUE(music.paused);
    calls();
    sound::rewindAll();  // the start key
    // Only the paused sound is stopped, but every listed sound is wound back to time 0, and the
    // flags cleared leave a later pauseAll nothing to pause.
    EXPECT_EQ(calls(), (lines{"stop 1", "timescale 1", "time 1 0", "timescale 2", "time 2 0"}));
    EXPECT_FALSE(music.playing);
    EXPECT_FALSE(music.paused);
    sound::pauseAll();
    sound::resumeAll();
    EXPECT_TRUE(calls().empty());
}

TEST_F(SoundTest, PauseAllResumesExactlyTheSoundsItPaused) {
    sound a("a.mp3"), b("b.mp3"), c("c.mp3");
    a.play();
    c.play();
    calls();
    sound::pauseAll();
    // Only the playing sounds a and c (movies 1 and 3) are stopped and later restarted.
    EXPECT_EQ(calls(), (lines{"stop 1", "stop 3"}));
    sound::resumeAll();
    EXPECT_EQ(calls(), (lines{"start 1", "start 3"}));
    sound::stopAll();
    EXPECT_EQ(calls(), (lines{"stop 1", "stop 3"}));
    EXPECT_FALSE(a.playing || b.playing || c.playing);
}

TEST_F(SoundTest, VolumeIsFloorOf127TimesTheClampedValue) {
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    const struct {
        float v;
        int volume;
    } cases[] = {{1.0f, 127}, {0.5f, 63}, {0.1f, 12},  {0.2f, 25},  {0.0f, 0},
                 {-0.3f, 0},  {1.7f, 127}, {nan, 0},   {inf, 127}, {-inf, 0}};
    sound s("a.mp3");
    for (auto& c : cases) {
        calls();
        s.setVolume(c.v);
        EXPECT_EQ(calls(), (lines{"volume 1 " + std::to_string(c.volume)})) << "v = " << c.v;
    }
}

TEST_F(SoundTest, SeekTruncatesTimeScaleTimesSecondsAndKeepsTheFlags) {
    const struct {
        float seconds;
        long units;
    } cases[] = {{0.5f, 300}, {0.0f, 0}, {1.0f / 1200, 0}, {2.25f, 1350}, {-0.5f, -300},
                 {std::numeric_limits<float>::quiet_NaN(), 0}};
    sound s("a.mp3");
    s.play();
    for (auto& c : cases) {
        calls();
        s.seek(c.seconds);
        EXPECT_EQ(calls(), (lines{"timescale 1", "time 1 " + std::to_string(c.units)})) << c.seconds;
        EXPECT_TRUE(s.playing);
        EXPECT_FALSE(s.paused);
    }
}

TEST_F(SoundTest, NothingReachesTheLayerToStopServiceOrDisposeBeforeTheFirstStart) {
    auto* s = new sound("a.mp3");
    calls();
    stopMovie(s->movie);
    serviceMovies();
    // Before any sound has started, stopping, servicing and disposal send nothing to the layer.
    delete s;
    EXPECT_TRUE(calls().empty());
    EXPECT_TRUE(soundList.empty());

    sound t("b.mp3");
    calls();
    t.play();
    serviceMovies();
    stopMovie(t.movie);
    // Movie 2, because nextMovie is not reset between the two sounds.
    EXPECT_EQ(calls(), (lines{"start 2", "task", "stop 2"}));
    EXPECT_TRUE(movieStarted);
}

TEST_F(SoundTest, DestroyingASoundRemovesItFromTheListAndReleasesItsMovie) {
    sound keep("a.mp3");
    auto* gone = new sound("b.mp3");
    keep.play();
    calls();
    delete gone;
    EXPECT_EQ(soundList, (std::vector<sound*>{&keep}));
    // Disposed although gone never played: keep's start has set movieStarted.
    EXPECT_EQ(calls(), (lines{"dispose 2"}));
}

TEST_F(SoundTest, SoundWithoutMovieKeepsItsFlagsAndPassesTheNullMovieOn) {
    layer.openResult = mediaFileNotFound;
    ::testing::internal::CaptureStdout();
    sound s("gone.mp3");
    ::testing::internal::GetCapturedStdout();
    calls();
    s.play();
    s.pause();
    // With a null movie the flags still change as usual, and each call passes null on.
    EXPECT_TRUE(s.playing && s.paused);
    s.resume();
    s.setVolume(0.5f);
    s.seek(1.0f);
    s.stop();
    EXPECT_FALSE(s.playing || s.paused);
    EXPECT_EQ(calls(), (lines{"start null", "stop null", "start null", "volume null 63", "timescale null",
                              "time null 0", "stop null"}));
    // The failed sound was never listed, so the list-wide calls reach nothing.
    sound::pauseAll();  // not in the list: skipped
    sound::rewindAll();
    EXPECT_TRUE(calls().empty());
}
