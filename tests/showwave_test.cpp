// The whole show in real time, its sound recorded by OpenAL Soft's wave
// backend: the music starts with the show and is cut at 60 s, and the cues
// start where the cue table puts them. Each sound is found in the recording
// by cross-correlating it with the decoded file.
#include "support/program.h"

#include <gtest/gtest.h>
#include <mpg123.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr int rate = 44100;
using samples = std::vector<float>;

// The samples of a sound file, as SoX reads them, mixed down to mono.
samples readSound(const std::string& path) {
    samples out;
    if (FILE* p = popen(("sox " + path + " -t raw -e floating-point -b 32 -c 1 - 2>/dev/null").c_str(), "r")) {
        float buf[16384];
        size_t n;
        while ((n = std::fread(buf, sizeof(float), 16384, p)) > 0) out.insert(out.end(), buf, buf + n);
        pclose(p);
    }
    return out;
}

// An mp3 file of resources/, decoded and mixed down to mono.
samples decodeMp3(const std::string& name) {
    samples out;
    mpg123_init();
    int error = 0;
    mpg123_handle* decoder = mpg123_new(nullptr, &error);
    mpg123_param(decoder, MPG123_ADD_FLAGS, MPG123_QUIET, 0);
    mpg123_format_none(decoder);
    mpg123_format(decoder, rate, MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16);
    long fileRate = 0;
    int channels = 0, encoding = 0;
    if (mpg123_open(decoder, ("resources/" + name).c_str()) == MPG123_OK &&
        mpg123_getformat(decoder, &fileRate, &channels, &encoding) == MPG123_OK && channels > 0) {
        std::vector<int16_t> pcm(8192);
        for (;;) {
            size_t done = 0;
            const int result = mpg123_read(decoder, pcm.data(), pcm.size() * 2, &done);
            for (size_t i = 0; i + channels <= done / 2; i += channels) {
                float sum = 0;
                for (int c = 0; c < channels; ++c) sum += pcm[i + c];
                out.push_back(sum / channels / 32768.0f);
            }
            if (result != MPG123_OK) break;
        }
        mpg123_close(decoder);
    }
    mpg123_delete(decoder);
    return out;
}

samples slice(const samples& s, double from, double length) {
    const size_t a = size_t(std::max(0.0, from) * rate);
    const size_t b = std::min(s.size(), size_t(std::max(0.0, from + length) * rate));
    return a < b ? samples(s.begin() + a, s.begin() + b) : samples{};
}

double rms(const samples& s) {
    double sum = 0;
    for (float x : s) sum += double(x) * x;
    return s.empty() ? 0 : std::sqrt(sum / s.size());
}

// Normalised cross-correlation of `pattern` with the recording at `at`.
double correlation(const samples& recording, size_t at, const samples& pattern) {
    double xy = 0, xx = 0, yy = 0;
    for (size_t i = 0; i < pattern.size() && at + i < recording.size(); ++i) {
        xy += double(recording[at + i]) * pattern[i];
        xx += double(recording[at + i]) * recording[at + i];
        yy += double(pattern[i]) * pattern[i];
    }
    return xx > 0 && yy > 0 ? xy / std::sqrt(xx * yy) : 0;
}

struct match {
    double at = -1;  // seconds into the recording where the pattern starts
    double score = 0;
};

// Where in [from, to] (seconds) the pattern fits the recording best: a
// coarse search every 4 samples, then every sample around the best.
match find(const samples& recording, const samples& pattern, double from, double to) {
    match best;
    size_t bestAt = 0;
    const size_t a = size_t(std::max(0.0, from) * rate), b = size_t(std::max(0.0, to) * rate);
    for (size_t at = a; at <= b; at += 4) {
        const double c = correlation(recording, at, pattern);
        if (c > best.score) best.score = c, bestAt = at;
    }
    for (size_t at = bestAt > 4 ? bestAt - 4 : 0; at <= bestAt + 4; ++at) {
        const double c = correlation(recording, at, pattern);
        if (c >= best.score) best.score = c, bestAt = at;
    }
    best.at = double(bestAt) / rate;
    return best;
}

