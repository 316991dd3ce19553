// The opaque surface textures. Tiling ones are built from noise and cell
// patterns whose lattices wrap with the tile, so they repeat without seams; the
// planet and moon maps are evaluated on the sphere's directions, so they wrap
// left to right and stay even at the poles.
#include "assetgen.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

namespace {

// Tile coordinates of texel x of a w-wide tile.
inline float tc(int x, int w) { return (x + 0.5f) / w; }

// Equirectangular texel (px, r) of a w x h map to its direction on a tsphere.
void sphereDirection(int px, int r, int w, int h, float& x, float& y, float& z, float& latitude) {
    // Pixel centres sit half a texel in, and t is flipped so row 0 is the north edge. For h = 256,
    // row 0 gives t ≈ 0.998 and a latitude just under +pi/2. Longitude runs backwards with px,
    // from about 2*pi at px = 0 down towards 0 at the right edge.
    float s = (px + 0.5f) / w, t = 1 - (r + 0.5f) / h;
    float lon = 2 * pi * (1 - s);
    latitude = pi * t - pi / 2;
    // The result is a unit vector with y as the polar axis. The columns cover one full turn of
    // longitude, so the first and last columns are neighbours on the sphere, which lets the map
    // wrap.
    x = std::cos(lon) * std::cos(latitude);
    y = std::sin(latitude);
    z = std::sin(lon) * std::cos(latitude);
}

// Works in two passes. The first fills the height field and the rock, crack and patch masks.
// reliefShade then runs over the finished height field. The second pass paints colour from those
// masks and applies the shading.
image rimbleGround() {
    const int n = 512;
    image img(n, n);
    const uint32_t seed = 7;
    // The two cell sets use different seeds, so the crack network does not line up with the rock
    // positions.
    cellSet rocks = scatterCells(seed, 110, 0.05f);
    cellSet cracks = scatterCells(seed + 1, 160, 0.035f);
    std::vector<float> height(size_t(n) * n), rockMask(height.size()), crackMask(height.size()),
        patchMask(height.size());
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            float s = tc(x, n), t = tc(y, n);
            size_t i = size_t(y) * n + x;
            // Basalt shows through where the broad noise rises; rocks crowd around it.
            float patch = smoothstep(0.2f, 0.3f, tileFbm(s, t, 4, 82, 5));
            float nearPatch = smoothstep(0.0f, 0.25f, tileFbm(s, t, 4, 82, 5));
            float f1, f2;
            int idx;
            // A small warp of the lookup point bends rock outlines, so rocks are not perfect
            // circles.
            float ws = s + 0.02f * tileFbm(s, t, 8, 70, 3), wt = t + 0.02f * tileFbm(s, t, 8, 71, 3);
            rocks.nearest(ws, wt, f1, f2, idx);
            // The power of 2.5 makes small rocks common. A hash of 0.5 gives 0.006 + 0.024 * 0.177
            // ≈ 0.010, and a hash of 1 gives the largest size, 0.03.
            float radius = 0.006f + 0.024f * std::pow(hashValue(seed, idx, 0), 2.5f);
            float chance = 0.3f + 0.6f * nearPatch;
            float edge = f1 + 0.35f * radius * tileFbm(s, t, 32, 72, 3);
            // A second hash key, 1, decides whether a cell holds a rock, independently of its
            // radius. A rock is solid inside 0.8 of its radius and fades out by the radius.
            float rock = hashValue(seed, idx, 1) < chance ? 1 - smoothstep(radius * 0.8f, radius, edge) : 0;
            cracks.nearest(s + 0.012f * tileFbm(s, t, 16, 73, 3), t + 0.012f * tileFbm(s, t, 16, 74, 3), f1, f2, idx);
            // f2 - f1 is small only near the border between two crack cells. Lines narrower than
            // 0.001 are full strength and vanish past 0.004.
            float crack = 1 - smoothstep(0.001f, 0.004f, f2 - f1);
            crack *= smoothstep(0.05f, 0.3f, tileFbm(s, t, 4, 75, 4));  // dried-mud networks in patches
            rockMask[i] = rock;
            crackMask[i] = crack;
            patchMask[i] = patch;
            // This gives a hemispherical profile. At edge = 0.5 * radius it is sqrt(0.75) ≈ 0.87,
            // and the clamp gives 0 outside the radius. Multiplying by rock on the next line keeps
            // domes only where a rock exists.
            float dome = std::sqrt(clamp01(1 - (edge / radius) * (edge / radius)));
            height[i] = 0.4f * tileFbm(s, t, 8, 76, 5) + 0.2f * patch + 1.2f * rock * dome - 0.2f * crack;
        }
    }
    // Shading is computed from the whole height field before any colour is written, with a
    // strength of 16.
    std::vector<float> shade = reliefShade(height, n, n, 16.0f);
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            float s = tc(x, n), t = tc(y, n);
            size_t i = size_t(y) * n + x;
            float large = tileFbm(s, t, 2, 80, 5);
            rgbColour soil =
                ramp({{-0.4f, rgb(122, 82, 60)}, {0.0f, rgb(150, 100, 70)}, {0.35f, rgb(172, 116, 78)}}, large);
            soil = mix(soil, rgb(162, 90, 56), 0.5f * smoothstep(0.0f, 0.4f, tileFbm(s, t, 4, 85, 4)));
            soil = soil * (0.93f + 0.14f * (0.5f + 0.5f * tileFbm(s, t, 64, 81, 3)));
            rgbColour basalt = rgb(80, 60, 50) * (0.88f + 0.25f * (0.5f + 0.5f * tileFbm(s, t, 32, 86, 3)));
            soil = mix(soil, basalt, 0.9f * patchMask[i]);
            // Pale dust swept into long diagonal streaks (the shear keeps the tile period).
            float streak = 0.65f * valueNoise(seed, (s + t) * 2, (s - t + 1) * 20, 2, 20) +
                           0.35f * valueNoise(seed + 5, (s + t) * 4, (s - t + 1) * 40, 4, 40);
            float zone = smoothstep(-0.1f, 0.25f, tileFbm(s, t, 2, 84, 3));
            // Dust is kept off basalt patches and rocks.
            float dust = smoothstep(0.55f, 0.75f, streak) * zone * (1 - patchMask[i]) * (1 - rockMask[i]);
            soil = mix(soil, rgb(190, 150, 110), 0.75f * dust);
            // The order of mixing sets what covers what. Rocks are painted over the dust, and the
            // cracks go last, so they darken rock and soil alike.
            soil = mix(soil, rgb(80, 60, 50) * (0.9f + 0.2f * tileFbm(s, t, 32, 83, 2)), rockMask[i]);
            soil = mix(soil, rgb(95, 64, 48), 0.6f * crackMask[i]);
            img.at(x, y) = soil * (0.8f + 0.2f * shade[i]);
        }
    }
    return img;
}

