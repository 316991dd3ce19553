// The whole show in real time, its sound recorded by OpenAL Soft's wave
// backend: the music starts with the show and is cut at its end, and each cue
// starts on the first step of its window, as the program's log of its steps
// and sounds tells (support/showlog.h). Each sound is then found in the
// recording where the device's clock put its start, by cross-correlating it
// with the decoded file.
#include "support/program.h"
#include "support/showlog.h"

#include <gtest/gtest.h>
#include <mpg123.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr int rate = 44100;
using samples = std::vector<float>;
using window = std::function<bool(double)>;
// How far from the device clock's reading at its start a sound is heard: the
// device mixes in blocks of about 20 ms.
constexpr double heard = 0.03;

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

// The steps of a run and the sounds it started and stopped, from the log.
struct soundEvent {
    float time;     // show time of the step
    double device;  // where in the recording, in seconds
};
std::vector<soundEvent> eventsOf(const std::vector<showEvent>& events, const std::string& what,
                                 const std::string& file) {
    std::vector<soundEvent> out;
    for (const showEvent& e : events)
        if (e.what == what && e.sound == file) out.push_back({e.time, e.device});
    return out;
}
std::vector<float> timesOf(const std::vector<soundEvent>& events, float from = 0) {
    std::vector<float> times;
    for (const soundEvent& e : events)
        if (e.time >= from) times.push_back(e.time);
    return times;
}

