// The sky boxes: every side is rendered from a function of the view direction,
// with texel centres placed so that the sky box draw's one-texel inset lands
// exactly on the cube's edges. Neighbouring sides therefore meet without seams.
#include "assetgen.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

namespace {

constexpr int sideSize = 512;
constexpr float degree = pi / 180;

struct vec3 {
    float x, y, z;
};
inline vec3 operator+(vec3 a, vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline vec3 operator*(vec3 a, float k) { return {a.x * k, a.y * k, a.z * k}; }
inline float dot(vec3 a, vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline vec3 normalised(vec3 a) { return a * (1 / std::sqrt(dot(a, a))); }

// Side i looks along normal N; image x runs along U and image rows upward along V.
struct cubeFace {
    vec3 n, u, v;
};
const cubeFace cubeFaces[6] = {
    {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}},   // 1: x = -1
    {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}},    // 2: z = -1, the default view
    {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},     // 3: x = +1
    {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}},    // 4: z = +1
    {{0, 1, 0}, {0, 0, -1}, {1, 0, 0}},    // 5: top
    {{0, -1, 0}, {0, 0, -1}, {-1, 0, 0}},  // 6: bottom
};

// Direction through image position (fx, fy) (texel units, fy = row from the
// top; texel centres at +0.5) of side f.
vec3 direction(int f, float fx, float fy) {
    float a = (2 * fx - 1 - 511) / 510.0f, b = (511 - (2 * fy - 1)) / 510.0f;
    const cubeFace& face = cubeFaces[f];
    return normalised(face.n + face.u * a + face.v * b);
}

// Picture position of a direction on side f, or false when it faces away.
bool project(int f, vec3 d, float& fx, float& fy) {
    const cubeFace& face = cubeFaces[f];
    float k = dot(d, face.n);
    if (k <= 1e-4f) return false;
    float a = dot(d, face.u) / k, b = dot(d, face.v) / k;
    fx = (510 * a + 511) / 2 + 0.5f;
    fy = (511 - 510 * b) / 2 + 0.5f;
    return true;
}

float angleBetween(vec3 a, vec3 b) {
    vec3 d = a + b * -1;
    return 2 * std::asin(std::fmin(1.0f, 0.5f * std::sqrt(dot(d, d))));
}

// --- space ---------------------------------------------------------------

rgbColour nebula(vec3 d) {
    // A band within 25 degrees of a great circle through -Z, tilted 30 degrees.
    const vec3 axis = {-0.5f, 0.8660254f, 0};
    float off = std::asin(std::fabs(dot(d, axis))) / degree;
    float band = std::exp(-std::pow(off / 13.0f, 2.0f)) * (1 - smoothstep(18.0f, 25.0f, off));
    if (band <= 0) return rgb(0, 0, 0);
    float cloud = fbm3(d.x * 3, d.y * 3, d.z * 3, 161, 5);
    float wisps = fbm3(d.x * 7 + 2, d.y * 7, d.z * 7, 162, 4);
    float hue = fbm3(d.x * 1.5f + 9, d.y * 1.5f, d.z * 1.5f, 163, 3);
    float density = band * smoothstep(-0.25f, 0.45f, cloud + 0.35f * wisps);
    density *= 0.75f + 0.25f * smoothstep(-0.3f, 0.3f, wisps);
    rgbColour c = mix(rgb(70, 30, 90), rgb(20, 60, 80), smoothstep(-0.25f, 0.25f, hue));
    return c * (0.66f * clamp01(density));
}

void renderSpace(std::vector<image>& sides) {
    for (int f = 0; f < 6; ++f) {
        image& img = sides[f];
        for (int y = 0; y < sideSize; ++y)
            for (int x = 0; x < sideSize; ++x) img.at(x, y) = rgb(3, 3, 6) + nebula(direction(f, x + 0.5f, y + 0.5f));
    }
    xorShift32 rng(16);
    for (int k = 0; k < 4000; ++k) {
        float z = rng.range(-1, 1), phi = rng.range(0, 2 * pi);
        float ring = std::sqrt(std::fmax(0.0f, 1 - z * z));
        vec3 star = {ring * std::cos(phi), ring * std::sin(phi), z};
        float u = rng.uniform();
        float kind = rng.uniform();
        bool bright = rng.uniform() < 0.03f;
        rgbColour tint = kind < 0.15f ? rgb(200, 215, 255) : (kind < 0.25f ? rgb(255, 220, 170) : rgb(255, 250, 242));
        float level = bright ? 0.75f + 0.25f * u : std::pow(u, 6.0f);
        float sigma = (bright ? 0.2f : 0.12f) * degree;
        float reach = bright ? 14 : 4;  // texels around the centre worth visiting
        for (int f = 0; f < 6; ++f) {
            float fx, fy;
            if (!project(f, star, fx, fy) || fx < -reach || fy < -reach || fx > sideSize + reach ||
                fy > sideSize + reach)
                continue;
            image& img = sides[f];
            for (int y = std::max(0, int(fy - reach)); y <= std::min(sideSize - 1, int(fy + reach)); ++y) {
                for (int x = std::max(0, int(fx - reach)); x <= std::min(sideSize - 1, int(fx + reach)); ++x) {
                    float angle = angleBetween(direction(f, x + 0.5f, y + 0.5f), star);
                    float q = angle / sigma;
                    float light = level * std::exp(-0.5f * q * q);
                    if (bright) light += 0.09f * level * std::exp(-angle / (0.7f * degree));
                    if (light < 1e-4f) continue;
                    rgbColour& c = img.at(x, y);
                    c = c + tint * light;
                }
            }
        }
    }
}