// Samples a 512 x 256 equirectangular map from 3D noise at each texel's sphere direction, so the
// map has no seam at the date line.
image dizadu() {
    const int w = 512, h = 256;
    image img(w, h);
    const int seed = 8;
    for (int r = 0; r < h; ++r) {
        for (int px = 0; px < w; ++px) {
            float x, y, z, lat;
            sphereDirection(px, r, w, h, x, y, z, lat);
            // Warp the lookup so continents get ragged coasts.
            float wx = x + 0.35f * fbm3(x * 2 + 5.1f, y * 2, z * 2, seed + 1, 4);
            float wy = y + 0.35f * fbm3(x * 2, y * 2 + 7.3f, z * 2, seed + 2, 4);
            float wz = z + 0.35f * fbm3(x * 2, y * 2, z * 2 + 1.7f, seed + 3, 4);
            // e acts as an elevation. Roughly, above 0.04 is highland, below 0.02 is skirt, and
            // below -0.1 is basalt basin.
            float e = fbm3(wx * 1.5f, wy * 1.5f, wz * 1.5f, seed, 6);
            float detail = fbm3(x * 9, y * 9, z * 9, seed + 4, 4);
            float salt = fbm3(x * 3.5f + 11, y * 3.5f, z * 3.5f, seed + 5, 5);
            float ridge = 1 - std::fabs(fbm3(x * 4 + 2, y * 4, z * 4, seed + 8, 5));
            rgbColour ground = mix(rgb(196, 134, 80), rgb(226, 168, 106), clamp01(0.5f + 2.2f * detail));
            // Rust highlands with bright ridges and dark canyons on the high ground.
            float high = smoothstep(0.04f, 0.22f, e + 0.05f * detail);
            rgbColour rust = rgb(180, 90, 50) * (0.88f + 0.3f * detail + 0.25f * std::pow(ridge, 8.0f));
            ground = mix(ground, rust, high);
            // Canyons follow those same crest lines where ridge exceeds 0.95, but only once e is
            // above about 0.05.
            float canyon = smoothstep(0.95f, 0.99f, ridge) * smoothstep(0.05f, 0.25f, e);
            ground = mix(ground, rgb(110, 55, 34), 0.55f * canyon);
            // Basalt in the basins, ringed by darker sand blown off it.
            float skirt = smoothstep(0.02f, -0.14f, e + 0.05f * detail);
            ground = mix(ground, rgb(150, 100, 68), 0.6f * skirt);
            float basalt = smoothstep(-0.1f, -0.25f, e + 0.06f * detail);
            ground = mix(ground, rgb(70, 55, 50) * (0.92f + 0.35f * detail), basalt);
            // Salt on dry lake beds of the lowlands.
            float flats = smoothstep(0.14f, 0.26f, salt + 0.05f * detail) * (1 - high) * (1 - skirt);
            ground = mix(ground, rgb(220, 200, 170) * (0.96f + 0.1f * detail), 0.9f * flats);
            // Polar caps beyond 70 degrees, with a ragged, frosty edge.
            float latDeg = std::fabs(lat) * 180 / pi;
            float broad = fbm3(x * 2 + 1, y * 2, z * 2 - 3, seed + 9, 3);
            // The noise moves the cap edge by several degrees. With broad = 0.3 and detail = 0,
            // the cap begins to blend in at a true latitude of 67 - 2.7 = 64.3 degrees.
            float cap = smoothstep(67.0f, 72.0f, latDeg + 5 * detail + 9 * broad);
            ground = mix(ground, rgb(238, 240, 244), cap);
            // A few thin cloud streaks, stretched along the lines of latitude.
            float cloud = fbm3(x * 0.9f + 3, y * 7, z * 0.9f, seed + 6, 5);
            float where = smoothstep(0.05f, 0.35f, fbm3(x * 1.2f + 8, y * 1.2f, z * 1.2f, seed + 7, 3));
            float veil = smoothstep(0.05f, 0.35f, cloud) * where;
            ground = mix(ground, rgb(246, 246, 248), 0.7f * veil);
            img.at(px, r) = ground;
        }
    }
    return img;
}

