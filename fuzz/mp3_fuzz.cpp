// The mp3 loader: open, decode the whole file into a movie, seek, release.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "fuzz/support.h"
#include "media/media.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    enterFuzzFolder();
    // Selects the audio library's null driver, so decoding needs no sound device.
    setenv("ALSOFT_DRIVERS", "null", 1);
    initMedia();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = "resources/" + writeResource("input.mp3", data, size);
    mediaMovieFile* file = nullptr;
    if (mediaOpenMovieFile(path, &file) != mediaNoError) return 0;
    movieRecord* movie = mediaNewMovieFromFile(file);
    mediaCloseMovieFile(file);
    if (!movie) return 0;
    // Seeks to half the time scale's units, then to 2^40 units, which lies beyond a 32-bit range.
    mediaSetMovieTimeValue(movie, mediaGetMovieTimeScale(movie) / 2);
    mediaSetMovieTimeValue(movie, 1L << 40);
    mediaDisposeMovie(movie);
    return 0;
}