// Least-squares gains of the sounds that play in [from, from + length) of the
// recording, each placed at its start there; and how much of the
// recording's energy they leave unexplained.
struct fit {
    std::vector<double> gains;
    double residual = 1;
};

fit fitSounds(const samples& recording, double from, double length, const std::vector<samples>& sounds,
              const std::vector<double>& starts) {
    const size_t n = sounds.size(), a = size_t(from * rate), count = size_t(length * rate);
    auto value = [&](size_t k, size_t i) {
        const long j = long(a + i) - long(std::lround(starts[k] * rate));
        return j >= 0 && size_t(j) < sounds[k].size() ? double(sounds[k][j]) : 0.0;
    };
    std::vector<std::vector<double>> m(n, std::vector<double>(n + 1, 0));
    double energy = 0;
    for (size_t i = 0; i < count && a + i < recording.size(); ++i) {
        const double y = recording[a + i];
        energy += y * y;
        for (size_t p = 0; p < n; ++p) {
            for (size_t q = 0; q < n; ++q) m[p][q] += value(p, i) * value(q, i);
            m[p][n] += value(p, i) * y;
        }
    }
    for (size_t p = 0; p < n; ++p)  // Gaussian elimination; the sounds differ, so no pivot is 0
        for (size_t r = 0; r < n; ++r)
            if (r != p) {
                const double f = m[r][p] / m[p][p];
                for (size_t q = p; q <= n; ++q) m[r][q] -= f * m[p][q];
            }
    fit result;
    for (size_t p = 0; p < n; ++p) result.gains.push_back(m[p][n] / m[p][p]);
    double left = 0;
    for (size_t i = 0; i < count && a + i < recording.size(); ++i) {
        double y = recording[a + i];
        for (size_t p = 0; p < n; ++p) y -= result.gains[p] * value(p, i);
        left += y * y;
    }
    result.residual = energy > 0 ? left / energy : 1;
    return result;
}