// Places 36 craters from a fixed seed, then shades each texel of a 256 x 128 map by its
// great-circle distance to every crater.
image moon() {
    const int w = 256, h = 128;
    image img(w, h);
    const int seed = 9;
    struct Crater {
        float x, y, z, radius;
    };
    std::vector<Crater> craters;
    xorShift32 rng(seed);
    for (int k = 0; k < 36; ++k) {
        // Drawing cz uniformly in [-1, 1] and phi uniformly in [0, 2*pi) spreads the crater
        // centres evenly over the sphere. cz becomes the y, or polar, coordinate, which matches
        // the y-up convention of sphereDirection.
        float cz = rng.range(-1, 1), phi = rng.range(0, 2 * pi);
        float ring = std::sqrt(1 - cz * cz);
        float radius = (1.8f + 11.0f * std::pow(rng.uniform(), 2.8f)) * pi / 180;
        craters.push_back({ring * std::cos(phi), cz, ring * std::sin(phi), radius});
    }
    for (int r = 0; r < h; ++r) {
        for (int px = 0; px < w; ++px) {
            float x, y, z, lat;
            sphereDirection(px, r, w, h, x, y, z, lat);
            float grain = fbm3(x * 8, y * 8, z * 8, seed + 1, 5);
            rgbColour c = rgb(150, 148, 145) * (0.92f + 0.22f * grain);
            float maria = smoothstep(0.05f, 0.22f, fbm3(x * 1.3f + 4, y * 1.3f, z * 1.3f, seed + 2, 5) + 0.05f * grain);
            c = mix(c, rgb(96, 96, 98) * (0.95f + 0.2f * grain), 0.85f * maria);
            // Every texel tests all craters in order, so a later crater's shading lands on top of
            // an earlier one's.
            for (const Crater& k : craters) {
                float dx = x - k.x, dy = y - k.y, dz = z - k.z;
                float dist = std::sqrt(dx * dx + dy * dy + dz * dz);
                // This turns chord length into great-circle angle. fmin keeps the asin argument
                // from exceeding 1 through rounding. For example, dist = 0.1 gives an angle of
                // about 0.1000 rad.
                float angle = 2 * std::asin(std::fmin(1.0f, 0.5f * dist));
                // q is the distance measured in crater radii, with the rim at q = 1. Beyond q =
                // 2.2 the ejecta term is zero, so the crater is skipped.
                float q = angle / k.radius;
                if (q > 2.2f) continue;
                // Which side of the crater this is, along a fixed light direction
                // tangent to the surface: the far wall catches the light.
                float side = 0;
                if (dist > 1e-6f) {
                    // (-k.z, 0, k.x) is horizontal and perpendicular to the crater's own
                    // horizontal direction. Near the poles both parts shrink towards zero, and the
                    // 1e-6 on the next line keeps the division finite.
                    float lx = -k.z, lz = k.x;  // east on the sphere at the crater
                    float ll = std::sqrt(lx * lx + lz * lz) + 1e-6f;
                    // side is the cosine of the angle between the offset and east. It is about +1
                    // on the east side, -1 on the west side and 0 at the crater centre.
                    side = (dx * lx + dz * lz) / (ll * dist);
                }
                // The floor is darkened to 0.78 inside q = 0.55, easing back to no darkening by q
                // = 0.85.
                float floorDark = 1 - 0.22f * (1 - smoothstep(0.55f, 0.85f, q));
                // Gaussian bands: the wall peaks at q = 0.9 with a width of 0.14, and the lit rim
                // peaks at q = 1.02.
                float wall = std::exp(-std::pow((q - 0.9f) / 0.14f, 2.0f));
                float rimLit = std::exp(-std::pow((q - 1.02f) / 0.1f, 2.0f));
                // Ejecta brightens only outside the rim. It is 0.1 just past q = 1 and fades to 0
                // at 2.2.
                float ejecta = 0.1f * (1 - smoothstep(1.05f, 2.2f, q)) * (q > 1 ? 1.0f : 0.0f);
                // Only the west half of the wall, where side < 0, is darkened, by up to 35%.
                c = c * (floorDark * (1 - 0.35f * wall * clamp01(-side)));
                c = mix(c, rgb(200, 198, 192), clamp01(0.55f * wall * clamp01(side) + 0.3f * rimLit + ejecta));
            }
            img.at(px, r) = c;
        }
    }
    return img;
}

