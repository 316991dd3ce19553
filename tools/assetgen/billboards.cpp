// The camera-facing sprites: fireballs, shots, flares, sparks and exhaust puffs.
// They are drawn unlit and blended, so colour and alpha are what the viewer sees.
// Alpha is straight; a border of at least 4 % of the width is fully transparent
// (the quad repeats its texture), and transparent texels carry the sprite's rim
// colour so filtering never pulls in black.
#include "assetgen.h"

#include <cmath>
#include <functional>

namespace assetgen {

namespace {

// One shader sample: colour in 0..255 and an alpha that render clamps to 0..1.
struct texel {
    rgbColour colour;
    float alpha;
};

// u and v run from -1 to 1 across the sprite, v upwards (the top row is t = 1).
using texelShader = std::function<texel(float u, float v)>;

// The border is ceil(4.5 % of the size): 12 texels at 256, 6 at 128 and 3 at 64. Every texel whose
// final alpha is 0, border or not, takes the bleed colour.
image render(int size, rgbColour bleed, const texelShader& shader) {
    image img(size, size);
    int border = int(std::ceil(size * 0.045f));
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Texel centres, so at size 128 u runs from -127/128 to 127/128, symmetric about 0 and
            // never reaching ±1.
            float u = (2.0f * x + 1 - size) / size, v = (size - 1 - 2.0f * y) / size;
            texel t = shader(u, v);
            bool edge = x < border || y < border || x >= size - border || y >= size - border;
            float a = edge ? 0.0f : clamp01(t.alpha);
            // An alpha below half of one 8-bit step is forced to 0, so such texels also get the
            // bleed colour.
            if (a < 0.5f / 255) a = 0;
            img.at(x, y) = a > 0 ? t.colour : bleed;
            img.alphaAt(x, y) = a;
        }
    }
    return img;
}

// Periodic fBm around the circle, for rims that wobble with the angle.
float angularNoise(float angle, int seed, int period) { return tileFbm(angle / (2 * pi), 0.5f, period, seed, 4); }

