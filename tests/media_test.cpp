/*
 * Tests the mp3 media layer against a real OpenAL device: startup, whole-file decoding, start,
 * stop, seek, volume, bad files, path resolution and null handles. The suite makes its mp3s once,
 * starts the layer once for all tests and shuts it down at the end. Each test opens a movie
 * through open(), which sets the volume to 0 and closes the file straight away, so a movie does
 * not depend on its file staying open. state and offset read the OpenAL source directly, so checks
 * do not go through the layer's own accessors.
 */
#include <gtest/gtest.h>

#include <AL/al.h>

#include <cstdio>
#include <cstdlib>

#include "support/fixtures.h"
#include "support/soundclock.h"
#include "media/media.h"
#include "media/movie.h"

namespace {

// The layer on whatever device this machine gives; with no sound card that
// is OpenAL Soft's silent null device, which keeps time like a real one: the
// tests wait for the device's clock.
class MediaLayerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        enterFixtureFolder();
        // tone is 1 s mono and short is 0.3 s stereo, both at 44100 Hz.
        ASSERT_TRUE(makeMp3("tone", 1, "synth 1 sine 440 vol 0.5"));
        ASSERT_TRUE(makeMp3("short", 2, "synth 0.3 sine 440 vol 0.5"));
        ::testing::internal::CaptureStdout();
        initMedia();
        // The second call checks that startup happens once; the first test checks at most one line
        // of output.
        initMedia();
        // Flushes so that anything printed with stdio is in the capture before it is read.
        std::fflush(stdout);
        startOutput() = ::testing::internal::GetCapturedStdout();
    }
    static void TearDownTestSuite() {
        exitMedia();
    }
    static std::string& startOutput() {
        // A function-local static keeps the captured output from the suite setup for the tests.
        static std::string out;
        return out;
    }

    movieRecord* open(const std::string& name) {
        mediaMovieFile* file = nullptr;
        EXPECT_EQ(mediaOpenMovieFile("resources/" + name, &file), mediaNoError) << name;
        movieRecord* movie = mediaNewMovieFromFile(file);
        mediaCloseMovieFile(file);
        // Only a non-null movie gets its volume set; a failed open returns null to the caller.
        if (movie) mediaSetMovieVolume(movie, 0);  // a machine with a card stays quiet
        return movie;
    }
    static ALint state(movieRecord* m) {
        // Starts at 0 so a failed query reads as 0.
        ALint s = 0;
        alGetSourcei(m->source, AL_SOURCE_STATE, &s);
        return s;
    }
    static ALint offset(movieRecord* m) {
        ALint o = 0;
        alGetSourcei(m->source, AL_SAMPLE_OFFSET, &o);
        return o;
    }
};

}  // namespace

TEST_F(MediaLayerTest, StartsOnceAndSaysAtMostOneLineWhenSoundIsOff) {
    const std::string& out = startOutput();
    EXPECT_TRUE(out.empty() || out == "no sound device: sound is off\n") << out;
}

TEST_F(MediaLayerTest, DecodesTheWholeMp3AtOpenWithItsRateAsTimeScale) {
    movieRecord* mono = open("tone.mp3");
    movieRecord* stereo = open("short.mp3");
    ASSERT_NE(mono, nullptr);
    ASSERT_NE(stereo, nullptr);
    // The time scale is the sample rate, and frames counts samples per channel: about 44100 for 1
    // s, and 0.3 * 44100 = 13230 for short.
    EXPECT_EQ(mediaGetMovieTimeScale(mono), 44100);
    EXPECT_NEAR(mono->frames, 44100, 1200);  // the encoder's padding may stay
    EXPECT_NEAR(stereo->frames, 0.3 * 44100, 1200);
    ALint channels = 0;
    alGetBufferi(stereo->buffer, AL_CHANNELS, &channels);
    EXPECT_EQ(channels, 2);
    // A newly opened movie has not been started.
    EXPECT_EQ(state(mono), AL_INITIAL);
    mediaDisposeMovie(mono);
    mediaDisposeMovie(stereo);
}

