/*
 * Runs the show's real scene inside the test process with a movie layer that records calls instead
 * of playing media, so tests can step show time on chosen schedules and inspect objects, camera,
 * light and sounds. showDriver is a single instance built on first use: it opens the GL window,
 * installs the recording layer, builds the scene and maps names to sounds and objects. startRun
 * resets the show, the run methods call updateShow at each time of a schedule, snapshot captures
 * the scene's state, and soundCalls filters the recorded calls by sound name. Movie handles are
 * addresses in a small array, mapped back to names through each sound's movie field.
 */
#include "support/showdriver.h"

#include "engine/camera.h"
#include "engine/clock.h"
#include "engine/frame.h"
#include "engine/light.h"
#include "engine/object3D.h"
#include "engine/shell.h"
#include "engine/sound.h"
#include "models/brellikship.h"
#include "models/croatoan.h"
#include "models/crofighter.h"
#include "models/croship.h"
#include "models/dalek.h"
#include "models/dalekship.h"
#include "models/dizadu.h"
#include "models/hawk.h"
#include "models/mamoth.h"
#include "models/shark.h"
#include "models/tank.h"
#include "shapes/billboard.h"
#include "shapes/cube.h"
#include "shapes/cylinder.h"
#include "shapes/plane.h"
#include "shapes/skybox.h"
#include "shapes/sphere.h"
#include "shapes/terrain.h"
#include "show/scene.h"
#include "show/show.h"
#include "support/glwindow.h"
#include "support/silentmedia.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <ostream>
#include <random>

namespace {

// Movie handles of the recording layer: addresses in this array.
char movies[64];
// Counts the handles given out; it wraps at 64, so the 65th file opened gets the same address as
// the first.
int nextMovie = 0;

// The driver whose scene is being built or run.
showDriver* recorder = nullptr;
// The layer's lambdas capture nothing, so they reach the driver through this global.
void record(const char* call, movieHandle m, double value) { recorder->record(call, m, value); }

xyz xyzOf(const vectr& v) { return {v.x, v.y, v.z}; }

// Every file opens; nothing is decoded or played; the calls are recorded.
movieLayer recordingLayer() {
    // Starts from the silent layer and replaces only the handle maker and the five calls that
    // tests check.
    movieLayer m = silentMovieMedia;
    m.newMovieFromFile = [](mediaMovieFile*) { return reinterpret_cast<movieHandle>(&movies[nextMovie++ % 64]); };
    m.startMovie = [](movieHandle h) { record("start", h, 0); };
    m.stopMovie = [](movieHandle h) { record("stop", h, 0); };
    m.setMovieVolume = [](movieHandle h, short v) { record("volume", h, v); };
    // Units are recorded divided by 600: a seek to 1200 units is recorded as 2.
    m.setMovieTimeValue = [](movieHandle h, long units) { record("seek", h, double(units) / 600); };
    return m;
}
const movieLayer recordingMedia = recordingLayer();

}  // namespace

std::ostream& operator<<(std::ostream& out, const soundCall& c) {
    out << c.time << " " << c.call << " " << c.sound;
    // Start and stop carry no value, so none is printed for them.
    if (c.call == "seek" || c.call == "volume") out << " " << c.value;
    return out;
}

const objectState& showSnapshot::operator[](const std::string& name) const {
    auto found = objects.find(name);
    // An unknown name adds a non-fatal test failure and returns a default state, so the test goes
    // on.
    if (found == objects.end()) {
        ADD_FAILURE() << "no scene object named " << name;
        static const objectState none;
        return none;
    }
    return found->second;
}

std::vector<std::string> showSnapshot::shown() const {
    std::vector<std::string> names;
    for (const auto& [name, o] : showDriver::get().objects())
        if (!objects.at(name).hidden) names.push_back(name);
    return names;
}

std::vector<float> steps60Hz(float from, float to) {
    std::vector<float> times;
    // Each time is worked out from its index rather than by adding 1/60 again and again, so
    // rounding does not build up; 0 to 0.1 gives seven times, from 0 to 0.1.
    for (int i = 0;; ++i) {
        float t = float(double(from) + i / 60.0);
        if (t > to) break;
        times.push_back(t);
    }
    return times;
}

std::vector<float> stepsJittered8Hz(float from, float to, unsigned seed) {
    std::mt19937 random(seed);
    // Steps lie between 1/16 and 3/16 s, 1/8 on average, so about eight a second; the same seed
    // always gives the same schedule.
    std::uniform_real_distribution<double> step(0.0625, 0.1875);
    std::vector<float> times;
    for (double t = from; float(t) <= to; t += step(random)) times.push_back(float(t));
    return times;
}

float easeAt(float t, float start, float ramp, float cruise, float from, float to) {
    // easeOverTime reads the global show time, so it is set for the call and then restored.
    const float now = showTime;
    showTime = t;
    const float value = easeOverTime(start, ramp, cruise, from, to);
    showTime = now;
    return value;
}