image explosion() {
    // The bleed colour is also the last fire key, so the outer ramp colour and the transparent
    // texels agree.
    const rgbColour bleed = rgb(90, 45, 25);
    const std::vector<rampKey> fire = {{0.0f, rgb(255, 248, 220)}, {0.14f, rgb(255, 232, 150)},
                                       {0.3f, rgb(255, 170, 50)},  {0.5f, rgb(220, 70, 15)},
                                       {0.68f, rgb(130, 55, 25)},  {0.8f, bleed}};
    // Smoke wisps: dark tendrils that curl outward at uneven angles.
    xorShift32 rng(1);
    struct wisp {
        float angle, curl, width, depth;
    };
    std::vector<wisp> wisps;
    // Six wisps 60 degrees apart, each jittered by up to 0.3 of a slot (18 degrees), with random
    // curl, width and depth.
    for (int k = 0; k < 6; ++k)
        wisps.push_back({2 * pi * (k + rng.range(-0.3f, 0.3f)) / 6, rng.range(-1.2f, 1.2f), rng.range(0.07f, 0.12f),
                         rng.range(0.6f, 0.85f)});
    return render(256, bleed, [&](float u, float v) {
        float r = std::sqrt(u * u + v * v), a = std::atan2(v, u);
        // Seven lobes of uneven size plus angular fBm: the rim varies by about 15 %.
        float lobes = 0.6f * std::sin(7 * a + 0.8f) + 0.25f * std::sin(3 * a + 2.0f);
        float wobble = 0.1f * (0.6f * lobes + 0.9f * angularNoise(a, 11, 8));
        float warp = 0.07f * tileFbm(u * 0.5f + 0.5f, v * 0.5f + 0.5f, 8, 12, 4);
        float turb = tileFbm(u * 0.5f + 0.5f, v * 0.5f + 0.5f, 4, 13, 5);
        float flame = 0;  // sum of |noise|: billowing, flickering structure
        for (int o = 0, period = 8; o < 4; ++o, period *= 2)
            flame += std::fabs(tilePerlin(u * 0.5f + 0.5f, v * 0.5f + 0.5f, period, 14 + o)) / float(1 << o);
        // s is a distorted radius. It equals r plus warp inside 0.25 and r / (1 + wobble) plus
        // warp beyond 0.6, so a positive wobble pushes the fire outward there.
        float s = r * (1 + (1 / (1 + wobble) - 1) * smoothstep(0.25f, 0.6f, r)) + warp;
        // Alpha: opaque core, 0.8 at half radius, gone by the rim.
        float alpha = s < 0.25f
                          ? 1.0f
                          : (s < 0.5f ? 1 - 0.2f * smoothstep(0.25f, 0.5f, s) : 0.8f * (1 - smoothstep(0.5f, 0.8f, s)));
        // This fade on the plain radius ends at r = 0.9, just inside the 12-texel border, which
        // starts near |u| = 0.90 on the axes.
        alpha *= 1 - smoothstep(0.84f, 0.9f, r);
        // Past half radius nothing exceeds 0.8, even where the warp pulls s back under 0.5.
        if (r >= 0.5f) alpha = std::fmin(alpha, 0.8f);
        // The flame term is centred near its typical sum of 0.45, so it shifts the ramp both ways.
        rgbColour c = ramp(fire, 1.05f * s + 0.1f * turb + 0.3f * (flame - 0.45f));
        float smoke = 0;
        for (const wisp& w : wisps) {
            float da = a - (w.angle + w.curl * (r - 0.3f) + 0.25f * turb);
            // Wraps the gap into [-π, π), so a wisp near the ±π seam still matches texels on the
            // other side.
            da -= 2 * pi * std::floor(da / (2 * pi) + 0.5f);
            // Multiplying by r turns the angle gap into an arc length; the divisor widens each
            // tendril as it goes out.
            float across = da * r / (w.width * (0.6f + r));
            smoke = std::fmax(smoke, std::exp(-across * across) * smoothstep(0.22f, 0.42f, r) *
                                         (1 - smoothstep(0.7f, 0.86f, r)) * w.depth);
        }
        // Gives no smoke where the flame sum is under about 0.014 and full smoke from about 0.73,
        // breaking the wisps up.
        smoke *= clamp01(0.4f + 1.4f * (flame - 0.3f));
        c = mix(c, rgb(55, 32, 22), clamp01(smoke));
        return texel{c, alpha};
    });
}

