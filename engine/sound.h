// Sounds: one mp3 file from resources/ played as a movie of the media layer.
#pragma once

#include <string>
#include <vector>

struct movieRecord;
using movieHandle = movieRecord*;
struct mediaMovieFile;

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

// The media-layer operations the movie functions call, kept in one table so
// that a test can put a recording stand-in in place of the real layer.
struct movieLayer {
    short (*resolvePath)(const std::string& path, bool mustExist);
    short (*openMovieFile)(const std::string& path, mediaMovieFile** file);
    movieHandle (*newMovieFromFile)(mediaMovieFile* file);
    void (*closeMovieFile)(mediaMovieFile* file);
    void (*startMovie)(movieHandle movie);
    void (*stopMovie)(movieHandle movie);
    void (*setMovieVolume)(movieHandle movie, short volume);
    long (*getMovieTimeScale)(movieHandle movie);
    void (*setMovieTimeValue)(movieHandle movie, long units);
    void (*moviesTask)();
    void (*disposeMovie)(movieHandle movie);
};
extern movieLayer movieMedia;
// The real media layer's table, to put back after a test.
extern const movieLayer realMovieMedia;
