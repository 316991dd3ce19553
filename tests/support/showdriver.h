// Step driver for the show script. The whole scene is built once per test
// process, on the test window, with a recording media layer under the
// sounds; a run then starts as the start key starts it and steps the
// timeline over a schedule of show times, one updateShow per time.
//
//   showDriver& show = showDriver::get();
//   show.startRun();
//   show.runUntil(12.5);                    // 60 Hz steps, the last at 12.5
//   showSnapshot s = show.snapshot();
//   EXPECT_FALSE(s["sph7"].hidden);
//   EXPECT_EQ(s["sph7"].colour, (rgba{1, 0, 0, 1}));
//   EXPECT_EQ(show.soundCalls("sndDarktime"), (std::vector<soundCall>{...}));
#pragma once

#include <array>
#include <map>
#include <string>
#include <utility>
#include <vector>

class object3D;
class sound;

using xyz = std::array<float, 3>;
using rgba = std::array<float, 4>;

// What a scene sets on one object.
struct objectState {
    bool hidden = false;  // of a model: every mesh under it is hidden
    xyz position{};
    xyz rotation{};
    float size = 1;
    rgba colour{};
    bool translucent = false;
    bool flatShading = true;
    const object3D* parent = nullptr;
};

// The state of the show after a step.
struct showSnapshot {
    std::map<std::string, objectState> objects;  // every scene object, by its name
    xyz eye{};
    xyz target{};
    std::string skybox;  // "firstSkybox", "spaceSkybox", "sky12Skybox" or "other"
    float fadeAlpha = 0;
    xyz light0Position{};
    bool light0Enabled = false;
    int state = 0;  // showState

    // The named object's state; a name that is not in the show fails the test.
    const objectState& operator[](const std::string& name) const;
    // Names of the objects that are not hidden, in construction order.
    std::vector<std::string> shown() const;
};

// One call that reached the media layer: "start", "stop", "seek" (value in
// seconds) or "volume" (value on the layer's scale, 0 to 256).
struct soundCall {
    float time;  // show time of the step that made it
    std::string call;
    std::string sound;
    double value = 0;
    bool operator==(const soundCall& o) const {
        return time == o.time && call == o.call && sound == o.sound && value == o.value;
    }
};
std::ostream& operator<<(std::ostream& out, const soundCall& c);

// Schedules of show times, from `from` up to and including `to`: steps of
// 1/60 s, or of 1/8 s each varied by up to half its length (fixed seed).
std::vector<float> steps60Hz(float from, float to);
std::vector<float> stepsJittered8Hz(float from, float to, unsigned seed = 1);

// E of the scene tables (easeOverTime) at show time t.
float easeAt(float t, float start, float ramp, float cruise, float from, float to);

class showDriver {
public:
    // The driver of this process; builds the scene on first use.
    static showDriver& get();

    // As the start key: resetShow, every sound stopped and rewound, show time
    // 0, showPlaying. Forgets the recorded sound calls.
    void startRun();
    // One step: showTime := t, then updateShow (whatever the show state).
    void stepAt(float t);
    void run(const std::vector<float>& times);
    // Steps on from the last step (exclusive) to t (inclusive), at 60 Hz or
    // on the jittered 8 Hz schedule; the last step is at t exactly.
    void runUntil(float t);
    void runUntilJittered(float t, unsigned seed = 1);
    float lastStep() const { return last; }  // -1 before the first step of a run

    showSnapshot snapshot() const;

    // Sound calls recorded since startRun, all or of one sound.
    const std::vector<soundCall>& soundCalls() const { return calls; }
    std::vector<soundCall> soundCalls(const std::string& name) const;
    // The calls made while the scene was built (the volumes).
    const std::vector<soundCall>& buildCalls() const { return built; }
    void forgetSoundCalls() { calls.clear(); }

    // The show's scene objects (85) and sounds (25) by name, in construction order.
    const std::vector<std::pair<std::string, object3D*>>& objects() const { return objectNames; }
    const std::vector<std::pair<std::string, sound*>>& sounds() const { return soundNames; }
    std::string nameOf(const sound* s) const;
    std::string nameOfMovie(const void* movie) const;

    // Recording hooks for the media layer.
    void record(const std::string& call, const void* movie, double value);

private:
    showDriver();
    std::vector<std::pair<std::string, object3D*>> objectNames;
    std::vector<std::pair<std::string, sound*>> soundNames;
    std::vector<soundCall> calls;
    std::vector<soundCall> built;
    std::vector<const void*> builtMovies;  // named once the build is over
    std::map<const object3D*, std::vector<object3D*>> leafParts;
    bool building = true;
    float last = -1;
};