// Living hull: mottled cells with a darker vein network, slightly raised.
image organic() {
    const int n = 256;
    image img(n, n);
    const uint32_t seed = 10;
    // Ten broad cells set the mottled patches, and 45 smaller ones add a finer vein net.
    cellSet cells = scatterCells(seed, 10, 0.24f);
    cellSet fine = scatterCells(seed + 1, 45, 0.1f);
    std::vector<float> height(size_t(n) * n), vein(height.size()), tint(height.size());
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            float s = tc(x, n), t = tc(y, n);
            // Both cell sets are queried at the same warped point, so the fine veins bend with the
            // large cells.
            float ws = s + 0.05f * tileFbm(s, t, 4, 100, 4), wt = t + 0.05f * tileFbm(s, t, 4, 101, 4);
            float f1, f2, g1, g2;
            int idx, fidx;
            cells.nearest(ws, wt, f1, f2, idx);
            fine.nearest(ws, wt, g1, g2, fidx);
            // The vein half-width varies from 0.004 to 0.013 across the tile.
            float thick = 0.004f + 0.009f * (0.5f + 0.5f * tileFbm(s, t, 8, 104, 3));
            float big = std::exp(-std::pow((f2 - f1) / thick, 2.0f));
            // Fine veins are narrower and weaker than the main ones, and appear only where the
            // gating noise rises above about -0.2.
            float small = 0.55f * std::exp(-std::pow((g2 - g1) / 0.003f, 2.0f)) *
                          smoothstep(-0.2f, 0.3f, tileFbm(s, t, 4, 105, 3));
            size_t i = size_t(y) * n + x;
            // Taking the maximum stops crossing veins from adding up past full strength.
            vein[i] = std::fmax(big, small);
            // The hash depends only on the nearest large cell, so each cell gets one flat tint.
            tint[i] = hashValue(seed, idx, 7);
            // Height climbs from each border to a plateau once f2 - f1 reaches 0.3. The last term
            // adds a small ridge 2.2 vein-widths from the border, for example at 0.0176 when thick
            // = 0.008, which raises a lip alongside every vein.
            height[i] = 0.8f * smoothstep(0.0f, 0.3f, f2 - f1) + 0.35f * tileFbm(s, t, 8, 102, 4) - 0.25f * vein[i] +
                        0.15f * std::exp(-std::pow((f2 - f1 - 2.2f * thick) / thick, 2.0f));
        }
    }
    std::vector<float> shade = reliefShade(height, n, n, 10.0f);
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            float s = tc(x, n), t = tc(y, n);
            size_t i = size_t(y) * n + x;
            float mottle = tileFbm(s, t, 8, 103, 5);
            rgbColour c = mix(rgb(150, 160, 120), rgb(170, 174, 126), clamp01(tint[i]));
            c = c * (0.97f + 0.35f * mottle);
            float pores = smoothstep(0.3f, 0.5f, tileFbm(s, t, 32, 106, 2));
            c = mix(c, rgb(112, 124, 90), 0.45f * pores);
            float blotch = smoothstep(0.15f, 0.4f, tileFbm(s, t, 16, 107, 3));
            c = mix(c, rgb(178, 182, 140), 0.4f * blotch);
            c = mix(c, rgb(70, 80, 55), 0.85f * vein[i]);
            img.at(x, y) = c * (0.78f + 0.24f * shade[i]);
        }
    }
    return img;
}