showDriver& showDriver::get() {
    // Built on the first call and kept until the process exits, so the scene is built only once
    // for all tests.
    static showDriver driver;
    return driver;
}

showDriver::showDriver() {
    ensureGlWindow();
    // recorder and movieMedia are set before buildScene, so the movie calls made while the scene
    // is built go to this driver.
    recorder = this;
    movieMedia = recordingMedia;
    buildScene();
    resetShow();

    using namespace show;
    soundNames = {
        {"sndDarktime", sndDarktime},
        {"sndCroatoan", sndCroatoan},
        {"sndPlanetafterplanet", sndPlanetafterplanet},
        {"sndDrawtheline", sndDrawtheline},
        {"sndAssemblefleet", sndAssemblefleet},
        {"sndNostop", sndNostop},
        {"sndPlanetfall", sndPlanetfall},
        {"sndNohope", sndNohope},
        {"sndZarthreturns", sndZarthreturns},
        {"sndEvil", sndEvil},
        {"sndFboylas1", sndFboylas1},
        {"sndFboylas2", sndFboylas2},
        {"sndFboylas3", sndFboylas3},
        {"sndFboylas4", sndFboylas4},
        {"sndFboylas5", sndFboylas5},
        {"sndFboylas6", sndFboylas6},
        {"sndAlraam1", sndAlraam1},
        {"sndAlraam2", sndAlraam2},
        {"sndDragontir1", sndDragontir1},
        {"sndDragontir2", sndDragontir2},
        {"sndGunfire", sndGunfire},
        {"sndWarning", sndWarning},
        {"sndLanding", sndLanding},
        {"sndMusic", sndMusic},
        {"sndAmbience", sndAmbience},
    };
    objectNames = {
        {"groundTerrain", groundTerrain},
        {"shark1", shark1},
        {"dalekship1", dalekship1},
        {"dalekship2", dalekship2},
        {"dalekship3", dalekship3},
        {"rockyFloor", rockyFloor},
        {"rockyWall", rockyWall},
        {"laser1", laser1},
        {"laser2", laser2},
        {"laser3", laser3},
        {"laser4", laser4},
        {"laser5", laser5},
        {"laser6", laser6},
        {"laser7", laser7},
        {"laser8", laser8},
        {"laser9", laser9},
        {"laser10", laser10},
        {"laser11", laser11},
        {"laser12", laser12},
        {"mamoth1", mamoth1},
        {"bbCroshot", bbCroshot},
        {"bbZoom1", bbZoom1},
        {"bbZoom2", bbZoom2},
        {"bbExpl1", bbExpl1},
        {"bbExpl2", bbExpl2},
        {"bbExpl3", bbExpl3},
        {"bbExpl4", bbExpl4},
        {"bbExpl5", bbExpl5},
        {"bbBoom1", bbBoom1},
        {"bbBoom2", bbBoom2},
        {"bbBoom3", bbBoom3},
        {"bbBoom4", bbBoom4},
        {"bbSparks1", bbSparks1},
        {"bbSparks2", bbSparks2},
        {"bbSparks3", bbSparks3},
        {"bbSparks4", bbSparks4},
        {"brownCyl1", brownCyl1},
        {"brownCyl2", brownCyl2},
        {"brownSphere1", brownSphere1},
        {"brownSphere2", brownSphere2},
        {"croship1", croship1},
        {"croatoan1", croatoan1},
        {"croatoan2", croatoan2},
        {"sparkCube", sparkCube},
        {"croatoan3", croatoan3},
        {"croatoan4", croatoan4},
        {"croship2", croship2},
        {"croship3", croship3},
        {"crofighter1", crofighter1},
        {"crofighter2", crofighter2},
        {"crofighter3", crofighter3},
        {"crofighter4", crofighter4},
        {"crofighter5", crofighter5},
        {"crofighter6", crofighter6},
        {"crofighter7", crofighter7},
        {"crofighter8", crofighter8},
        {"crofighter9", crofighter9},
        {"dalek1", dalek1},
        {"dalek2", dalek2},
        {"dalek3", dalek3},
        {"brellikship1", brellikship1},
        {"brellikship2", brellikship2},
        {"brellikship3", brellikship3},
        {"brellikship4", brellikship4},
        {"sph1", sph1},
        {"sph2", sph2},
        {"sph3", sph3},
        {"sph4", sph4},
        {"sph5", sph5},
        {"sph6", sph6},
        {"sph7", sph7},
        {"sph8", sph8},
        {"sph9", sph9},
        {"sph10", sph10},
        {"hawk1", hawk1},
        {"hawk2", hawk2},
        {"hawk3", hawk3},
        {"hawk4", hawk4},
        {"hawk5", hawk5},
        {"hawk6", hawk6},
        {"fadePlane", fadePlane},
        {"dizadu1", dizadu1},
        {"tank1", tank1},
        {"tank2", tank2},
        {"tank3", tank3},
    };
    // A model registers its parts just before itself and leaves its own
    // hidden flag alone: its visibility is that of the meshes at the ends of
    // its part tree (the parts no other part of it hangs from).
    size_t first = 0;
    // For each named object, its parts are the objectList entries between the previous named
    // object and it; its leaves are those parts that no other of them has as parent. An object
    // without parts gets an empty list, and snapshot then uses its own hidden flag.
    for (const auto& [name, o] : objectNames) {
        size_t at = size_t(std::find(objectList.begin(), objectList.end(), o) - objectList.begin());
        // min keeps the range empty rather than reversed when an object comes before the end of
        // the previous one.
        std::vector<object3D*> parts(objectList.begin() + long(std::min(first, at)), objectList.begin() + long(at));
        std::vector<object3D*>& leaves = leafParts[o];
        for (object3D* p : parts)
            if (std::none_of(parts.begin(), parts.end(), [p](object3D* q) { return q->parent == p; }))
                leaves.push_back(p);
        first = at + 1;
    }
    // The build's calls were recorded before any sound had a name.
    building = false;
    // Now that soundNames is filled, the calls recorded during the build are given their sounds'
    // names.
    for (size_t i = 0; i < built.size(); ++i) built[i].sound = nameOfMovie(builtMovies[i]);
}