// Every field is built over the whole grid first, because reliefShade needs the complete puffs
// height field. The colour loop then repeats render's border, cutoff and bleed rules itself.
image boom() {
    const int n = 256;
    const rgbColour bleed = rgb(110, 95, 80);
    // Dust density: soft billows piled over a column and a wide base, roughened
    // with turbulence so the edges come out ragged.
    struct blob {
        float x, y, radius;
    };
    const std::vector<blob> blobs = {{0.0f, 0.34f, 0.28f},    {-0.28f, 0.22f, 0.24f},  {0.3f, 0.24f, 0.23f},
                                     {-0.48f, -0.08f, 0.25f}, {0.48f, -0.05f, 0.26f},  {-0.22f, 0.0f, 0.22f},
                                     {0.22f, 0.02f, 0.22f},   {-0.38f, -0.45f, 0.32f}, {0.38f, -0.45f, 0.32f},
                                     {0.0f, -0.52f, 0.34f},   {0.1f, 0.55f, 0.16f},    {-0.14f, 0.5f, 0.15f}};
    const float coreY = -0.2f;  // 40 % up from the bottom edge
    std::vector<float> density(size_t(n) * n), puffs(density.size()), fireField(density.size()),
        coreField(density.size());
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            float u = (2.0f * x + 1 - n) / n, v = (n - 1 - 2.0f * y) / n;
            float tu = u * 0.5f + 0.5f, tv = v * 0.5f + 0.5f;
            float d = 0;
            for (const blob& b : blobs) {
                float dx = u - b.x, dy = v - b.y;
                d += std::exp(-(dx * dx + dy * dy) / (b.radius * b.radius));
            }
            float billow = 0;  // sum of |noise|: rounded puffs parted by creases
            for (int o = 0, period = 4; o < 3; ++o, period *= 2)
                billow += std::fabs(tilePerlin(tu, tv, period, 20 + o)) / float(1 << (2 * o));
            billow *= 1.3f;
            float r = std::sqrt(u * u + v * v * 0.9f);
            // Scaling v² by 0.9 makes the cutoff an ellipse slightly taller than wide; past r =
            // 0.9 the density drops by 1.5.
            d = 0.8f * d + 0.75f * billow - 0.6f + 0.2f * tileFbm(tu, tv, 8, 25, 3) - 1.5f * smoothstep(0.66f, 0.9f, r);
            size_t i = size_t(y) * n + x;
            density[i] = d;
            // Feeds the relief shading, so the creases between billows catch shadow.
            puffs[i] = 0.6f * d + billow;
            float flick = tileFbm(tu, tv, 8, 26, 4);
            float tongues = 0;  // sum of |noise|: flame structure
            for (int o = 0, period = 8; o < 4; ++o, period *= 2)
                tongues += std::fabs(tilePerlin(tu, tv, period, 27 + o)) / float(1 << o);
            float cx = u / 0.2f, cy = (v - coreY) / 0.16f;
            // An elliptic core 0.2 wide and 0.16 tall at coreY, whose falloff the flicker noise
            // varies.
            coreField[i] = std::exp(-(cx * cx + cy * cy) * (1.0f + 0.8f * flick));
            float rise = std::fmax(0.0f, v - coreY);
            // The plume widens from 0.1 at the core to 0.25 once it has risen 0.6.
            float width = 0.1f + 0.25f * std::fmin(rise, 0.6f) + 0.03f * flick;
            float plume = std::exp(-std::pow((u + 0.06f * flick) / width, 2.0f)) *
                          smoothstep(coreY - 0.2f, coreY + 0.02f, v) * (1 - smoothstep(0.0f, 0.5f, v + 0.3f * flick));
            fireField[i] = clamp01(plume * (0.7f + 0.8f * (tongues - 0.45f)));
        }
    }
    std::vector<float> shade = reliefShade(puffs, n, n, 10.0f);
    xorShift32 rng(2);
    struct speck {
        float x, y, radius;
    };
    std::vector<speck> specks;
    for (int k = 0; k < 36; ++k) {
        // Angles keep the debris off the horizontal, in the upper half, at 0.25 to 0.85 from the
        // core.
        float a = rng.range(0.2f, pi - 0.2f), d = 0.25f + 0.6f * std::sqrt(rng.uniform());
        specks.push_back({0.85f * d * std::cos(a), coreY + 0.8f * d * std::sin(a), rng.range(0.005f, 0.012f)});
    }
    image img(n, n);
    int border = int(std::ceil(n * 0.045f));
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            float u = (2.0f * x + 1 - n) / n, v = (n - 1 - 2.0f * y) / n;
            size_t i = size_t(y) * n + x;
            // Alpha is full from density 0.45; density at or below 0 is clear.
            float alpha = smoothstep(0.0f, 0.45f, density[i]);
            // Lit from above: tops of the billows pale, the undersides and the base darker.
            float light = 0.8f + 0.4f * (shade[i] - 1) + 0.2f * v + 0.1f * clamp01(density[i]);
            float grain = tileFbm(u * 0.5f + 0.5f, v * 0.5f + 0.5f, 16, 24, 3);
            rgbColour c = rgb(120, 100, 80) * (std::fmax(0.45f, light) * (0.94f + 0.2f * grain));
            // The fire lights the dust around it from inside.
            float dy = v - coreY - 0.12f;
            float near = std::exp(-(u * u / 0.08f + dy * dy / 0.12f));
            c = mix(c, rgb(210, 120, 55), 0.55f * near);
            float fire = clamp01(std::fmax(coreField[i], fireField[i]) * 1.2f);
            rgbColour flame = ramp({{0.0f, rgb(170, 60, 20)},
                                    {0.35f, rgb(230, 95, 22)},
                                    {0.65f, rgb(255, 165, 50)},
                                    {0.9f, rgb(255, 215, 120)},
                                    {1.0f, rgb(255, 230, 150)}},
                                   fire);
            // The core turns white-hot where its field exceeds about 0.28.
            flame = mix(flame, rgb(255, 230, 150), clamp01(coreField[i] * 1.8f - 0.5f));
            c = mix(c, flame, smoothstep(0.08f, 0.5f, fire));
            // Fire stays opaque even where the dust is thin.
            alpha = std::fmax(alpha, smoothstep(0.05f, 0.35f, fire));
            for (const speck& s : specks) {
                float sx = u - s.x, sy = v - s.y;
                float k = std::exp(-(sx * sx + sy * sy) / (s.radius * s.radius));
                // Specks weaker than 0.02 are skipped, so distant ones neither darken nor show up
                // in alpha.
                if (k > 0.02f) {
                    c = mix(c, rgb(35, 28, 22), k);
                    alpha = std::fmax(alpha, k);
                }
            }
            bool edge = x < border || y < border || x >= n - border || y >= n - border;
            float a = edge ? 0.0f : clamp01(alpha);
            if (a < 0.5f / 255) a = 0;
            img.at(x, y) = a > 0 ? c : bleed;
            img.alphaAt(x, y) = a;
        }
    }
    return img;
}