// Bulbous cells with glossy highlights, lit from the upper left.
image organicYellow() {
    const int n = 256;
    image img(n, n);
    const uint32_t seed = 11;
    cellSet cells = scatterCells(seed, 16, 0.19f);
    std::vector<float> height(size_t(n) * n), border(height.size());
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            float s = tc(x, n), t = tc(y, n);
            float ws = s + 0.02f * tileFbm(s, t, 4, 110, 3), wt = t + 0.02f * tileFbm(s, t, 4, 111, 3);
            float f1, f2;
            int idx;
            cells.nearest(ws, wt, f1, f2, idx);
            float bulb = 0;
            for (size_t k = 0; k < cells.x.size(); ++k) {
                float dx = ws - cells.x[k], dy = wt - cells.y[k];
                // Subtracting floor(dx + 0.5) folds the offset into [-0.5, 0.5), so the nearest
                // wrapped copy of each centre is used and the bulbs stay seamless. For example, dx
                // = 0.9 becomes -0.1.
                dx -= std::floor(dx + 0.5f);
                dy -= std::floor(dy + 0.5f);
                float rk = 0.085f + 0.03f * hashValue(seed, int(k), 2);
                bulb += std::exp(-(dx * dx + dy * dy) / (rk * rk));
            }
            size_t i = size_t(y) * n + x;
            // 1 - exp(-1.6 * bulb) saturates, so overlapping bulbs merge instead of stacking. For
            // example, bulb = 1 gives 0.80. The second term cuts a shallow groove where f2 - f1 <
            // 0.03.
            height[i] = 1 - std::exp(-1.6f * bulb) - 0.25f * (1 - smoothstep(0.0f, 0.03f, f2 - f1));
            border[i] = 1 - smoothstep(0.003f, 0.016f, f2 - f1);
        }
    }
    // The light comes from the upper left and is close to unit length, since 0.25 + 0.25 + 0.4998
    // ≈ 1.
    const float lx = -0.5f, ly = 0.5f, lz = 0.707f;
    const float hx = lx, hy = ly, hz = lz + 1;  // half vector toward a viewer straight above
    const float hl = std::sqrt(hx * hx + hy * hy + hz * hz);
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            // Adding n before the modulo keeps the indices -1 and n inside the tile, so slopes
            // wrap across the edges.
            auto H = [&](int xx, int yy) { return height[size_t((yy + n) % n) * n + (xx + n) % n]; };
            // The y difference is taken as row above minus row below because rows grow downwards,
            // while the light's +y points up the image.
            float gx = (H(x + 1, y) - H(x - 1, y)) * 12, gy = (H(x, y - 1) - H(x, y + 1)) * 12;
            float len = std::sqrt(gx * gx + gy * gy + 1);
            float nx = -gx / len, ny = -gy / len, nz = 1 / len;
            float diffuse = std::fmax(0.0f, nx * lx + ny * ly + nz * lz);
            // The exponent of 60 keeps the specular highlight small and tight.
            float spec = std::pow(std::fmax(0.0f, (nx * hx + ny * hy + nz * hz) / hl), 60.0f);
            size_t i = size_t(y) * n + x;
            float s = tc(x, n), t = tc(y, n);
            rgbColour c = rgb(240, 200, 60) * (0.95f + 0.15f * tileFbm(s, t, 16, 112, 3));
            c = c * (0.55f + 0.5f * diffuse);
            // The edges are reversed, so darkening grows as height drops below 0.75 and is full by
            // 0.35. This fills the gaps between bulbs, together with the border lines.
            c = mix(c, rgb(150, 100, 30), clamp01(0.8f * border[i] + 0.9f * smoothstep(0.75f, 0.35f, height[i])));
            c = mix(c, rgb(255, 250, 225), clamp01(0.9f * spec));
            img.at(x, y) = c;
        }
    }
    return img;
}