// --- daylight sky over the planet ------------------------------------------

// Cloud noise on a flat layer above the ground, seen in perspective.
float cloudNoise(vec3 d) {
    float k = 1 / d.y;
    return fbm3(d.x * k * 1.1f + 3.1f, d.z * k * 1.1f - 1.7f, 0.5f, 221, 5);
}

const vec3 sunDirection = normalised({0.408f, 0.408f, 0.816f});

rgbColour daySky(vec3 d, float cloudLevel) {
    float e = std::asin(std::fmax(-1.0f, std::fmin(1.0f, d.y))) / degree;
    const rgbColour haze = rgb(128, 128, 128), low = rgb(150, 155, 160), zenith = rgb(70, 110, 160);
    if (e <= 0) return haze;
    rgbColour c = e < 6 ? mix(haze, low, e / 6) : mix(low, zenith, std::pow((e - 6) / 84, 0.55f));
    float sunAngle = angleBetween(d, sunDirection) / degree;
    float halo = std::exp(-sunAngle / 3.5f) * (1 - smoothstep(7.0f, 12.0f, sunAngle));
    halo = std::fmax(halo, 0.25f * (1 - smoothstep(2.0f, 12.0f, sunAngle)));
    c = mix(c, rgb(255, 240, 210), 0.9f * halo);
    if (e > 8 && e < 55) {
        float window = smoothstep(8.0f, 13.0f, e) * (1 - smoothstep(45.0f, 55.0f, e));
        float n = cloudNoise(d);
        float cover = smoothstep(cloudLevel - 0.08f, cloudLevel + 0.08f, n) * window;
        rgbColour cloud = mix(rgb(188, 192, 202), rgb(225, 225, 230), smoothstep(cloudLevel, cloudLevel + 0.3f, n));
        cloud = mix(cloud, rgb(255, 248, 230), 0.5f * halo);
        c = mix(c, cloud, 0.92f * cover);
    }
    float core = 1 - smoothstep(1.3f, 1.7f, sunAngle);
    return mix(c, rgb(255, 245, 220), core);
}

// The noise level above which 30 % of the cloud band is covered.
float cloudThreshold() {
    std::vector<float> samples;
    xorShift32 rng(22);
    while (samples.size() < 20000) {
        float z = rng.range(-1, 1), phi = rng.range(0, 2 * pi);
        float ring = std::sqrt(std::fmax(0.0f, 1 - z * z));
        vec3 d = {ring * std::cos(phi), z, ring * std::sin(phi)};
        float e = std::asin(d.y) / degree;
        if (e > 8 && e < 55) samples.push_back(cloudNoise(d));
    }
    std::sort(samples.begin(), samples.end());
    return samples[size_t(samples.size() * 0.7)];
}

void renderDay(std::vector<image>& sides) {
    float level = cloudThreshold();
    for (int f = 0; f < 6; ++f) {
        image& img = sides[f];
        for (int y = 0; y < sideSize; ++y) {
            for (int x = 0; x < sideSize; ++x) {
                if (f == 5) {
                    img.at(x, y) = rgb(128, 128, 128);
                    continue;
                }
                // 2 x 2 samples per texel keep the far clouds near the horizon from shimmering.
                rgbColour sum;
                for (int k = 0; k < 4; ++k)
                    sum = sum + daySky(direction(f, x + 0.25f + 0.5f * (k & 1), y + 0.25f + 0.5f * (k >> 1)), level);
                img.at(x, y) = sum * 0.25f;
            }
        }
    }
}

bool writeSet(const std::string& dir, const std::string& prefix, const std::vector<image>& sides) {
    for (int f = 0; f < 6; ++f)
        if (!writeJpg(dir + "/" + prefix + char('1' + f) + ".jpg", sides[f], 95)) return false;
    return true;
}

}  // namespace

bool makeSkyboxes(const std::string& dir) {
    std::vector<image> space(6, image(sideSize, sideSize)), day(6, image(sideSize, sideSize));
    renderSpace(space);
    renderDay(day);
    return writeSet(dir, "space-", space) && writeSet(dir, "sky12-", day);
}

}  // namespace assetgen