image croshot() {
    const rgbColour halo = rgb(140, 255, 70), core = rgb(235, 255, 210);
    xorShift32 rng(3);
    struct spikeRay {
        float angle, length, width;
    };
    std::vector<spikeRay> spikes;
    // Five spikes 72 degrees apart, each jittered by up to 18 degrees.
    for (int k = 0; k < 5; ++k)
        spikes.push_back(
            {2 * pi * (k + rng.range(-0.25f, 0.25f)) / 5, rng.range(0.55f, 0.82f), rng.range(0.05f, 0.085f)});
    return render(128, halo, [&](float u, float v) {
        float r = std::sqrt(u * u + v * v), a = std::atan2(v, u);
        float wobble = 0.04f * angularNoise(a, 31, 8);
        float glow = r < 0.15f ? 1.0f : 1 - smoothstep(0.15f, 0.45f + wobble, r);
        glow = std::pow(glow, 1.4f);
        float spike = 0;
        for (const spikeRay& s : spikes) {
            float along = u * std::cos(s.angle) + v * std::sin(s.angle);
            float across = -u * std::sin(s.angle) + v * std::cos(s.angle);
            // Only the half of the ray ahead of the centre counts.
            if (along <= 0) continue;
            // Taper runs from 1 at the centre to 0 at the spike's length, narrowing the width and
            // dimming the spike.
            float taper = 1 - along / s.length;
            if (taper <= 0) continue;
            float w = s.width * taper;
            spike = std::fmax(spike, std::exp(-across * across / (w * w)) * std::pow(taper, 0.6f));
        }
        float alpha = std::fmax(glow, 0.9f * spike);
        float heat = std::fmax(r < 0.15f ? 1.0f : 1 - smoothstep(0.1f, 0.3f, r), 0.6f * spike * spike);
        return texel{mix(halo, core, clamp01(heat)), alpha};
    });
}