TEST_F(MediaLayerTest, StopKeepsThePositionAndStartContinuesFromIt) {
    movieRecord* m = open("tone.mp3");
    ASSERT_NE(m, nullptr);
    mediaStartMovie(m);
    EXPECT_EQ(state(m), AL_PLAYING);
    ASSERT_TRUE(playOn(0.2)) << "the device's clock stands";
    mediaStopMovie(m);
    ALint kept = offset(m);
    EXPECT_GT(kept, 0);
    // Stopping pauses the source instead of stopping it, which is why the offset survives the 0.15
    // s wait.
    EXPECT_EQ(state(m), AL_PAUSED);
    ASSERT_TRUE(playOn(0.15));
    EXPECT_EQ(offset(m), kept);
    mediaStartMovie(m);
    // A second start on a playing movie does not rewind it, so the offset is never below kept.
    mediaStartMovie(m);  // already playing: goes on
    EXPECT_EQ(state(m), AL_PLAYING);
    EXPECT_GE(offset(m), kept);
    mediaDisposeMovie(m);
}

TEST_F(MediaLayerTest, MoviePlayedToItsEndStaysThereUntilASeekMovesIt) {
    movieRecord* m = open("short.mp3");
    ASSERT_NE(m, nullptr);
    mediaStartMovie(m);
    // 0.5 s is longer than the 0.3 s movie, so it has reached its end.
    ASSERT_TRUE(playOn(0.5)) << "the device's clock stands";  // the movie is 0.3 s long
    EXPECT_EQ(state(m), AL_STOPPED);
    mediaStopMovie(m);
    // After the end, stop and start leave the movie stopped; only the seek to 0 lets it play
    // again.
    mediaStartMovie(m);
    EXPECT_EQ(state(m), AL_STOPPED) << "started again from the beginning";
    mediaSetMovieTimeValue(m, 0);
    mediaStartMovie(m);
    EXPECT_EQ(state(m), AL_PLAYING);
    // Below 8820 samples (0.2 s) shows playback really began near 0.
    EXPECT_LT(offset(m), 44100 / 5);
    mediaDisposeMovie(m);
}

TEST_F(MediaLayerTest, SeekSetsWhereAStoppedMovieStartsAndMovesAPausedOne) {
    movieRecord* m = open("tone.mp3");
    ASSERT_NE(m, nullptr);
    // A seek before any start sets where playback begins.
    mediaSetMovieTimeValue(m, 30000);
    mediaStartMovie(m);
    EXPECT_GE(offset(m), 30000);
    mediaStopMovie(m);
    mediaSetMovieTimeValue(m, 1000);
    EXPECT_EQ(offset(m), 1000);
    // A negative time clamps to 0, and a time past the end clamps to frames - 1.
    mediaSetMovieTimeValue(m, -5);
    EXPECT_EQ(offset(m), 0);
    mediaSetMovieTimeValue(m, 1L << 40);  // past the end: the last frame
    EXPECT_EQ(offset(m), m->frames - 1);
    mediaDisposeMovie(m);
}

TEST_F(MediaLayerTest, VolumeIsAGainWhere256IsFull) {
    movieRecord* m = open("tone.mp3");
    ASSERT_NE(m, nullptr);
    const struct {
        short volume;
        float gain;
    } cases[] = {{256, 1.0f}, {127, 127 / 256.0f}, {0, 0.0f}, {-40, 0.0f}};
    for (auto& c : cases) {
        mediaSetMovieVolume(m, c.volume);
        float gain = -1;
        alGetSourcef(m->source, AL_GAIN, &gain);
        EXPECT_FLOAT_EQ(gain, c.gain) << c.volume;
    }
    mediaDisposeMovie(m);
}

