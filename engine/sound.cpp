#include "engine/sound.h"

// Interim stand-ins until the media layer exists: no sound opens.
std::vector<sound*> soundList;
bool movieStarted = false;

sound::sound(const std::string& fileName) : movie(loadMovie(fileName)) {}
sound::~sound() {}
void sound::play() {}
void sound::stop() {}
void sound::pause() {}
void sound::resume() {}
void sound::setVolume(float) {}
void sound::seek(float) {}
void sound::pauseAll() {}
void sound::resumeAll() {}
void sound::rewindAll() {}
void sound::stopAll() {}
movieHandle loadMovie(const std::string&) { return nullptr; }
void startMovie(movieHandle) {}
void stopMovie(movieHandle) {}
void disposeMovie(movieHandle) {}
void setMovieVolume(movieHandle, float) {}
void seekMovie(movieHandle, float) {}
void serviceMovies() {}
