/*
 * Reads a screenshot back through ImageMagick as binary PPM, and projects world points with the
 * show camera's perspective, so a test can check the pixel where an object should appear.
 */
#include "support/screenshot.h"

#include "support/program.h"

#include <cmath>
#include <cstdio>

image readImage(const std::string& file) {
    image im;
    const std::string ppm = commandOutput("convert " + file + " -depth 8 ppm:-");
    int maxValue = 0, used = 0;
    // %n gives the header's length; one whitespace byte follows the maximum value, then the
    // pixels.
    if (std::sscanf(ppm.c_str(), "P6 %d %d %d%n", &im.width, &im.height, &maxValue, &used) != 3) return im;
    const size_t size = size_t(im.width) * im.height * 3;
    // A 720 by 576 picture needs 1,244,160 bytes after the header.
    if (maxValue != 255 || ppm.size() < used + 1 + size) return {};
    im.rgb.assign(ppm.begin() + used + 1, ppm.begin() + used + 1 + size);
    return im;
}

windowPoint project(std::array<float, 3> eye, std::array<float, 3> target, std::array<float, 3> p) {
    using xyz = std::array<float, 3>;
    auto sub = [](xyz a, xyz b) { return xyz{a[0] - b[0], a[1] - b[1], a[2] - b[2]}; };
    auto dot = [](xyz a, xyz b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; };
    auto cross = [](xyz a, xyz b) {
        return xyz{a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
    };
    auto unit = [&](xyz a) {
        const float l = std::sqrt(dot(a, a));
        return xyz{a[0] / l, a[1] / l, a[2] / l};
    };
    const xyz forward = unit(sub(target, eye));
    const xyz right = unit(cross(forward, {0, 1, 0}));
    const xyz up = cross(right, forward);
    const xyz d = sub(p, eye);
    // Half the 576-pixel height over the tangent of half the 50 degree field, about 617.6; the
    // centre is (360, 288), and y is subtracted because rows count downward.
    const float pixelsPerUnit = 288 / std::tan(25 * 3.14159265f / 180);
    const float depth = dot(d, forward);
    return {int(std::lround(360 + pixelsPerUnit * dot(d, right) / depth)),
            int(std::lround(288 - pixelsPerUnit * dot(d, up) / depth))};
}
