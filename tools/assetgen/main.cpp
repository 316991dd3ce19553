// assetgen DIR: writes the show's images and its height map into DIR. The same
// program always writes the same bytes: every pattern comes from fixed seeds.
#include "assetgen.h"

#include <cstdio>
#include <string>
#include <sys/stat.h>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: assetgen OUTPUT_DIR\n");
    return 2;
  }
  std::string dir = argv[1];
  mkdir(dir.c_str(), 0755);
  bool ok = assetgen::makeBillboards(dir) && assetgen::makeSurfaces(dir) &&
            assetgen::makeSkyboxes(dir) && assetgen::makeHeightMap(dir);
  return ok ? 0 : 1;
}