TEST(WholeShowSound, MusicFromTheStartCutAt60AndCuesOnTime) {
    const std::string folder = "showwave";
    std::error_code failed;
    std::filesystem::remove_all(folder, failed);
    ASSERT_TRUE(std::filesystem::create_directory(folder, failed)) << folder << ": " << failed.message();
    const std::string wav = folder + "/show.wav";
    FILE* conf = std::fopen((folder + "/alsoft.conf").c_str(), "w");
    ASSERT_NE(conf, nullptr);
    std::fprintf(conf,
                 "[general]\ndrivers = wave\nchannels = mono\nsample-type = int16\nfrequency = %d\ndither = false\n"
                 "[wave]\nfile = %s\n",
                 rate, wav.c_str());
    std::fclose(conf);

    PrivateDisplay display;
    ASSERT_FALSE(display.name.empty()) << "no virtual X server";
    setenv("DISPLAY", display.name.c_str(), 1);
    setenv("ALSOFT_CONF", (folder + "/alsoft.conf").c_str(), 1);
    setenv("ALSOFT_DRIVERS", "wave", 1);
    using clock = std::chrono::steady_clock;
    double keyA = 0, keyQ = 0, sinceLaunch = 0;
    {
        const clock::time_point launched = clock::now();
        Program program(ZEVORURO2_PROGRAM, folder + "/stdout.txt");
        const std::string window = program.window();
        ASSERT_FALSE(window.empty()) << "no window titled \"Zevoruro 2\"";
        for (int i = 0; i < 60 && program.demandOver(std::chrono::milliseconds(500)) >= 0.1; ++i) {
        }
        const clock::time_point began = clock::now();
        key(window, "a");
        keyA = std::chrono::duration<double>(clock::now() - began).count();
        sinceLaunch = std::chrono::duration<double>(began - launched).count();
        std::this_thread::sleep_until(began + std::chrono::milliseconds(62000));
        const clock::time_point quit = clock::now();
        key(window, "q");
        keyQ = std::chrono::duration<double>(quit - began).count();
        EXPECT_EQ(program.waitForExit(), 0);
    }
    unsetenv("ALSOFT_CONF");
    unsetenv("ALSOFT_DRIVERS");

    const samples recording = readSound(wav);
    ASSERT_GT(recording.size(), size_t((keyQ - keyA) * rate)) << "the recording is shorter than the run";
    // The file ends when the quit key closes the device; the start key came
    // (keyQ - keyA) seconds before that.
    const double startKey = double(recording.size()) / rate - (keyQ - keyA);

    const samples music = decodeMp3("Vexlorn-Quorvane.mp3");
    ASSERT_GT(music.size(), size_t(61 * rate));
    // The music fades in from the first step, alone until the voice comes
    // in 0.2 s later (its file begins with 0.1 s of silence): the first
    // sound of the recording, found closely by its first 0.15 s.
    double onset = 0;
    while (onset < startKey + 5 && rms(slice(recording, onset, 0.01)) < 3e-5) onset += 0.01;
    const match start = find(recording, slice(music, 0, 0.15), onset - 0.1, onset + 0.05);
    std::printf("first sound at %.3f s, the music at %.3f s (correlation %.2f); start key at about %.3f s from the end, %.3f s from the launch\n",
                onset, start.at, start.score, startKey, sinceLaunch);
    EXPECT_GT(start.score, 0.9) << "the first sound is not the music";
    // The key's time is known only to within the program's reaction to it,
    // which a sanitizer build on two busy cores stretches past half a second.
    EXPECT_NEAR(start.at, startKey, 1.0) << "the music starts with the show";
    const double zero = start.at;  // show time 0, within a step

    // Cues: the voice, the landing and the shark's six bolts; each starts at
    // the first step of its window.
    struct cue {
        const char* file;
        double time;
        double length;  // of the file compared
    };
    const std::vector<cue> cues = {
        {"darktime.mp3", 0.1, 2.0},     {"landing.mp3", 29.5, 2.0},     {"fboylas.mp3", 44.9, 0.5},
        {"fboylas.mp3", 45.4, 0.5},     {"fboylas.mp3", 45.9, 0.5},     {"fboylas.mp3", 46.4, 0.5},
        {"fboylas.mp3", 46.9, 0.5},     {"fboylas.mp3", 47.4, 0.5},     {"ambience.mp3", 53.5, 3.0},
    };
    std::vector<double> found;
    for (const cue& c : cues) {
        SCOPED_TRACE(std::string(c.file) + " at " + std::to_string(c.time));
        const match m = find(recording, slice(decodeMp3(c.file), 0, c.length), zero + c.time - 0.24,
                             zero + c.time + 0.24);
        std::printf("%s due at %.2f s: found at %.3f s, correlation %.2f\n", c.file, c.time, m.at - zero, m.score);
        EXPECT_GT(m.score, 0.3);
        EXPECT_NEAR(m.at - zero, c.time, 0.15);
        found.push_back(m.at);
    }

    // The music plays on at the same level to 60 s: over the start it and
    // the voice make up the recording, over its last second before 60 s it
    // and the ambience. Then everything is cut.
    const samples voice = decodeMp3("darktime.mp3"), ambience = decodeMp3("ambience.mp3");
    const fit first = fitSounds(recording, zero + 0.5, 1.5, {music, voice}, {zero, found[0]});
    const fit last = fitSounds(recording, zero + 58.9, 1.0, {music, ambience}, {zero, found.back()});
    std::printf("music gain %.3f at the start, %.3f before 60 s; unexplained %.3f and %.3f\n", first.gains[0],
                last.gains[0], first.residual, last.residual);
    EXPECT_LT(first.residual, 0.05);
    EXPECT_LT(last.residual, 0.05);
    EXPECT_NEAR(last.gains[0], first.gains[0], 0.2 * first.gains[0]) << "the music's level at the end";
    EXPECT_GT(rms(slice(music, 60.3, 1.5)), 0.05) << "the file goes on past 60 s";
    EXPECT_LT(rms(slice(recording, zero + 60.3, keyQ - keyA - 60.5)), 1e-4) << "sound after the end";
}

}  // namespace