// Compound-eye facets: 8 x 8 cells of 32 x 32 texels, every other row shifted
// by half a cell, so the lattice tiles exactly.
image organicYellow2() {
    // 8 * 32 = 256, so exactly eight facets span the tile in each direction.
    const int n = 256, cell = 32, count = 8;
    image img(n, n);
    const uint32_t seed = 12;
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            float px = x + 0.5f, py = y + 0.5f;
            float d1 = 1e9f, d2 = 1e9f, cx = 0, cy = 0;
            int ci = 0, cj = 0;
            int row = y / cell;
            // Each texel tests twelve candidate centres: three rows and four columns. The columns
            // start two to the left, because odd rows sit half a cell to the right.
            for (int j = row - 1; j <= row + 1; ++j) {
                for (int i = x / cell - 2; i <= x / cell + 1; ++i) {
                    // The row index wraps modulo 8. Since 8 is even, the alternating half-cell
                    // shift continues unbroken across the top and bottom edges.
                    int jw = ((j % count) + count) % count;
                    float centreX = i * cell + cell / 2.0f + (jw % 2 ? cell / 2.0f : 0);
                    float centreY = j * cell + cell / 2.0f;
                    // Scaling dy by 1.08 squashes the facets slightly in height.
                    float dx = px - centreX, dy = (py - centreY) * 1.08f;
                    float d = std::sqrt(dx * dx + dy * dy);
                    if (d < d1) {
                        d2 = d1;
                        d1 = d;
                        cx = dx;
                        cy = dy;
                        // Wrapped indices give a facet and its copy across the seam the same hash,
                        // and so the same colour.
                        ci = ((i % count) + count) % count;
                        cj = jw;
                    } else if (d < d2) {
                        d2 = d;
                    }
                }
            }
            float edge = d2 - d1;  // texels from the facet's border, times about two
            // Distances are measured against 17 texels, about half a cell, and clamped so texels
            // past that count as the rim.
            float q = clamp01(d1 / 17.0f);
            float vary = hashValue(seed, ci, cj);
            rgbColour c = mix(rgb(230, 180, 50), rgb(242, 198, 70), vary);
            // A lens: brighter toward the upper left, darker toward its rim.
            float lens = 1.05f - 0.45f * q * q + 0.012f * (-cx - cy) * (1 - q);
            c = c * lens;
            c = mix(c, rgb(60, 40, 20), 1 - smoothstep(1.0f, 4.5f, edge));
            // The glint is a Gaussian centred 6.5 units up and left of each facet's centre.
            float gx = cx + 6.5f, gy = cy + 6.5f;
            float glint = std::exp(-(gx * gx + gy * gy) / 5.0f);
            c = mix(c, rgb(255, 252, 235), clamp01(glint));
            img.at(x, y) = c;
        }
    }
    return img;
}