std::string showDriver::nameOf(const sound* s) const {
    for (const auto& [name, snd] : soundNames)
        if (snd == s) return name;
    return "?";
}

std::string showDriver::nameOfMovie(const void* movie) const {
    for (const auto& [name, s] : soundNames)
        if (s->movie == movie) return name;
    return "?";
}

// During the build, handles are kept aside to be named later; afterwards each call is named at
// once, "?" for a handle no sound owns.
void showDriver::record(const std::string& call, const void* movie, double value) {
    if (building) {
        built.push_back({showTime, call, "", value});
        builtMovies.push_back(movie);
    } else {
        calls.push_back({showTime, call, nameOfMovie(movie), value});
    }
}

// Clearing calls leaves only this run's calls, while those recorded during the build stay in
// built.
void showDriver::startRun() {
    resetShow();
    sound::rewindAll();
    showTime = 0;
    last = -1;  // the first step may be at 0
    showState = showPlaying;
    calls.clear();
}

void showDriver::stepAt(float t) {
    // last lets the run methods skip the times already stepped.
    showTime = t;
    last = t;
    updateShow();
}

void showDriver::run(const std::vector<float>& times) {
    for (float t : times) stepAt(t);
}

namespace {
// The schedule after `after` up to `to`, ending at `to` exactly.
std::vector<float> continuing(std::vector<float> times, float after, float to) {
    // Times already run and the end itself are dropped, then the end is added, so a run stops at
    // the exact time asked even when it falls off the grid: after 0.5, up to 1.0 at 60 Hz gives
    // 31/60 to 59/60, then 1.0.
    std::vector<float> out;
    for (float t : times)
        if (t > after && t < to) out.push_back(t);
    out.push_back(to);
    return out;
}
}  // namespace

// The grid always starts at 0, so consecutive calls keep to one 60 Hz schedule.
void showDriver::runUntil(float t) { run(continuing(steps60Hz(0, t), last, t)); }

// Consecutive calls with the same seed continue one jittered schedule.
void showDriver::runUntilJittered(float t, unsigned seed) { run(continuing(stepsJittered8Hz(0, t, seed), last, t)); }

showSnapshot showDriver::snapshot() const {
    showSnapshot s;
    for (const auto& [name, o] : objectNames) {
        objectState& state = s.objects[name];
        const std::vector<object3D*>& leaves = leafParts.at(o);
        // A model counts as hidden only when every one of its leaf meshes is hidden.
        state.hidden = leaves.empty() ? o->hidden
                                      : std::all_of(leaves.begin(), leaves.end(), [](object3D* p) { return p->hidden; });
        state.position = xyzOf(o->position);
        state.rotation = xyzOf(o->rotation);
        state.size = o->size;
        state.colour = {o->colour[0], o->colour[1], o->colour[2], o->colour[3]};
        state.translucent = o->translucent;
        state.flatShading = o->flatShading;
        state.parent = o->parent;
    }
    s.eye = xyzOf(camera.position);
    s.target = xyzOf(camera.target);
    using namespace show;
    // The sky box is named by pointer comparison; any other one reads as "other".
    s.skybox = currentSkybox == spaceSkybox    ? "spaceSkybox"
               : currentSkybox == sky12Skybox  ? "sky12Skybox"
               : currentSkybox == firstSkybox ? "firstSkybox"
                                               : "other";
    s.fadeAlpha = fadePlane->colour[3];
    s.light0Position = xyzOf(light0->position);
    s.light0Enabled = light0->enabled;
    s.state = showState;
    return s;
}

std::vector<soundCall> showDriver::soundCalls(const std::string& name) const {
    std::vector<soundCall> out;
    // Only calls made since startRun are held here, not those made while the scene was built.
    for (const soundCall& c : calls)
        if (c.sound == name) out.push_back(c);
    return out;
}
