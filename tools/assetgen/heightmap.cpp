// ground.bmp: the landing and battle ground, 160 x 160 grey levels. The terrain
// sits at (0, -9.2, 0) with size 6, so vertex (row i, column j) lies at world
// x = 6 (j - 80), z = 6 (80 - i), and grey v gives world y = -15.2 + 0.046875 v.
// Where the show puts a ship, a tank or a creature's feet the height is fixed;
// around those spots it is feathered into the rolling base ground.
#include "assetgen.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace assetgen {

namespace {

constexpr int mapSize = 160;
constexpr int halfSize = mapSize / 2;
constexpr double gridStep = 6.0;
constexpr double lowestHeight = -15.2, heightPerGrey = 0.046875;

double smoothstepD(double a, double b, double v) {
    double t = (v - a) / (b - a);
    t = t < 0 ? 0 : (t > 1 ? 1 : t);
    return t * t * (3 - 2 * t);
}

double baseHeight(double x, double z) {
    double n = 0.45 * std::sin(x / 23 + 0.7) * std::sin(z / 31 + 1.3) + 0.20 * std::sin((x + 0.6 * z) / 13 + 2.1) +
               0.25 * std::sin((0.8 * x - z) / 41 + 0.4) + 0.10 * std::sin((1.3 * x + 0.4 * z) / 9.5 + 0.9);
    double hill = 2.4 * (1 - smoothstepD(25, 60, std::hypot(x, z + 5)));
    double rim = smoothstepD(220, 420, std::hypot(x, z - 60)) * (2.0 + 0.6 * std::sin(x / 57) * std::sin(z / 43));
    return -6.6 + 0.9 * n + hill + rim;
}

struct heightGrid {
    bool fixed[mapSize][mapSize] = {};
    double y[mapSize][mapSize] = {};

    // World coordinates (multiples of 6) to grid cell.
    void set(int x, int z, double height) {
        int j = x / 6 + halfSize, i = halfSize - z / 6;
        if (i < 0 || i >= mapSize || j < 0 || j >= mapSize) return;
        fixed[i][j] = true;
        y[i][j] = height;
    }
    void setBlock(int x0, int x1, int z0, int z1, double height) {
        for (int x = x0; x <= x1; x += 6)
            for (int z = z0; z <= z1; z += 6) set(x, z, height);
    }
};

void placeFixedVertices(heightGrid& g) {
    // A: the slope the landing ship's struts and pods settle on.
    for (int x = -12; x <= 12; x += 6)
        for (int z = -18; z <= 6; z += 6) g.set(x, z, std::fmin(-3.30, -4.2 + 0.06 * (x + 4)));
    g.setBlock(-18, 0, 60, 72, -7.0);      // B: croatoan1
    g.setBlock(6, 18, 66, 84, -7.0);       // C: croatoan2, first position
    g.setBlock(-30, -18, 120, 120, -6.8);  // D: the duel
    g.setBlock(-30, -12, 126, 144, -6.0);
    g.setBlock(30, 42, 108, 120, -6.0);  // E: tank2
    g.set(36, 126, -6.0);
    g.set(42, 126, -3.247);  // F: the ridge under croatoan3, grey 255
    g.set(48, 126, -3.247);
    g.setBlock(36, 54, 132, 138, -3.247);
    g.setBlock(-6, 6, 96, 102, -6.9);  // G: craters
    g.setBlock(24, 30, 138, 144, -6.8);
}

int greyOf(double y) {
    int v = int(std::floor((y - lowestHeight) / heightPerGrey + 0.5));
    return v < 0 ? 0 : (v > 255 ? 255 : v);
}

}  // namespace

bool makeHeightMap(const std::string& dir) {
    static heightGrid g;
    placeFixedVertices(g);
    std::vector<uint8_t> rgb(size_t(mapSize) * mapSize * 3);
    for (int i = 0; i < mapSize; ++i) {
        for (int j = 0; j < mapSize; ++j) {
            double height;
            if (g.fixed[i][j]) {
                height = g.y[i][j];
            } else {
                double x = gridStep * (j - halfSize), z = gridStep * (halfSize - i);
                height = baseHeight(x, z);
                // Feather toward the nearest fixed vertices, within three grid steps.
                for (int d = 1; d <= 3; ++d) {
                    double sum = 0;
                    int count = 0;
                    for (int di = -d; di <= d; ++di) {
                        for (int dj = -d; dj <= d; ++dj) {
                            if (std::abs(di) != d && std::abs(dj) != d) continue;
                            int ii = i + di, jj = j + dj;
                            if (ii < 0 || ii >= mapSize || jj < 0 || jj >= mapSize || !g.fixed[ii][jj]) continue;
                            sum += g.y[ii][jj];
                            ++count;
                        }
                    }
                    if (count) {
                        double f = 1.0 - 0.25 * d;
                        height += f * (sum / count - height);
                        break;
                    }
                }
                height = std::fmin(-3.30, std::fmax(lowestHeight, height));
            }
            // File row i is the picture's row mapSize-1-i: rows are stored bottom-up.
            uint8_t v = uint8_t(greyOf(height));
            size_t at = (size_t(mapSize - 1 - i) * mapSize + j) * 3;
            rgb[at] = rgb[at + 1] = rgb[at + 2] = v;
        }
    }
    return writeBmp24(dir + "/ground.bmp", mapSize, mapSize, rgb);
}

}  // namespace assetgen