// Brushed gold with a 4 x 4 grid of countersunk holes.
image goldHoles() {
    // 256 / 64 gives four holes per side. The outer bevel edge at 25.6 + 5 = 30.6 stays inside the
    // half pitch of 32, leaving brushed metal between the holes.
    const int n = 256, pitch = 64;
    const float radius = 25.6f, bevel = 5.0f;
    image img(n, n);
    const uint32_t seed = 13;
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            float s = tc(x, n), t = tc(y, n);
            // Brushing: each row streaks along x with its own slowly varying brightness.
            float brush = valueFbm(seed, s * 4, t * 128, 4, 128, 3, 0.6f);
            float sheen = tileFbm(s, t, 2, 130, 3);
            rgbColour c = rgb(205, 165, 70) * (0.88f + 0.24f * brush + 0.08f * sheen);
            // Offsets are taken from the centre of the texel's 64 x 64 cell, so every cell holds
            // one hole, and the grid repeats with the tile.
            float dx = (x % pitch) + 0.5f - pitch / 2.0f, dy = (y % pitch) + 0.5f - pitch / 2.0f;
            float d = std::sqrt(dx * dx + dy * dy);
            if (d < radius + bevel) {
                if (d < radius) {
                    c = mix(rgb(25, 20, 10), rgb(45, 36, 18), 0.3f * smoothstep(radius - 3, radius, d));
                } else {
                    // The bevel slopes down into the hole: it faces the light on the far side.
                    float nx = -dx / d, ny = dy / d;  // toward the hole centre, y up
                    // The light points up and to the left, which maps the bevel's brightness into
                    // the range 0 to 1.
                    float lit = 0.5f + 0.5f * (nx * -0.7071f + ny * 0.7071f);
                    // k runs from 0 at the hole's edge to 1 at the outer edge of the bevel.
                    float k = (d - radius) / bevel;
                    c = c * (0.55f + 0.75f * lit) * (0.85f + 0.15f * k);
                }
                // A blend across ±0.7 texel softens the rim whichever branch ran.
                float aa = smoothstep(radius - 0.7f, radius + 0.7f, d);
                c = mix(rgb(25, 20, 10), c, aa);
            }
            img.at(x, y) = c;
        }
    }
    return img;
}

