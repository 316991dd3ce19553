// A media layer whose sounds all open and never play: the show's scene built
// and drawn without audio, by tests and benchmarks.
#pragma once

#include "engine/sound.h"

#include <string>

namespace silent {
inline char movieFile, movie;
}  // namespace silent

inline const movieLayer silentMovieMedia = {
    [](const std::string&, bool) -> short { return 0; },
    [](const std::string&, mediaMovieFile** file) -> short {
        *file = reinterpret_cast<mediaMovieFile*>(&silent::movieFile);
        return 0;
    },
    [](mediaMovieFile*) { return reinterpret_cast<movieHandle>(&silent::movie); },
    [](mediaMovieFile*) {},
    [](movieHandle) {},
    [](movieHandle) {},
    [](movieHandle, short) {},
    [](movieHandle) { return 600L; },
    [](movieHandle, long) {},
    [] {},
    [](movieHandle) {},
};