image zoom() {
    const rgbColour halo = rgb(90, 150, 255), core = rgb(240, 248, 255);
    return render(128, halo, [&](float u, float v) {
        float r = std::sqrt(u * u + v * v);
        float glow = r < 0.08f ? 1.0f : std::pow(1 - smoothstep(0.08f, 0.45f, r), 1.6f);
        // Streaks thin out and fade toward the sprite's edges.
        float hw = 0.022f * (1 - 0.6f * std::fabs(u)), vw = 0.016f * (1 - 0.6f * std::fabs(v));
        // The horizontal streak is twice as strong as the vertical one.
        float hStreak = 0.6f * std::exp(-v * v / (hw * hw)) * (1 - smoothstep(0.0f, 0.9f, std::fabs(u)));
        float vStreak = 0.3f * std::exp(-u * u / (vw * vw)) * (1 - smoothstep(0.0f, 0.9f, std::fabs(v)));
        float alpha = std::fmax(glow, std::fmax(hStreak, vStreak));
        float heat = r < 0.08f ? 1.0f : 1 - smoothstep(0.04f, 0.2f, r);
        heat = std::fmax(heat, 0.5f * (hStreak + vStreak) * (1 - smoothstep(0.0f, 0.5f, r)));
        return texel{mix(halo, core, clamp01(heat)), alpha};
    });
}

image sparks() {
    const rgbColour hot = rgb(255, 245, 180), tip = rgb(255, 150, 40);
    xorShift32 rng(5);
    struct streak {
        float angle, start, length, width;
    };
    std::vector<streak> streaks;
    // Twenty streaks 18 degrees apart, each starting 0.03 to 0.3 out from the centre.
    for (int k = 0; k < 20; ++k)
        streaks.push_back({2 * pi * (k + rng.range(-0.4f, 0.4f)) / 20, rng.range(0.03f, 0.3f), rng.range(0.2f, 0.45f),
                           rng.range(0.011f, 0.018f)});
    return render(128, tip, [&](float u, float v) {
        float r = std::sqrt(u * u + v * v);
        float best = 0, bestAlong = 0;
        for (const streak& s : streaks) {
            float along = u * std::cos(s.angle) + v * std::sin(s.angle) - s.start;
            float across = -u * std::sin(s.angle) + v * std::cos(s.angle);
            // 0.02 of slack before the start lets the smoothstep fade the inner end in.
            if (along < -0.02f || along > s.length) continue;
            float f = along / s.length;  // 0 at the inner end, 1 at the tip
            float w = s.width * (1 - 0.5f * f);
            float k = std::exp(-across * across / (w * w)) * (1 - f * f) * smoothstep(-0.02f, 0.02f, along);
            // The strongest streak wins, and its f sets the colour from hot to tip.
            if (k > best) {
                best = k;
                bestAlong = f;
            }
        }
        float core = std::exp(-r * r / (0.06f * 0.06f));
        float alpha = std::fmax(best, core);
        // With the factor of 1.2 the full tip colour is reached at about f = 0.83.
        rgbColour c = mix(hot, tip, clamp01(bestAlong * 1.2f));
        c = mix(c, rgb(255, 252, 230), clamp01(core));
        return texel{c, alpha};
    });
}

image aftertrail() {
    const rgbColour core = rgb(255, 235, 170), edge = rgb(255, 130, 40);
    // The exponent is 0.2025 / 0.0578, about 3.50, so floorValue is about 0.030. Subtracting it
    // and rescaling puts alpha at 0.55 in the centre and exactly 0 at r = 0.45.
    const float sigma = 0.17f, floorValue = std::exp(-0.45f * 0.45f / (2 * sigma * sigma));
    return render(64, edge, [&](float u, float v) {
        float r = std::sqrt(u * u + v * v);
        float g = std::exp(-r * r / (2 * sigma * sigma));
        float alpha = r >= 0.45f ? 0.0f : 0.55f * (g - floorValue) / (1 - floorValue);
        return texel{mix(core, edge, smoothstep(0.0f, 0.45f, r)), alpha};
    });
}

}  // namespace

bool makeBillboards(const std::string& dir) {
    // The && chain stops at the first failed write, so the sprites after it are neither rendered
    // nor written.
    return writePng(dir + "/explosion.png", explosion()) && writePng(dir + "/boom.png", boom()) &&
           writePng(dir + "/croshot.png", croshot()) && writePng(dir + "/zoom.png", zoom()) &&
           writePng(dir + "/sparks.png", sparks()) && writePng(dir + "/aftertrail.png", aftertrail());
}

}  // namespace assetgen
