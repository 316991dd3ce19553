/*
 * Shared helpers for the asset generator: colour arithmetic and gradient ramps, coordinate
 * hashing, tiling value and Perlin noise with fractal sums, a seeded xorshift generator, scattered
 * cells with wrapped nearest-point distances, relief shading of a wrapping height field, and PNG,
 * JPEG, GIF and 24-bit BMP writers. Colour channels are floats on a 0..255 scale and alpha runs
 * 0..1; toByte rounds and clamps both to bytes only when a file is written. The noise, cell and
 * shading helpers wrap their coordinates, so textures built from them tile.
 */
#include "assetgen.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>
#define STB_PERLIN_IMPLEMENTATION
#include <stb/stb_perlin.h>
#include <fcntl.h>
#include <gif_lib.h>
#include <unistd.h>

namespace assetgen {

float luminance(rgbColour c) { return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b; }

float clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }

// a and b must differ; the result is 0 at or below a, 1 at or above b, eased between, e.g. a = 0,
// b = 1, v = 0.25 gives 0.0625 * 2.5 = 0.15625.
float smoothstep(float a, float b, float v) {
    float t = clamp01((v - a) / (b - a));
    return t * t * (3 - 2 * t);
}

// keys must be non-empty and sorted by at; v outside their range takes the end colour, e.g. keys
// at 0 and 1 with v = 0.25 mix a quarter of the way to the second colour.
rgbColour ramp(const std::vector<rampKey>& keys, float v) {
    if (v <= keys.front().at) return keys.front().colour;
    for (size_t i = 1; i < keys.size(); ++i) {
        if (v <= keys[i].at) {
            float t = (v - keys[i - 1].at) / (keys[i].at - keys[i - 1].at);
            return mix(keys[i - 1].colour, keys[i].colour, t);
        }
    }
    return keys.back().colour;
}

// Rounds half up, then clamps, e.g. 255.6 becomes 256 and then 255, and -0.4 becomes 0.
static uint8_t toByte(float v) {
    float r = std::floor(v + 0.5f);
    return uint8_t(r < 0 ? 0 : (r > 255 ? 255 : r));
}

std::vector<uint8_t> image::rgb8() const {
    std::vector<uint8_t> out;
    out.reserve(colour.size() * 3);
    for (const rgbColour& c : colour) {
        out.push_back(toByte(c.r));
        out.push_back(toByte(c.g));
        out.push_back(toByte(c.b));
    }
    return out;
}

// alpha must have one entry per colour; 0.5 scales to 127.5 and rounds to 128.
std::vector<uint8_t> image::rgba8() const {
    std::vector<uint8_t> out;
    out.reserve(colour.size() * 4);
    for (size_t i = 0; i < colour.size(); ++i) {
        out.push_back(toByte(colour[i].r));
        out.push_back(toByte(colour[i].g));
        out.push_back(toByte(colour[i].b));
        out.push_back(toByte(alpha[i] * 255.0f));
    }
    return out;
}

// Each axis gets its own odd multiplier before shift-multiply mixing; negative coordinates convert
// to large unsigned values, so they hash like any other.
uint32_t hash32(uint32_t seed, int x, int y, int z) {
    uint32_t h = seed ^ (uint32_t(x) * 0x8DA6B343u) ^ (uint32_t(y) * 0xD8163841u) ^ (uint32_t(z) * 0xCB1AB31Fu);
    h ^= h >> 13;
    h *= 0x5BD1E995u;
    h ^= h >> 15;
    return h;
}

float hashValue(uint32_t seed, int x, int y, int z) { return float(double(hash32(seed, x, y, z)) / 4294967296.0); }

// A period of zero or less leaves the index unwrapped; otherwise the result is a true modulo, e.g.
// -1 with period 4 gives 3.
static int wrapIndex(int i, int period) {
    if (period <= 0) return i;
    int m = i % period;
    return m < 0 ? m + period : m;
}

// Hashes the four surrounding lattice points and blends them bilinearly with smoothstep-eased
// weights; wrapping the lattice indices makes the pattern repeat every periodX by periodY.
float valueNoise(uint32_t seed, float x, float y, int periodX, int periodY) {
    float fx = std::floor(x), fy = std::floor(y);
    int ix = int(fx), iy = int(fy);
    float tx = x - fx, ty = y - fy;
    tx = tx * tx * (3 - 2 * tx);
    ty = ty * ty * (3 - 2 * ty);
    int x0 = wrapIndex(ix, periodX), x1 = wrapIndex(ix + 1, periodX);
    int y0 = wrapIndex(iy, periodY), y1 = wrapIndex(iy + 1, periodY);
    float a = hashValue(seed, x0, y0), b = hashValue(seed, x1, y0);
    float c = hashValue(seed, x0, y1), d = hashValue(seed, x1, y1);
    return (a + (b - a) * tx) * (1 - ty) + (c + (d - c) * tx) * ty;
}

