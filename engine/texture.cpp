/*
 * Loads an image from the resources folder through the media layer, resamples it to power-of-two
 * sides and uploads it as an RGBA OpenGL texture, optionally with mipmaps. texture::load keeps the
 * size loadTexture writes and the smooth and mipmap choices, which magFilter and minFilter turn
 * into OpenGL filter modes. A failed load leaves id 0.
 */
#include "engine/texture.h"

#include <GL/glu.h>

#include <cstdio>
#include <memory>
#include <new>

#include "engine/fatal.h"
#include "engine/resources.h"
#include "media/media.h"

texture::texture() {}
texture::texture(const std::string& name) { load(name, false, false); }
texture::texture(const std::string& name, bool s, bool m) { load(name, s, m); }

void texture::load(const std::string& name, bool s, bool m) {
    id = loadTexture(name, m, width, height);
    smooth = s;
    mipmaps = m;
}

GLint texture::magFilter() const { return smooth ? GL_LINEAR : GL_NEAREST; }

GLint texture::minFilter() const {
    if (!smooth) return GL_NEAREST;
    return mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR;
}

// Rounds to the closer power of two, ties going down, within 1 to 512: for 5, 8 - 5 = 3 is not
// below 5 - 4 = 1, so 4; 6 ties at 2 each way and gives 4; 7 gives 8.
int nearestPowerOfTwo(int n) {
    if (n <= 1) return 1;
    if (n >= 512) return 512;
    int p = 1;
    while (p * 2 <= n) p *= 2;
    return 2 * p - n < n - p ? 2 * p : p;
}

std::vector<std::string> textureLoadLog;

GLuint loadTexture(const std::string& name, bool mipmaps, int& width, int& height) {
    textureLoadLog.push_back(name);
    std::string path = resourcePath() + name;
    // A path too long for the loaders' path buffer is treated as not there.
    if (path.size() > maxResourcePathLength ||
        mediaResolvePath(path, true) != mediaNoError) {
        std::printf("error getting FSSpec for image file: %s\n", path.c_str());
        return 0;
    }

    mediaImage* image = mediaOpenImage(path);
    if (!image) return 0;
    int w0 = 0, h0 = 0;
    mediaImageNaturalSize(image, w0, h0);
    const int depth = mediaImageDepth(image);
    width = nearestPowerOfTwo(w0);
    height = nearestPowerOfTwo(h0);

    // Four bytes a pixel at the resampled size, so 512 x 512 takes 1 MiB; a failed allocation
    // returns 0 instead of throwing.
    const size_t count = 4 * size_t(width) * size_t(height);
    std::unique_ptr<unsigned char[]> pixels(new (std::nothrow) unsigned char[count]);
    if (!pixels) {
        mediaCloseImage(image);
        return 0;
    }
    // The image is closed before the draw result is checked, so it is released on both paths.
    const bool drawn = mediaDrawImage(image, width, height, pixels.get());
    mediaCloseImage(image);
    if (!drawn) return 0;
    // The media layer reports 24 or 32; at 24 every alpha byte is set to 255, opaque.
    if (depth <= 31)
        for (size_t i = 3; i < count; i += 4) pixels[i] = 255;

    // Rows are exactly width pixels, as in the tightly packed buffer.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, width);
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.get());
    // A failed build with an OpenGL error pending is fatal; without one the
    // texture keeps its level 0.
    if (mipmaps &&
        gluBuild2DMipmaps(GL_TEXTURE_2D, GL_RGBA, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.get()) != 0)
        checkGlError();
    return id;
}
