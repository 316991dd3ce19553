// What the real program did and at which show time, read from the log that
// the library preloaded into it writes (tests/showlog/): each frame it
// showed, each time its idle step was set or cleared, and each sound it
// started or stopped, with the sound device's clock. A test of the program
// in real time judges it by these times, never by when it expected them.
//
//   showLog log("run.log");
//   Program program(ZEVORURO2_PROGRAM, "out.txt", "", "", log.environment());
//   ...
//   const long run = startPlaying(log, program, window);  // "a", once it has taken
//   const float s = pauseAt(log, program, 12.05f);    // the paused frame's show time
#pragma once

#include <array>
#include <chrono>
#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <vector>

class Program;
struct image;

struct showEvent {
    std::string what;    // "swap", "idle", "source", "start", "stop", "key" or "hold"
    float time = 0;      // the program's show time
    double device = -1;  // seconds the sound device had played; -1: no device
    std::string detail;  // idle: "on" or "off"; key: the key; hold: its number;
                         // the others: the sound source
    std::string sound;   // source, start and stop: the file the source plays
};

class showLog {
public:
    explicit showLog(std::string file);  // starts it empty
    // The "NAME=value" entries that make a program write this log and take
    // holds.
    std::vector<std::string> environment() const;
    // Asks the program to pause on its first frame at or after a show time
    // (to the millisecond): the number the log's "hold" event will carry.
    long hold(float time);
    // Every event so far.
    const std::vector<showEvent>& events();
    // Waits until an event from index `from` on matches: its index, or -1
    // once the timeout has passed or the program has ended.
    long waitFor(size_t from, const std::function<bool(const showEvent&)>& matches, Program& program,
                 std::chrono::milliseconds timeout = std::chrono::seconds(180));
    // Show times of the frames shown from index `from` on.
    std::vector<float> frames(size_t from = 0);

private:
    std::string path;
    long holds = 0;
    std::vector<showEvent> read;
    long readTo = 0;                           // bytes parsed
    std::map<std::string, std::string> files;  // of each sound source
};

// Starts the show ("a") and waits until the program has taken the key: the
// log's index of that key, after which every event is of the new run, or -1.
long startPlaying(showLog& log, Program& program, const std::string& window);

// Pauses the show on its first frame at or after `time` through a hold, and
// waits until the pause has taken: with a frame of the show before `time`
// seen, that frame is at `time` itself, however slow the program. Returns
// the show time of the frame on screen, or -1 if the show did not get there
// or did not pause. The run must be the one it is meant for: after a new
// "a", only once startPlaying has returned.
float pauseAt(showLog& log, Program& program, float time);

// The first of the steps whose show time lies in the window, or -1.
float firstStepIn(const std::vector<float>& steps, const std::function<bool(double)>& window);

// A frame of the real program: the show paused at about `aim`, where what
// `expect` checks holds from `from` to `to` (show times).
struct timedShot {
    float aim, from, to;
    const char* file;  // the screenshot
    std::function<void(const image&, float time)> expect;
};

// Where and when a shot was taken.
struct takenShot {
    float time = -1;  // show time of the frame, -1 if never taken
    int print = -1;   // which camera print ("c" at the pause) is its own
};

// Starts the show ("a") and takes the shots in turn: pauses, prints the
// camera, reads the window, checks it at the show time the frame has, and
// lets the show go on. A pause that lands outside a shot's stretch is taken
// again from a restart, up to three times. Ends with the show playing on
// after the last shot; `runStart` is the log's index of the "a" that started
// that run.
std::vector<takenShot> takeShots(showLog& log, Program& program, const std::string& window,
                                 const std::vector<timedShot>& shots, size_t& runStart);

// The camera prints ("c") in a program's standard output: eye x, y, z and
// target x, y, z each.
std::vector<std::array<float, 6>> cameraPrints(const std::string& output);
// Expects the camera print of a shot to show the eye and target given, to
// its two decimals.
void expectPrint(const std::vector<std::array<float, 6>>& prints, const timedShot& shot, const takenShot& taken,
                 const std::array<float, 6>& expected);