// Each octave takes a new seed and doubles both frequency and period, so the sum still tiles;
// dividing by the summed amplitudes keeps it in the single-octave range. octaves must be at least
// 1, or norm stays 0.
float valueFbm(uint32_t seed, float x, float y, int periodX, int periodY, int octaves, float gain) {
    float sum = 0, amp = 1, norm = 0;
    for (int o = 0; o < octaves; ++o) {
        sum += amp * valueNoise(seed + uint32_t(o) * 1013u, x, y, periodX, periodY);
        norm += amp;
        amp *= gain;
        x *= 2;
        y *= 2;
        periodX *= 2;
        periodY *= 2;
    }
    return sum / norm;
}

// u and v span one tile across 0..1; the same period is passed as stb_perlin's wrap in x and y.
float tilePerlin(float u, float v, int period, int seed) {
    // A fixed z slice per seed keeps the seeds apart even where the permutation repeats.
    return stb_perlin_noise3_seed(u * period, v * period, 0.37f + 0.11f * float(seed % 7), period, period, 0, seed);
}

float tileFbm(float u, float v, int period, int seed, int octaves, float gain) {
    float sum = 0, amp = 1, norm = 0;
    // The period limit drops octaves past stb_perlin's 256-cell wrap, e.g. a start period of 64
    // allows at most 64, 128 and 256.
    for (int o = 0; o < octaves && period <= 256; ++o) {
        sum += amp * tilePerlin(u, v, period, seed + o * 31);
        norm += amp;
        amp *= gain;
        period *= 2;
    }
    return sum / norm;
}

// Zero wraps make this sum non-tiling, unlike tileFbm.
float fbm3(float x, float y, float z, int seed, int octaves, float gain) {
    float sum = 0, amp = 1, norm = 0;
    for (int o = 0; o < octaves; ++o) {
        sum += amp * stb_perlin_noise3_seed(x, y, z, 0, 0, 0, seed + o * 31);
        norm += amp;
        amp *= gain;
        x *= 2;
        y *= 2;
        z *= 2;
    }
    return sum / norm;
}

// Shifts 13, 17, 5; a zero state stays zero forever.
uint32_t xorShift32::next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state;
}

float xorShift32::uniform() { return float(double(next()) / 4294967296.0); }

// Offsets are wrapped into [-0.5, 0.5] so points near opposite edges are close, e.g. 0.9 against
// 0.05 gives 0.85, which becomes -0.15. An empty set leaves f1 = f2 = 1e9 and index 0.
void cellSet::nearest(float u, float v, float& f1, float& f2, int& index) const {
    f1 = f2 = 1e9f;
    index = 0;
    for (size_t i = 0; i < x.size(); ++i) {
        float dx = u - x[i], dy = v - y[i];
        dx -= std::floor(dx + 0.5f);
        dy -= std::floor(dy + 0.5f);
        float d = std::sqrt(dx * dx + dy * dy);
        if (d < f1) {
            f2 = f1;
            f1 = d;
            index = int(i);
        } else if (d < f2) {
            f2 = d;
        }
    }
}

// Dart throwing with wrapped distances; after 20000 tries it returns whatever it has, so a large
// minDistance can yield fewer than n cells.
cellSet scatterCells(uint32_t seed, int n, float minDistance) {
    xorShift32 rng(seed);
    cellSet c;
    for (int tries = 0; int(c.x.size()) < n && tries < 20000; ++tries) {
        float px = rng.uniform(), py = rng.uniform();
        bool ok = true;
        for (size_t i = 0; i < c.x.size() && ok; ++i) {
            float dx = px - c.x[i], dy = py - c.y[i];
            dx -= std::floor(dx + 0.5f);
            dy -= std::floor(dy + 0.5f);
            ok = dx * dx + dy * dy >= minDistance * minDistance;
        }
        if (ok) {
            c.x.push_back(px);
            c.y.push_back(py);
        }
    }
    return c;
}

// height is w by h, row-major, and wraps at its edges. Central differences give the slope;
// dividing by lz makes flat ground shade exactly 1 (gx = gy = 0 gives d = lz), and slopes facing
// away clamp to 0.
std::vector<float> reliefShade(const std::vector<float>& height, int w, int h, float strength) {
    std::vector<float> shade(height.size());
    const float lx = -0.55f, ly = 0.55f, lz = 0.63f;  // from the upper left, about 40 degrees up
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            auto heightAt = [&](int xx, int yy) { return height[size_t((yy + h) % h) * w + (xx + w) % w]; };
            float gx = (heightAt(x + 1, y) - heightAt(x - 1, y)) * 0.5f * strength;
            float gy = (heightAt(x, y - 1) - heightAt(x, y + 1)) * 0.5f * strength;  // rows run downwards
            float len = std::sqrt(gx * gx + gy * gy + 1);
            float d = (-gx * lx - gy * ly + lz) / len;
            shade[size_t(y) * w + x] = std::max(0.0f, d) / lz;
        }
    }
    return shade;
}

