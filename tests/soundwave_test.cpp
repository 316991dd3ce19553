#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/sound.h"
#include "support/fixtures.h"
#include "support/soundclock.h"
#include "media/media.h"

namespace {

constexpr int rate = 44100;

// The samples of a 16-bit mono WAV file (its data chunk).
std::vector<int16_t> readWav(const std::string& path) {
    std::vector<int16_t> samples;
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return samples;
    std::vector<char> bytes;
    char buf[65536];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) bytes.insert(bytes.end(), buf, buf + n);
    std::fclose(f);
    for (size_t at = 12; at + 8 <= bytes.size();) {
        uint32_t size;
        std::memcpy(&size, &bytes[at + 4], 4);
        if (std::memcmp(&bytes[at], "data", 4) == 0) {
            size_t end = std::min(bytes.size(), at + 8 + size_t(size));
            samples.resize((end - at - 8) / 2);
            std::memcpy(samples.data(), &bytes[at + 8], samples.size() * 2);
            break;
        }
        at += 8 + size + (size & 1);
    }
    return samples;
}

// Runs of sound: [first, last) sample ranges, found in 10 ms blocks.
std::vector<std::pair<size_t, size_t>> soundingRuns(const std::vector<int16_t>& s) {
    const size_t block = rate / 100;
    std::vector<std::pair<size_t, size_t>> runs;
    for (size_t at = 0; at + block <= s.size(); at += block) {
        double energy = 0;
        for (size_t i = at; i < at + block; ++i) energy += double(s[i]) * s[i];
        bool sounding = energy / block > 1000.0 * 1000.0;
        if (!sounding) continue;
        if (!runs.empty() && runs.back().second == at)
            runs.back().second = at + block;
        else
            runs.push_back({at, at + block});
    }
    return runs;
}

// Frequency from the rising zero crossings in [from, from + length), with a
// margin so that the dither around silence does not count.
double frequency(const std::vector<int16_t>& s, size_t from, size_t length) {
    int crossings = 0;
    bool below = false;
    for (size_t i = from; i < from + length && i < s.size(); ++i) {
        if (s[i] < -1000) below = true;
        if (below && s[i] > 1000) {
            ++crossings;
            below = false;
        }
    }
    return crossings * double(rate) / double(length);
}

}  // namespace

// OpenAL Soft's wave backend writes what it mixes, in real time, to a file.
TEST(SoundThroughTheWaveBackend, PausedToneStopsAndResumesWhereItLeftOff) {
    enterFixtureFolder();
    // One second sweeping linearly from 300 Hz to 1500 Hz: the pitch tells
    // the position in the file.
    ASSERT_TRUE(makeMp3("sweep", 1, "synth 1 sine 300:1500 vol 0.5"));
    const std::string folder = enterFixtureFolder().string();
    FILE* conf = std::fopen("alsoft.conf", "w");
    std::fprintf(conf,
                 "[general]\ndrivers = wave\nchannels = mono\nsample-type = int16\nfrequency = %d\n"
                 "[wave]\nfile = %s/out.wav\n",
                 rate, folder.c_str());
    std::fclose(conf);
    setenv("ALSOFT_CONF", (folder + "/alsoft.conf").c_str(), 1);
    setenv("ALSOFT_DRIVERS", "wave", 1);
    initMedia();

    // Where in the recording each call comes: the device's clock, which a
    // busy machine can hold back from the wall clock.
    sound sweep("sweep.mp3");
    ASSERT_NE(sweep.movie, nullptr);
    const double played = deviceSeconds();
    sweep.play();
    ASSERT_TRUE(playOn(0.4)) << "the device's clock stands";
    sound::pauseAll();
    const double paused = deviceSeconds();
    ASSERT_TRUE(playOn(0.5));
    sound::resumeAll();
    const double resumed = deviceSeconds();
    ASSERT_TRUE(playOn(0.9));
    EXPECT_TRUE(sweep.playing) << "a sound played to its end counts as playing";
    exitMedia();

    std::vector<int16_t> wav = readWav(folder + "/out.wav");
    auto runs = soundingRuns(wav);
    ASSERT_EQ(runs.size(), 2u) << "the tone, a pause, the rest of the tone";
    // The runs are found in 10 ms blocks; the device mixes in blocks of
    // about 20 ms.
    const double block = 0.035;
    EXPECT_NEAR(double(runs[0].first) / rate, played, block) << "the tone starts when played";
    EXPECT_NEAR(double(runs[0].second) / rate, paused, block) << "and stops when paused";
    EXPECT_NEAR(double(runs[1].first) / rate, resumed, block) << "silent while paused";
    double first = double(runs[0].second - runs[0].first) / rate;
    double second = double(runs[1].second - runs[1].first) / rate;
    // Resumed where it left off: together the parts are the one second of
    // the file, and the pitch goes on from where it was.
    EXPECT_NEAR(first + second, 1.0, 0.05);
    // Pitch 20 to 70 ms inside each edge, clear of the edge blocks.
    const size_t inset = rate / 50, window = rate / 20;
    auto pitchAt = [](double seconds) { return 300 + 1200 * seconds; };
    double start = frequency(wav, runs[0].first + inset, window);
    double before = frequency(wav, runs[0].second - inset - window, window);
    double after = frequency(wav, runs[1].first + inset, window);
    EXPECT_NEAR(start, pitchAt(0.045), 40) << "the tone starts at its beginning";
    EXPECT_NEAR(before, pitchAt(first - 0.045), 60);
    EXPECT_NEAR(after, pitchAt(first + 0.045), 60) << "resumed where it was paused";
}