TEST_F(MediaLayerTest, MissingUnreadableAndUndecodableFiles) {
    // A non-null starting value shows that a failed open clears the handle.
    mediaMovieFile* file = reinterpret_cast<mediaMovieFile*>(1);
    EXPECT_EQ(mediaOpenMovieFile("resources/missing.mp3", &file), mediaFileNotFound);
    EXPECT_EQ(file, nullptr);
    EXPECT_EQ(mediaOpenMovieFile("resources/nodir/missing.mp3", &file), mediaFileNotFound);
    // A directory is reported as unreadable, not as missing.
    EXPECT_EQ(mediaOpenMovieFile("resources", &file), mediaFileUnreadable);
    EXPECT_EQ(file, nullptr);

    FILE* f = std::fopen("resources/noise.mp3", "wb");
    for (int i = 0; i < 5000; ++i) std::fputc(i * 7 % 13, f);
    std::fclose(f);
    std::fclose(std::fopen("resources/empty.mp3", "wb"));
    // These open as files, but none decodes to a movie: noise, an empty file and a wav.
    for (const char* name : {"resources/noise.mp3", "resources/empty.mp3", "resources/tone.wav"}) {
        ASSERT_EQ(mediaOpenMovieFile(name, &file), mediaNoError) << name;
        EXPECT_EQ(mediaNewMovieFromFile(file), nullptr) << name;
        mediaCloseMovieFile(file);
    }
}

// The frame count in an mp3's Info header is only what the file says.
TEST_F(MediaLayerTest, Mp3WhoseHeaderClaimsBillionsOfFramesDecodesToItsRealLength) {
    FILE* in = std::fopen("resources/short.mp3", "rb");
    ASSERT_NE(in, nullptr);
    std::string data;
    for (int c; (c = std::fgetc(in)) != EOF;) data.push_back(char(c));
    std::fclose(in);
    // Looks for the header tag; the bit tested next marks a frame count, whose four bytes are then
    // replaced with a huge value.
    size_t tag = data.find("Info");
    if (tag == std::string::npos) tag = data.find("Xing");
    ASSERT_LT(tag, 200u) << "lame writes an Info header in the first frame";
    ASSERT_TRUE(data[tag + 7] & 1) << "with a frame count";
    data.replace(tag + 8, 4, "\xff\xff\xff\xf0");
    FILE* out = std::fopen("resources/liar.mp3", "wb");
    std::fwrite(data.data(), 1, data.size(), out);
    std::fclose(out);

    movieRecord* m = open("liar.mp3");
    ASSERT_NE(m, nullptr);
    // The length comes from the decoded audio, still about 13230 samples.
    EXPECT_NEAR(m->frames, 0.3 * 44100, 1200);
    mediaDisposeMovie(m);
}

TEST_F(MediaLayerTest, ResolvingRequiresTheFileOnlyWhenAsked) {
    // Without the flag a missing file is accepted; with it, only an existing file passes, and a
    // directory fails. An empty path fails either way.
    EXPECT_EQ(mediaResolvePath("resources/missing.mp3", false), mediaNoError);
    EXPECT_EQ(mediaResolvePath("resources/missing.mp3", true), mediaFileNotFound);
    EXPECT_EQ(mediaResolvePath("resources/tone.mp3", true), mediaNoError);
    EXPECT_EQ(mediaResolvePath("resources", true), mediaFileNotFound);
    EXPECT_EQ(mediaResolvePath("", false), mediaFileNotFound);
}

TEST_F(MediaLayerTest, NullMoviesAndFilesHaveNoEffect) {
    movieRecord* m = open("tone.mp3");
    ASSERT_NE(m, nullptr);
    // Each call with a null handle returns without effect, and opening with a null out-pointer
    // reports the file unreadable.
    mediaStartMovie(nullptr);
    mediaStopMovie(nullptr);
    mediaSetMovieVolume(nullptr, 100);
    mediaSetMovieTimeValue(nullptr, 100);
    mediaDisposeMovie(nullptr);
    EXPECT_EQ(mediaGetMovieTimeScale(nullptr), 0);
    EXPECT_EQ(mediaNewMovieFromFile(nullptr), nullptr);
    mediaCloseMovieFile(nullptr);
    EXPECT_EQ(mediaOpenMovieFile("resources/tone.mp3", nullptr), mediaFileUnreadable);
    mediaMoviesTask();
    // The task call did not start the movie, and no OpenAL error was raised.
    EXPECT_EQ(state(m), AL_INITIAL);
    EXPECT_EQ(alGetError(), AL_NO_ERROR);
    mediaDisposeMovie(m);
}
