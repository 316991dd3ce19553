/*
 * Sounds wrap one movie of the media layer each. The constructor loads it through loadMovie and
 * lists the sound in soundList only when a movie came back; the destructor unlists and disposes
 * it. Every movie function below calls the layer through the movieMedia table, and movieStarted,
 * set by the first startMovie, gates stopping, disposing and servicing. play, pause, resume and
 * stop track playing and paused, so a repeated call does nothing.
 */
#include "engine/sound.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>

#include "engine/resources.h"
#include "media/media.h"

const movieLayer realMovieMedia = {
    mediaResolvePath,       mediaOpenMovieFile,    mediaNewMovieFromFile,  mediaCloseMovieFile,
    mediaStartMovie,        mediaStopMovie,        mediaSetMovieVolume,    mediaGetMovieTimeScale,
    mediaSetMovieTimeValue, mediaMoviesTask,       mediaDisposeMovie,
};
// A mutable copy of the real table; replacing its entries redirects every movie function below.
movieLayer movieMedia = realMovieMedia;

// Holds only sounds whose load gave a movie, so the static *All functions walk just those.
std::vector<sound*> soundList;
bool movieStarted = false;

sound::sound(const std::string& fileName) : movie(loadMovie(fileName)) {
    if (movie) soundList.push_back(this);
}

sound::~sound() {
    soundList.erase(std::remove(soundList.begin(), soundList.end(), this), soundList.end());
    disposeMovie(movie);
}

void sound::play() {
    if (playing) return;
    startMovie(movie);
    playing = true;
}

void sound::stop() {
    if (!playing) return;
    stopMovie(movie);
    playing = false;
    paused = false;
}

// playing stays true, so play does nothing after a pause; resume restarts the movie, and stop
// clears both flags.
void sound::pause() {
    if (!playing) return;
    stopMovie(movie);
    paused = true;
}

void sound::resume() {
    if (!paused) return;
    startMovie(movie);
    paused = false;
}

void sound::setVolume(float v) { setMovieVolume(movie, v); }
void sound::seek(float seconds) { seekMovie(movie, seconds); }

void sound::pauseAll() {
    for (sound* s : soundList) s->pause();
}
void sound::resumeAll() {
    for (sound* s : soundList) s->resume();
}
void sound::stopAll() {
    for (sound* s : soundList) s->stop();
}
// Each sound ends stopped with its time value set to zero.
void sound::rewindAll() {
    for (sound* s : soundList) {
        s->stop();
        s->seek(0);
    }
}

movieHandle loadMovie(const std::string& fileName) {
    std::string path = resourcePath() + fileName;
    // A path too long for the loaders' path buffer is treated as not there.
    if (path.size() > maxResourcePathLength) {
        std::printf("OpenMovieFile returned %d\n", mediaFileNotFound);
        return nullptr;
    }
    if (movieMedia.resolvePath(path, false) != mediaNoError) {
        std::printf("error getting FSSpec for sound file: %s\n", path.c_str());
        return nullptr;
    }
    mediaMovieFile* file = nullptr;
    short code = movieMedia.openMovieFile(path, &file);
    if (code != mediaNoError) {
        std::printf("OpenMovieFile returned %d\n", code);
        return nullptr;
    }
    movieHandle movie = movieMedia.newMovieFromFile(file);
    // The file is closed whether or not a movie came from it; a null movie is returned as it is.
    movieMedia.closeMovieFile(file);
    return movie;
}

void startMovie(movieHandle movie) {
    movieMedia.startMovie(movie);
    movieStarted = true;
}

// Until some movie anywhere has been started, stopping, disposing and servicing make no layer
// call.
void stopMovie(movieHandle movie) {
    if (movieStarted) movieMedia.stopMovie(movie);
}

void disposeMovie(movieHandle movie) {
    if (movieStarted) movieMedia.disposeMovie(movie);
}

void setMovieVolume(movieHandle movie, float v) {
    // Not a number counts as silence; 1.0 gives 127, half the layer's full 256.
    float clamped = v > 1.0f ? 1.0f : v > 0.0f ? v : 0.0f;
    // For example 0.5 gives floor(63.5) = 63; 2.0 is clamped to 1 and gives 127, and -1 gives 0.
    movieMedia.setMovieVolume(movie, short(std::floor(127.0 * clamped)));
}

void seekMovie(movieHandle movie, float seconds) {
    // Seconds become time-scale units, truncated toward zero: a scale of 600 and 1.5 s give 900,
    // and -0.5 s gives -300.
    double units = std::trunc(double(movieMedia.getMovieTimeScale(movie)) * seconds);
    long value = 0;
    // Out-of-range products are clamped rather than converted, because converting a double outside
    // long's range is undefined.
    if (units >= double(LONG_MAX))
        value = LONG_MAX;
    else if (units <= double(LONG_MIN))
        value = LONG_MIN;
    else if (units == units)  // NaN stays 0
        value = long(units);
    movieMedia.setMovieTimeValue(movie, value);
}

void serviceMovies() {
    if (movieStarted) movieMedia.moviesTask();
}
