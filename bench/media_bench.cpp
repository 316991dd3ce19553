// Opening a 60 s mp3 (full decode into an OpenAL buffer) and loading a
// 640x480 jpg texture, best and median of several runs.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <GL/freeglut.h>
#include <unistd.h>

#include "engine/texture.h"
#include "media/media.h"

namespace {
double seconds(std::chrono::steady_clock::time_point t0) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}
void report(const char* what, std::vector<double> t) {
    std::sort(t.begin(), t.end());
    std::printf("%-44s best %7.1f ms   median %7.1f ms   (%zu runs)\n", what, 1000 * t.front(),
                1000 * t[t.size() / 2], t.size());
}
}  // namespace

int main(int argc, char** argv) {
    char dir[] = "/tmp/media_bench.XXXXXX";
    if (!mkdtemp(dir)) return 1;
    std::string d = dir;
    std::string make = "sox -n -r 44100 -c 2 -b 16 " + d + "/t.wav synth 60 sine 300:1500 vol 0.5 && lame --quiet -b 128 " +
                       d + "/t.wav " + d + "/t.mp3 && mkdir -p " + d + "/resources && convert -size 640x480 plasma:fractal " +
                       d + "/resources/p.jpg";
    if (std::system(make.c_str()) != 0) return 1;

    initMedia();
    std::vector<double> open;
    for (int i = 0; i < 7; ++i) {
        mediaMovieFile* file = nullptr;
        mediaOpenMovieFile(d + "/t.mp3", &file);
        auto t0 = std::chrono::steady_clock::now();
        movieRecord* movie = mediaNewMovieFromFile(file);
        open.push_back(seconds(t0));
        mediaCloseMovieFile(file);
        mediaDisposeMovie(movie);
    }
    report("60 s stereo mp3: decode into OpenAL buffer", open);

    glutInit(&argc, argv);
    glutInitDisplayString("double rgb depth=32");
    glutCreateWindow("bench");
    if (chdir(dir) != 0) return 1;
    std::vector<double> load[2];
    for (int i = 0; i < 7; ++i)
        for (int mip = 0; mip < 2; ++mip) {
            auto t0 = std::chrono::steady_clock::now();
            texture t("p.jpg", true, mip == 1);
            glFinish();
            load[mip].push_back(seconds(t0));
        }
    report("640x480 jpg -> 512x512 texture", load[0]);
    report("640x480 jpg -> 512x512 texture with mipmaps", load[1]);
    exitMedia();
    std::system(("rm -rf " + d).c_str());
    return 0;
}
