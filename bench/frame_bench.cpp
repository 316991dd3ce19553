// Frame time of the renderer on a fixed scene of about fifty formula meshes,
// lit and fogged, some translucent, at the show's window size; then the
// show's own heaviest frames, the landing and the ground battle, beside the
// same frames drawn step by step as the engine once did, and without the
// terrain.
#include "bench/benchtiming.h"
#include "engine/camera.h"
#include "engine/frame.h"
#include "engine/light.h"
#include "engine/shell.h"
#include "engine/sound.h"
#include "shapes/cube.h"
#include "shapes/cylinder.h"
#include "shapes/gear.h"
#include "shapes/pyramid.h"
#include "shapes/sphere.h"
#include "shapes/terrain.h"
#include "shapes/torus.h"
#include "show/scene.h"
#include "show/show.h"
#include "tests/support/silentmedia.h"

#include <cstdio>
#include <vector>

namespace {

object3D* makeShape(int i) {
    switch (i % 6) {
    case 0: return new sphere(16);
    case 1: return new cube();
    case 2: return new torus(10, 20, 1.5f, 0.3f);
    case 3: return new cylinder(12, 0.5f, 1.5f);
    case 4: return new gear(10, 0.5f, 0.57f);
    default: return new pyramid();
    }
}

std::vector<object3D*> buildBenchScene() {
    light* ambient = new light(GL_LIGHT_MODEL_AMBIENT);
    ambient->setColour(0.5f, 0.5f, 0.5f, 1);
    light* key = new light(GL_LIGHT0);
    key->enabled = true;
    key->setPosition(10, 10, 20);
    key->setColour(1, 1, 1, 1);
    key->setSpecular(1, 1, 1, 1);
    light* fill = new light(GL_LIGHT1);
    fill->enabled = true;
    fill->setPosition(-10, 5, -10);
    fill->setColour(0.3f, 0.3f, 0.5f, 1);

    // A 6 x 8 grid of shapes spreading into the fog, every fourth translucent.
    const int count = 48;
    std::vector<object3D*> shapes;
    for (int i = 0; i < count; ++i) {
        object3D* o = makeShape(i);
        const int column = i % 6, row = i / 6;
        o->setPosition(float(column - 2.5) * 4.0f, float(row % 2) * 1.5f - 0.5f, -float(row) * 6.0f);
        o->setRotation(float(i * 17), float(i * 29), 0);
        if (i % 4 == 3) o->setColour(0.4f, 0.8f, 1, 0.5f);
        shapes.push_back(o);
    }
    return shapes;
}

// Milliseconds of each frame after the warm-up; before each frame, untimed,
// step(f).
template <class Step>
std::vector<double> stepAndTimeFrames(int warmup, int frames, Step step) {
    std::vector<double> ms;
    for (int f = 0; f < warmup + frames; ++f) {
        step(f);
        const double wall = timeFrame([] { renderFrame(); }).wall;
        if (f >= warmup) ms.push_back(wall);
    }
    return ms;
}

// The show's frame at show time t, reached by stepping the timeline at 60 Hz
// from a fresh start, drawn over and over at that time.
void benchShowFrame(float t) {
    resetShow();
    sound::rewindAll();
    showState = showPlaying;
    for (int i = 0;; ++i) {
        const float step = float(i / 60.0);
        if (step >= t) break;
        showTime = step;
        updateShow();
    }
    showTime = t;
    updateShow();

    const int warmup = 10, frames = 150;
    // The frame as the show draws it; as the engine drew it before (every
    // world matrix rebuilt along its ancestor chain, a camera reload per
    // object, the terrain sent vertex by vertex); and without the terrain
    // (what the rest of the frame costs).
    enum drawing { asShown, stepwise, noTerrain };
    const char* const labels[] = {"as the show draws it", "step by step, as before", "without the terrain"};
    terrain* ground = show::groundTerrain;
    const bool terrainHidden = ground->hidden;
    for (drawing d : {asShown, stepwise, noTerrain}) {
        stepwiseDrawing = d == stepwise;
        ground->hidden = d == noTerrain || terrainHidden;
        const std::vector<double> ms = stepAndTimeFrames(warmup, frames, [](int) {});
        std::printf("  show at %4.1f s, %-24s  median %6.2f ms  p99 %6.2f ms  polygons %d\n", double(t),
                    labels[d], percentileOf(ms, 0.5), percentileOf(ms, 0.99), polygonCount);
    }
    stepwiseDrawing = false;
    ground->hidden = terrainHidden;
}

}  // namespace

int main(int argc, char** argv) {
    openBenchWindow(argc, argv, "Zevoruro 2 frame benchmark");

    const std::vector<object3D*> shapes = buildBenchScene();
    camera.setPosition(0, 4, 12);
    camera.setTarget(0, 0, -15);
    showState = showPlaying;
    showHud = true;

    const int warmup = 20, frames = 300;
    const std::vector<double> ms = stepAndTimeFrames(warmup, frames, [&](int f) {
        showTime = float(f) / 60.0f;
        for (size_t i = 0; i < shapes.size(); ++i)
            shapes[i]->setRotation(float(i * 17), float(i * 29) + showTime * 30, 0);
    });
    std::printf("frame_bench: %zu objects, %d frames at %dx%d\n", objectList.size(), frames, windowWidth,
                windowHeight);
    std::printf("  median frame time   %.2f ms\n", percentileOf(ms, 0.5));
    std::printf("  99th percentile     %.2f ms\n", percentileOf(ms, 0.99));
    std::printf("  polygons per frame  %d\n", polygonCount);

    // The show's own scene in place of the fixed one, as the program builds
    // it, without the heads-up line.
    objectList.clear();
    lightList.clear();
    showHud = false;
    movieMedia = silentMovieMedia;
    buildScene();
    std::printf("show frames: %zu objects at %dx%d, %s\n", objectList.size(), windowWidth, windowHeight,
                "landing and ground battle");
    for (float t : {31.0f, 37.5f}) benchShowFrame(t);
    return 0;
}
