// Shared helpers of the asset generator: colours, images, seeded noise and the
// file writers. Everything is a pure function of its seed, so every run writes
// the same bytes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace assetgen {

constexpr float pi = 3.14159265358979f;

struct rgbColour {
    float r = 0, g = 0, b = 0;
};

inline rgbColour rgb(float r, float g, float b) { return rgbColour{r, g, b}; }
inline rgbColour operator+(rgbColour a, rgbColour b) { return {a.r + b.r, a.g + b.g, a.b + b.b}; }
inline rgbColour operator*(rgbColour a, float k) { return {a.r * k, a.g * k, a.b * k}; }
inline rgbColour mix(rgbColour a, rgbColour b, float t) { return a * (1 - t) + b * t; }
float luminance(rgbColour c);

float clamp01(float v);
float smoothstep(float a, float b, float v);
// Piecewise-linear colour ramp over sorted keys.
struct rampKey {
    float at;
    rgbColour colour;
};
rgbColour ramp(const std::vector<rampKey>& keys, float v);

// Straight-alpha RGBA picture, row 0 at the top; colour in 0..255, alpha in 0..1.
struct image {
    int width = 0, height = 0;
    std::vector<rgbColour> colour;
    std::vector<float> alpha;
    image(int w, int h) : width(w), height(h), colour(size_t(w) * h), alpha(size_t(w) * h, 1.0f) {}
    rgbColour& at(int x, int y) { return colour[size_t(y) * width + x]; }
    float& alphaAt(int x, int y) { return alpha[size_t(y) * width + x]; }
    std::vector<uint8_t> rgb8() const;
    std::vector<uint8_t> rgba8() const;
};

// The integer hash of the asset rules, as a value in [0, 1).
uint32_t hash32(uint32_t seed, int x, int y, int z = 0);
float hashValue(uint32_t seed, int x, int y, int z = 0);

// Value noise on a lattice that wraps every period cells (period 0: no wrap).
float valueNoise(uint32_t seed, float x, float y, int periodX, int periodY);
// Five octaves with gain 0.5 (unless told otherwise), in [0, 1); the period
// doubles with the frequency so the sum tiles like its first octave.
float valueFbm(uint32_t seed, float x, float y, int periodX, int periodY, int octaves = 5, float gain = 0.5f);

// Tiling Perlin noise over the unit square (u, v in tile units), about -1..1;
// period is the number of lattice cells per tile, a power of two up to 256.
float tilePerlin(float u, float v, int period, int seed);
float tileFbm(float u, float v, int period, int seed, int octaves = 5, float gain = 0.5f);
// Perlin fBm of a 3-D point (no wrap), about -1..1.
float fbm3(float x, float y, float z, int seed, int octaves = 5, float gain = 0.5f);

struct xorShift32 {
    uint32_t state;
    explicit xorShift32(uint32_t seed) : state(seed ? seed : 0x9E3779B9u) {}
    uint32_t next();
    float uniform();  // [0, 1)
    float range(float lo, float hi) { return lo + (hi - lo) * uniform(); }
};

// Feature points on the unit torus, for cellular patterns that tile.
struct cellSet {
    std::vector<float> x, y;
    // Distance to the nearest and second-nearest point (wrapped), and the index
    // of the nearest.
    void nearest(float u, float v, float& f1, float& f2, int& index) const;
};
// n points at least minDistance apart (as far as the tries allow).
cellSet scatterCells(uint32_t seed, int n, float minDistance);

// Shading of a tiling height field lit from the upper left: 1 on flat ground.
std::vector<float> reliefShade(const std::vector<float>& height, int w, int h, float strength);

// Writers with pinned settings; each reports failure on stderr and returns false.
bool writePng(const std::string& path, const image& img);
bool writeJpg(const std::string& path, const image& img, int quality);
bool writeGif(const std::string& path, int w, int h, const std::vector<uint8_t>& indices,
              const std::vector<rgbColour>& palette);
bool writeBmp24(const std::string& path, int w, int h, const std::vector<uint8_t>& rgbTopDown);

// Asset families; each writes its files into dir and returns false on failure.
bool makeBillboards(const std::string& dir);
bool makeSurfaces(const std::string& dir);
bool makeSkyboxes(const std::string& dir);
bool makeHeightMap(const std::string& dir);

}  // namespace assetgen