// Light rock for the finale's floor and wall: fBm boulders, cracks, pits and
// faint strata, as one luminance channel indexed straight into the palette.
std::vector<uint8_t> rockIndices(uint32_t seed, float targetMean) {
    const int n = 256;
    // Scaling the seed by 10 gives each seed its own block of noise seeds. Seeds 14 and 15 use 140
    // to 145 and 150 to 155.
    int sd = int(seed) * 10;
    cellSet cracks = scatterCells(seed, 36, 0.09f);
    cellSet pits = scatterCells(seed + 1, 140, 0.03f);
    std::vector<float> height(size_t(n) * n), mark(height.size());
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            float s = tc(x, n), t = tc(y, n);
            float base = tileFbm(s, t, 4, sd, 6) + 0.4f * tileFbm(s, t, 16, sd + 1, 4);
            // Seven whole sine cycles in t keep the strata periodic over the tile, and the noise
            // term waves them.
            float strata = 0.12f * std::sin(2 * pi * (7 * t + 0.5f * tileFbm(s, t, 2, sd + 2, 4)));
            float f1, f2;
            int idx;
            cracks.nearest(s + 0.015f * tileFbm(s, t, 16, sd + 3, 3), t + 0.015f * tileFbm(s, t, 16, sd + 4, 3), f1, f2,
                           idx);
            float crack =
                (1 - smoothstep(0.0012f, 0.0045f, f2 - f1)) * smoothstep(-0.05f, 0.2f, tileFbm(s, t, 4, sd + 5, 3));
            pits.nearest(s, t, f1, f2, idx);
            // Pit radii run from 0.004 to 0.012, and a pit is fully dark within half its radius.
            float pitRadius = 0.004f + 0.008f * hashValue(seed, idx, 3);
            float pit = 1 - smoothstep(pitRadius * 0.5f, pitRadius, f1);
            size_t i = size_t(y) * n + x;
            height[i] = base + strata - 0.5f * crack - 0.3f * pit;
            mark[i] = 0.8f * crack + 0.55f * pit;
        }
    }
    std::vector<float> shade = reliefShade(height, n, n, 14.0f);
    std::vector<float> lum(height.size());
    double sum = 0;
    for (size_t i = 0; i < lum.size(); ++i) {
        lum[i] = 55 * height[i] + 28 * (shade[i] - 1) - 60 * mark[i];
        sum += lum[i];
    }
    // A single offset moves the mean of lum to targetMean. Clamping can still pull the stored mean
    // away from it. For example, a raw mean of 20 with a target of 175 gives an offset of 155.
    float offset = targetMean - float(sum / lum.size());
    std::vector<uint8_t> idx(lum.size());
    for (size_t i = 0; i < lum.size(); ++i) {
        // Values are rounded half up, then clamped to a byte.
        float v = std::floor(lum[i] + offset + 0.5f);
        idx[i] = uint8_t(v < 0 ? 0 : (v > 255 ? 255 : v));
    }
    return idx;
}

// Entry k is the tint scaled by k, so the indices from rockIndices read as a tinted brightness
// ramp.
std::vector<rgbColour> tintedGreys(rgbColour tint) {
    std::vector<rgbColour> p(256);
    for (int k = 0; k < 256; ++k) p[k] = tint * float(k);
    return p;
}

}  // namespace

// The && chain stops at the first write that fails and returns false, so later files are not
// written. The 256 x 256 GIF size matches the tile size in rockIndices.
bool makeSurfaces(const std::string& dir) {
    const int q = 92;
    return writeJpg(dir + "/rimbleground.jpg", rimbleGround(), q) && writeJpg(dir + "/dizadu.jpg", dizadu(), q) &&
           writeJpg(dir + "/moon.jpg", moon(), q) && writeJpg(dir + "/organic.jpg", organic(), q) &&
           writeJpg(dir + "/organicyellow.jpg", organicYellow(), q) &&
           writeJpg(dir + "/organicyellow2.jpg", organicYellow2(), q) &&
           writeJpg(dir + "/goldholes.jpg", goldHoles(), q) &&
           writeGif(dir + "/lightrockyback.gif", 256, 256, rockIndices(14, 175),
                    tintedGreys(rgb(1.00f, 0.97f, 0.90f))) &&
           writeGif(dir + "/lightrockyback2.gif", 256, 256, rockIndices(15, 160),
                    tintedGreys(rgb(0.85f, 0.92f, 1.00f)));
}

}  // namespace assetgen
