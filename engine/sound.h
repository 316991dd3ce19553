// Sounds: one mp3 file from resources/ played as a movie of the media layer.
#pragma once

#include <string>
#include <vector>

struct movieRecord;
using movieHandle = movieRecord*;

class sound {
public:
    movieHandle movie = nullptr;
    bool playing = false;
    bool paused = false;

    explicit sound(const std::string& fileName);
    sound(const sound&) = delete;             // two copies would release one movie twice
    sound& operator=(const sound&) = delete;
    virtual ~sound();

    void play();
    void stop();
    void pause();
    void resume();
    void setVolume(float v);
    void seek(float seconds);

    static void pauseAll();
    static void resumeAll();
    static void rewindAll();
    static void stopAll();
};

extern std::vector<sound*> soundList;
extern bool movieStarted;

movieHandle loadMovie(const std::string& fileName);
void startMovie(movieHandle movie);
void stopMovie(movieHandle movie);
void disposeMovie(movieHandle movie);
void setMovieVolume(movieHandle movie, float v);
void seekMovie(movieHandle movie, float seconds);
void serviceMovies();