bool writePng(const std::string& path, const image& img) {
    // These are stb globals, so they also apply to any later stbi PNG write in the process; -1
    // lets the encoder pick a filter per row.
    stbi_write_png_compression_level = 8;
    stbi_write_force_png_filter = -1;
    std::vector<uint8_t> px = img.rgba8();
    if (!stbi_write_png(path.c_str(), img.width, img.height, 4, px.data(), img.width * 4)) {
        std::fprintf(stderr, "assetgen: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

bool writeJpg(const std::string& path, const image& img, int quality) {
    std::vector<uint8_t> px = img.rgb8();
    if (!stbi_write_jpg(path.c_str(), img.width, img.height, 3, px.data(), quality)) {
        std::fprintf(stderr, "assetgen: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

bool writeGif(const std::string& path, int w, int h, const std::vector<uint8_t>& indices,
              const std::vector<rgbColour>& palette) {
    int err = 0;
    // Opened here rather than by giflib, which would create the file unreadable to others.
    int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // If open fails, err stays 0 in the message below.
    GifFileType* gif = fd < 0 ? nullptr : EGifOpenFileHandle(fd, &err);
    if (!gif) {
        if (fd >= 0) close(fd);
        std::fprintf(stderr, "assetgen: cannot write %s (giflib error %d)\n", path.c_str(), err);
        return false;
    }
    // Palette entries past 256 are ignored; unfilled entries stay black because the vector
    // zero-initialises them.
    std::vector<GifColorType> colours(256);
    for (size_t i = 0; i < colours.size() && i < palette.size(); ++i) {
        colours[i].Red = toByte(palette[i].r);
        colours[i].Green = toByte(palette[i].g);
        colours[i].Blue = toByte(palette[i].b);
    }
    ColorMapObject* map = GifMakeMapObject(256, colours.data());
    // Colour resolution 8 with background index 0; the image has no local map, so the 256-entry
    // global map applies. indices must hold w * h entries.
    bool ok = map && EGifPutScreenDesc(gif, w, h, 8, 0, map) == GIF_OK &&
              EGifPutImageDesc(gif, 0, 0, w, h, false, nullptr) == GIF_OK;
    std::vector<GifPixelType> line(w);
    for (int y = 0; ok && y < h; ++y) {
        std::copy(indices.begin() + size_t(y) * w, indices.begin() + size_t(y + 1) * w, line.begin());
        ok = EGifPutLine(gif, line.data(), w) == GIF_OK;
    }
    // Closing runs even after a failed step so giflib releases the handle and the descriptor.
    if (EGifCloseFile(gif, &err) != GIF_OK) ok = false;
    if (map) GifFreeMapObject(map);
    if (!ok) std::fprintf(stderr, "assetgen: cannot write %s\n", path.c_str());
    return ok;
}

static void appendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<uint8_t>*>(context);
    out->insert(out->end(), static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);
}

static void putLe32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = uint8_t(v >> (8 * i));
}

bool writeBmp24(const std::string& path, int w, int h, const std::vector<uint8_t>& rgbTopDown) {
    std::vector<uint8_t> bytes;
    // 54 bytes is the 14-byte file header plus the 40-byte info header patched below.
    if (!stbi_write_bmp_to_func(appendBytes, &bytes, w, h, 3, rgbTopDown.data()) || bytes.size() < 54) {
        std::fprintf(stderr, "assetgen: cannot encode %s\n", path.c_str());
        return false;
    }
    // The encoder leaves the image size and resolution at 0; fill them in as a
    // plain 24-bit bitmap has them.
    uint32_t rowBytes = (uint32_t(w) * 3 + 3) & ~3u;
    // Offset 34 is the pixel data size, with rows padded to 4 bytes, e.g. w = 5 gives 15 rounded
    // to 16; offsets 38 and 42 are the horizontal and vertical pixels per metre.
    putLe32(bytes, 34, rowBytes * uint32_t(h));
    putLe32(bytes, 38, 2835);
    putLe32(bytes, 42, 2835);
    FILE* f = std::fopen(path.c_str(), "wb");
    bool ok = f && std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // A failed close still counts as a failed write, since buffered bytes may not have reached the
    // file.
    if (f && std::fclose(f) != 0) ok = false;
    if (!ok) std::fprintf(stderr, "assetgen: cannot write %s\n", path.c_str());
    return ok;
}

}  // namespace assetgen