// The recording from its first sample: what the sound device played, and
// where the log puts each start and stop on the device's clock.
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
    showLog log(folder + "/show.log");
    std::vector<showEvent> events;
    {
        std::vector<std::string> environment = log.environment();
        environment.push_back("ALSOFT_CONF=" + folder + "/alsoft.conf");
        environment.push_back("ALSOFT_DRIVERS=wave");
        Program program(ZEVORURO2_PROGRAM, folder + "/stdout.txt", "", "", environment);
        const std::string window = program.window();
        ASSERT_FALSE(window.empty()) << "no window titled \"Zevoruro 2\"";
        ASSERT_TRUE(program.waitUntilIdle()) << "start-up did not end";
        // Counted from the "a" the program took: a frame drawn before it is
        // none of the show's.
        const long started = startPlaying(log, program, window);
        ASSERT_GE(started, 0) << "the show did not start";
        // The idle step is cleared on the step after the show's last.
        const long ended = log.waitFor(
            size_t(started), [](const showEvent& e) { return e.what == "idle" && e.detail == "off"; }, program);
        ASSERT_GE(ended, 0) << "the show did not end";
        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
        key(window, "q");
        EXPECT_EQ(program.waitForExit(), 0);
        events.assign(log.events().begin() + started, log.events().end());
    }
    const samples recording = readSound(wav);
    std::vector<float> steps;
    for (const showEvent& e : events)
        if (e.what == "swap") steps.push_back(e.time);
    ASSERT_GT(steps.size(), 10u);
    // The show ends on its first step at or after 60 s.
    const float end = firstStepIn(steps, [](double t) { return t >= 60; });
    EXPECT_EQ(steps.back(), end) << "steps after the end";

    // The music starts on the first step and is cut on the last.
    const std::string musicFile = "Vexlorn-Quorvane.mp3";
    const std::vector<soundEvent> musicStarts = eventsOf(events, "start", musicFile),
                                  musicStops = eventsOf(events, "stop", musicFile);
    ASSERT_EQ(timesOf(musicStarts), std::vector<float>{steps[0]});
    ASSERT_EQ(timesOf(musicStops), std::vector<float>{end});
    const double musicAt = musicStarts[0].device, cutAt = musicStops[0].device;
    std::printf("%zu steps, the first at %.3f s, the last at %.3f s; the longest %.3f s apart\n", steps.size(),
                steps[0], end, [&] {
                    float longest = 0;
                    for (size_t i = 1; i < steps.size(); ++i) longest = std::max(longest, steps[i] - steps[i - 1]);
                    return longest;
                }());

    // Each cue starts on the first step of its window, no earlier and no
    // later: the voice, the landing, the shark's six bolts and the ambience.
    struct cue {
        const char* file;
        std::vector<window> windows;
        double length;    // of the file compared with the recording
        float from = 0;   // the starts counted: from this show time on
    };
    const auto from = [](double a) { return window([=](double t) { return t >= a; }); };
    const std::vector<cue> cues = {
        {"darktime.mp3", {[](double t) { return t >= 0.1 && t <= 5.5; }}, 2.0},
        {"landing.mp3", {[](double t) { return t > 29.5 && t < 31.8; }}, 2.0},
        {"fboylas.mp3", {from(44.9), from(45.4), from(45.9), from(46.4), from(46.9), from(47.4)}, 0.5, 44},
        {"ambience.mp3", {from(53.5)}, 3.0},
    };
    std::map<std::string, double> firstFound;
    for (const cue& c : cues) {
        SCOPED_TRACE(c.file);
        std::vector<float> due;
        for (const window& w : c.windows) due.push_back(firstStepIn(steps, w));
        const std::vector<soundEvent> starts = eventsOf(events, "start", c.file);
        EXPECT_EQ(timesOf(starts, c.from), due);
        // Each start is heard where the device's clock put it.
        const samples pattern = slice(decodeMp3(c.file), 0, c.length);
        for (const soundEvent& s : starts) {
            if (s.time < c.from) continue;
            const match m = find(recording, pattern, s.device - 0.25, s.device + 0.25);
            std::printf("%s started at %.3f s: device %.3f s, heard %+.3f s from it, correlation %.2f\n", c.file,
                        s.time, s.device, m.at - s.device, m.score);
            EXPECT_GT(m.score, 0.3) << "at " << s.time;
            EXPECT_NEAR(m.at, s.device, heard) << "at " << s.time;
            firstFound.emplace(c.file, m.at);
        }
    }

    // Nothing before the music; the music plays on at the same level up to
    // its cut: over the start it and the voice make up the recording, over
    // its last second it and the ambience. Then everything is silent.
    const samples music = decodeMp3(musicFile);
    const match musicHeard = find(recording, slice(music, 0, 0.15), musicAt - 0.25, musicAt + 0.25);
    EXPECT_GT(musicHeard.score, 0.9) << "the first sound is not the music";
    EXPECT_NEAR(musicHeard.at, musicAt, heard);
    EXPECT_LT(rms(slice(recording, 0, musicAt - 0.02)), 3e-5) << "sound before the music";
    const samples voice = decodeMp3("darktime.mp3"), ambience = decodeMp3("ambience.mp3");
    // The fits need each sound where it was heard, to the sample.
    const double musicFound = musicHeard.at;
    const fit first = fitSounds(recording, musicAt + 0.5, 1.5, {music, voice}, {musicFound, firstFound["darktime.mp3"]});
    const fit last = fitSounds(recording, cutAt - 1.1, 1.0, {music, ambience}, {musicFound, firstFound["ambience.mp3"]});
    std::printf("music gain %.3f at the start, %.3f before the cut; unexplained %.3f and %.3f\n", first.gains[0],
                last.gains[0], first.residual, last.residual);
    EXPECT_LT(first.residual, 0.05);
    EXPECT_LT(last.residual, 0.05);
    EXPECT_NEAR(last.gains[0], first.gains[0], 0.2 * first.gains[0]) << "the music's level at the end";
    // Loud enough past the cut, wherever a slow machine's last step puts
    // it, for the silence after it to be the cut's.
    EXPECT_GT(rms(slice(music, cutAt - musicAt + 0.2, 1.5)), 0.01) << "the file goes on past the cut";
    double lastStop = cutAt;
    for (const showEvent& e : events)
        if (e.what == "stop") lastStop = std::max(lastStop, e.device);
    ASSERT_GT(double(recording.size()) / rate, lastStop + 1) << "the recording ends before the quit key";
    EXPECT_LT(rms(slice(recording, lastStop + 0.05, double(recording.size()) / rate)), 1e-4) << "sound after the end";
}

}  // namespace
