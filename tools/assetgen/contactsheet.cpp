// contactsheet RESOURCES_DIR OUT.png: every generated picture on one sheet, for
// checking them by eye. Sprites sit on a checkerboard so their alpha shows;
// each sky box is laid out as its unfolded cross (5 above 1, 6 below 1, the
// walls 1-2-3-4 in a row), so its seams can be seen where the sides meet.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include "assetlist.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

struct sheetImage {
    int width, height;
    std::vector<unsigned char> px;
    sheetImage(int w, int h) : width(w), height(h), px(size_t(w) * h * 3, 24) {}
};

// Draws the file scaled (box-filtered down, or nearest-neighbour up) into a
// cell of the given size at (x0, y0), over a checkerboard when it has alpha.
bool place(sheetImage& sheet, const std::string& path, int x0, int y0, int cellW, int cellH) {
    int w, h, n;
    unsigned char* img = stbi_load(path.c_str(), &w, &h, &n, 4);
    if (!img) {
        std::fprintf(stderr, "contactsheet: cannot read %s\n", path.c_str());
        return false;
    }
    float scale = std::min(float(cellW) / w, float(cellH) / h);
    int dw = int(w * scale), dh = int(h * scale);
    for (int y = 0; y < dh; ++y) {
        for (int x = 0; x < dw; ++x) {
            int sx0 = int(x / scale), sy0 = int(y / scale);
            int sx1 = std::max(sx0 + 1, int((x + 1) / scale)), sy1 = std::max(sy0 + 1, int((y + 1) / scale));
            float sum[4] = {0, 0, 0, 0};
            int count = 0;
            for (int sy = sy0; sy < sy1 && sy < h; ++sy)
                for (int sx = sx0; sx < sx1 && sx < w; ++sx, ++count)
                    for (int c = 0; c < 4; ++c) sum[c] += img[(size_t(sy) * w + sx) * 4 + c];
            float a = sum[3] / count / 255;
            float back = ((x / 8 + y / 8) % 2) ? 70.0f : 40.0f;
            unsigned char* out = &sheet.px[(size_t(y0 + y) * sheet.width + x0 + x) * 3];
            for (int c = 0; c < 3; ++c) out[c] = (unsigned char)(sum[c] / count * a + back * (1 - a) + 0.5f);
        }
    }
    stbi_image_free(img);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: contactsheet RESOURCES_DIR OUT.png\n");
        return 2;
    }
    std::string dir = std::string(argv[1]) + "/";
    const int cell = 256, gap = 8;
    // The flat pictures in list order, six cells a row; a picture wider than
    // tall takes two cells.
    std::vector<std::vector<const assetgen::assetEntry*>> rows(1);
    std::vector<std::string> skyPrefixes;
    int used = 0;
    for (const assetgen::assetEntry& a : assetgen::assetList) {
        if (!assetgen::isPicture(a.kind)) continue;
        const std::string name = a.name;
        if (a.kind == assetgen::assetKind::skyJpg) {
            const std::string prefix = name.substr(0, name.size() - 5);  // less "N.jpg"
            if (std::find(skyPrefixes.begin(), skyPrefixes.end(), prefix) == skyPrefixes.end())
                skyPrefixes.push_back(prefix);
            continue;
        }
        const int cells = a.width > a.height ? 2 : 1;
        if (used + cells > 6) {
            rows.emplace_back();
            used = 0;
        }
        rows.back().push_back(&a);
        used += cells;
    }
    const int side = 160;  // sky box side in the crosses
    sheetImage sheet(6 * (cell + gap) + gap, int(rows.size()) * (cell + gap) + 3 * side + 2 * gap);
    bool ok = true;
    for (size_t r = 0; r < rows.size(); ++r) {
        int x = gap;
        for (const assetgen::assetEntry* a : rows[r]) {
            int w = a->width > a->height ? 2 * cell + gap : cell;
            ok = place(sheet, dir + a->name, x, gap + int(r) * (cell + gap), w, cell) && ok;
            x += w + gap;
        }
    }
    // Cross layout: column, row of each side in a 4 x 3 grid.
    const int at[6][2] = {{0, 1}, {1, 1}, {2, 1}, {3, 1}, {0, 0}, {0, 2}};
    int y0 = gap + int(rows.size()) * (cell + gap);
    for (size_t s = 0; s < skyPrefixes.size(); ++s) {
        int x0 = gap + int(s) * (4 * side + 4 * gap);
        for (int i = 0; i < 6; ++i)
            ok = place(sheet, dir + skyPrefixes[s] + char('1' + i) + ".jpg", x0 + at[i][0] * side, y0 + at[i][1] * side,
                       side, side) &&
                 ok;
    }
    if (!stbi_write_png(argv[2], sheet.width, sheet.height, 3, sheet.px.data(), sheet.width * 3)) {
        std::fprintf(stderr, "contactsheet: cannot write %s\n", argv[2]);
        return 1;
    }
    return ok ? 0 : 1;
}
