// The image decoders (jpg, png, gif) and the resampling to the power-of-two
// size a texture would get.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/texture.h"
#include "fuzz/support.h"
#include "media/media.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    enterFuzzFolder();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = "resources/" + writeResource("input.img", data, size);
    mediaImage* image = mediaOpenImage(path);
    if (!image) return 0;
    int w = 0, h = 0;
    mediaImageNaturalSize(image, w, h);
    const int width = nearestPowerOfTwo(w), height = nearestPowerOfTwo(h);
    std::vector<unsigned char> pixels(4 * size_t(width) * size_t(height));
    mediaDrawImage(image, width, height, pixels.data());
    mediaImageDepth(image);
    mediaCloseImage(image);
    return 0;
}
