#include "media/movie.h"

#include <AL/alc.h>
#include <AL/alext.h>
#include <fcntl.h>
#include <glob.h>
#include <mpg123.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "media/media.h"

namespace {

bool started = false;
ALCdevice* device = nullptr;
ALCcontext* context = nullptr;
std::vector<movieRecord*> movies;

// Without any usable output the device is a loopback one, which mixes only
// when asked: it is kept up with the wall clock so that positions still run.
constexpr int loopbackRate = 44100;
LPALCRENDERSAMPLESSOFT renderSamples = nullptr;
std::chrono::steady_clock::time_point lastRender;
double framesOwed = 0;

bool exists(const char* path) {
    struct stat info;
    return stat(path, &info) == 0;
}

// Whether this machine shows any sound output: an ALSA playback device, an
// OSS device, or a sound server.
bool hasSoundOutput() {
    glob_t found;
    bool alsa = glob("/dev/snd/pcmC*D*p", 0, nullptr, &found) == 0 && found.gl_pathc > 0;
    globfree(&found);
    if (alsa || exists("/dev/dsp") || std::getenv("PULSE_SERVER")) return true;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    return runtime && exists((std::string(runtime) + "/pulse/native").c_str());
}

bool openLoopback() {
    auto openDevice = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
        alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    renderSamples =
        reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    if (!openDevice || !renderSamples) return false;
    device = openDevice(nullptr);
    if (!device) return false;
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT,
                                 ALC_SHORT_SOFT, ALC_FREQUENCY, loopbackRate, 0};
    context = alcCreateContext(device, attributes);
    lastRender = std::chrono::steady_clock::now();
    return context != nullptr;
}

ALint stateOf(const movieRecord* movie) {
    ALint state = AL_INITIAL;
    alGetSourcei(movie->source, AL_SOURCE_STATE, &state);
    return state;
}

bool isPlaying(const movieRecord* movie) { return stateOf(movie) == AL_PLAYING; }

// Mixes (into nothing) the time passed since the last call, before any
// change of state, so that the loopback device keeps pace with a real one.
void catchUp() {
    if (!renderSamples) return;
    auto now = std::chrono::steady_clock::now();
    framesOwed += std::chrono::duration<double>(now - lastRender).count() * loopbackRate;
    lastRender = now;
    if (std::none_of(movies.begin(), movies.end(), isPlaying)) {
        framesOwed = 0;  // nothing moves while everything is stopped
        return;
    }
    // Past the longest movie's length, more mixing changes nothing.
    double longest = 0;
    for (const movieRecord* m : movies) longest = std::max(longest, double(m->frames) / m->rate);
    framesOwed = std::min(framesOwed, longest * loopbackRate + 1);
    static short scratch[2 * 4096];
    while (framesOwed >= 1) {
        int n = int(std::min(framesOwed, 4096.0));
        renderSamples(device, scratch, n);
        framesOwed -= n;
    }
}

// Releases the context and the device, whichever exist; a context that was
// never made current is released all the same.
void closeDevice() {
    if (context) {
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(context);
    }
    if (device) alcCloseDevice(device);
    context = nullptr;
    device = nullptr;
    renderSamples = nullptr;
}

void freeMovie(movieRecord* movie) {
    alDeleteSources(1, &movie->source);
    alDeleteBuffers(1, &movie->buffer);
    delete movie;
}

// Room for the samples the decoder expects, so that the vector does not
// grow as it fills. The estimate comes from the file's header, which can
// claim anything: no more is taken than the file's size could hold at
// mp3's lowest bit rate, nor over 32 MB (past it the vector grows).
void reserveForEstimate(mpg123_handle* decoder, int fd, int channels, std::vector<short>& samples) {
    const off_t frames = mpg123_length(decoder);
    struct stat info;
    if (frames <= 0 || channels <= 0 || fstat(fd, &info) != 0 || info.st_size <= 0) return;
    // 8 kbit/s at 24 kHz: 576 samples a channel in 24 bytes.
    const double mostFrames = double(info.st_size) * 24.0;
    const double wanted = std::min(double(frames), mostFrames) * channels;
    samples.reserve(size_t(std::min(wanted, double(1 << 24))));
}

bool decodeMp3(int fd, std::vector<short>& samples, long& rate, int& channels) {
    int error = MPG123_OK;
    mpg123_handle* decoder = mpg123_new(nullptr, &error);
    if (!decoder) return false;
    mpg123_param(decoder, MPG123_ADD_FLAGS, MPG123_QUIET, 0);
    // Signed 16-bit at the file's own rate and channel count.
    mpg123_format_none(decoder);
    const long* rates = nullptr;
    size_t rateCount = 0;
    mpg123_rates(&rates, &rateCount);
    for (size_t i = 0; i < rateCount; ++i)
        mpg123_format(decoder, rates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16);

    rate = 0;
    channels = 0;
    int encoding = 0;
    bool ok = mpg123_open_fd(decoder, fd) == MPG123_OK &&
              mpg123_getformat(decoder, &rate, &channels, &encoding) == MPG123_OK;
    if (ok) {
        reserveForEstimate(decoder, fd, channels, samples);
        unsigned char chunk[65536];
        for (;;) {
            size_t done = 0;
            int result = mpg123_read(decoder, chunk, sizeof chunk, &done);
            if (result == MPG123_NEW_FORMAT) mpg123_getformat(decoder, &rate, &channels, &encoding);
            const short* pcm = reinterpret_cast<const short*>(chunk);
            samples.insert(samples.end(), pcm, pcm + done / sizeof(short));
            if (result != MPG123_OK && result != MPG123_NEW_FORMAT) break;
        }
        mpg123_close(decoder);
    }
    mpg123_delete(decoder);
    return ok && rate > 0 && (channels == 1 || channels == 2) && samples.size() >= size_t(channels);
}

}  // namespace

