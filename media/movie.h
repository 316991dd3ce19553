// Inside of the media layer's movies, for the layer itself and its tests.
#pragma once

#include <AL/al.h>

struct movieRecord {
    ALuint source = 0;
    ALuint buffer = 0;
    long frames = 0;  // decoded length in sample frames
    long rate = 0;    // sample frames per second: the movie's time scale
};

struct mediaMovieFile {
    int fd = -1;
};
