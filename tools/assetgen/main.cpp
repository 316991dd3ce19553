// assetgen DIR: writes the show's images and its height map into DIR. The same
// program always writes the same bytes: every pattern comes from fixed seeds.
#include "assetgen.h"
#include "assetlist.h"

#include <cstdio>
#include <filesystem>
#include <string>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: assetgen OUTPUT_DIR\n");
        return 2;
    }
    std::string dir = argv[1];
    std::error_code ignored;
    std::filesystem::create_directories(dir, ignored);
    bool ok = assetgen::makeBillboards(dir) && assetgen::makeSurfaces(dir) && assetgen::makeSkyboxes(dir) &&
              assetgen::makeHeightMap(dir);
    // Every picture of the asset list must now be there: the build names them
    // as this step's outputs.
    for (const assetgen::assetEntry& a : assetgen::assetList) {
        if (!assetgen::isPicture(a.kind) || std::filesystem::is_regular_file(dir + "/" + a.name)) continue;
        std::fprintf(stderr, "assetgen: %s was not written\n", a.name);
        ok = false;
    }
    return ok ? 0 : 1;
}