void initMedia() {
    if (started) return;
    started = true;
    bool silent = false;
    // With no sound card OpenAL Soft's usual backends fail to open a device;
    // its null backend then plays in silence, keeping time like a real one.
    // A user's own choice of backends (directly or in a config file) stands.
    if (!std::getenv("ALSOFT_DRIVERS") && !std::getenv("ALSOFT_CONF") && !hasSoundOutput()) {
        setenv("ALSOFT_DRIVERS", "null", 1);
        silent = true;
    }
    device = alcOpenDevice(nullptr);
    if (device) {
        context = alcCreateContext(device, nullptr);
        if (!context) closeDevice();
    }
    if (!device) {
        silent = true;
        if (!openLoopback()) closeDevice();
    }
    if (context) alcMakeContextCurrent(context);
    if (silent) std::puts("no sound device: sound is off");
    mpg123_init();
    // Closing the device at any exit keeps OpenAL Soft from complaining.
    std::atexit(exitMedia);
}

void exitMedia() {
    while (!movies.empty()) mediaDisposeMovie(movies.back());
    closeDevice();
}

short mediaOpenMovieFile(const std::string& path, mediaMovieFile** file) {
    if (!file) return mediaFileUnreadable;
    *file = nullptr;
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return errno == ENOENT || errno == ENOTDIR ? mediaFileNotFound : mediaFileUnreadable;
    struct stat info;
    if (fstat(fd, &info) != 0 || S_ISDIR(info.st_mode)) {
        close(fd);
        return mediaFileUnreadable;
    }
    *file = new mediaMovieFile{fd};
    return mediaNoError;
}

void mediaCloseMovieFile(mediaMovieFile* file) {
    if (!file) return;
    close(file->fd);
    delete file;
}

movieRecord* mediaNewMovieFromFile(mediaMovieFile* file) {
    if (!file) return nullptr;
    initMedia();
    if (!context) return nullptr;
    std::vector<short> samples;
    long rate = 0;
    int channels = 0;
    if (!decodeMp3(file->fd, samples, rate, channels)) return nullptr;

    alGetError();
    auto* movie = new movieRecord;
    movie->rate = rate;
    movie->frames = long(samples.size() / size_t(channels));
    alGenBuffers(1, &movie->buffer);
    alBufferData(movie->buffer, channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16,
                 samples.data(), ALsizei(movie->frames * channels * sizeof(short)), ALsizei(rate));
    alGenSources(1, &movie->source);
    alSourcei(movie->source, AL_BUFFER, ALint(movie->buffer));
    if (alGetError() != AL_NO_ERROR) {
        freeMovie(movie);
        return nullptr;
    }
    movies.push_back(movie);
    return movie;
}

void mediaStartMovie(movieRecord* movie) {
    if (!movie) return;
    catchUp();
    // A stopped source has played to its end and stays there; only a seek
    // makes it startable again.
    ALint state = stateOf(movie);
    if (state == AL_INITIAL || state == AL_PAUSED) alSourcePlay(movie->source);
}

void mediaStopMovie(movieRecord* movie) {
    if (!movie) return;
    catchUp();
    if (stateOf(movie) == AL_PLAYING) alSourcePause(movie->source);
}

void mediaSetMovieVolume(movieRecord* movie, short volume) {
    if (!movie) return;
    alSourcef(movie->source, AL_GAIN, std::max<short>(volume, 0) / 256.0f);
}

long mediaGetMovieTimeScale(movieRecord* movie) { return movie ? movie->rate : 0; }

void mediaSetMovieTimeValue(movieRecord* movie, long units) {
    if (!movie) return;
    catchUp();
    units = std::clamp(units, 0L, movie->frames - 1);
    // A source at its end is set back to the start state first, so that the
    // new position is where its next start begins.
    if (stateOf(movie) == AL_STOPPED) alSourceRewind(movie->source);
    alSourcei(movie->source, AL_SAMPLE_OFFSET, ALint(units));
}

void mediaMoviesTask() {
    if (!context) return;
    catchUp();
    alGetError();  // nothing reads OpenAL's error state; keep it from sticking
}

void mediaDisposeMovie(movieRecord* movie) {
    if (!movie) return;
    auto it = std::find(movies.begin(), movies.end(), movie);
    if (it == movies.end()) return;
    movies.erase(it);
    freeMovie(movie);
}
