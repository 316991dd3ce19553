#include "engine/texture.h"

#include <algorithm>
#include <cstdio>
#include <memory>

#include "engine/prefetch.h"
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

    std::shared_ptr<const decodedPicture> picture = prefetchedPicture(name);
    if (!picture) {
        auto own = std::make_shared<decodedPicture>();
        const bool decoded = decodePicture(name, mipmaps, *own);
        if (own->width > 0) {
            width = own->width;
            height = own->height;
        }
        if (!decoded) return 0;
        picture = std::move(own);
    }
    width = picture->width;
    height = picture->height;

    glPixelStorei(GL_UNPACK_ROW_LENGTH, width);
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 picture->levels[0].data());
    if (mipmaps) {
        // The levels are packed rows of their own width.
        glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
        int w = width, h = height;
        for (size_t level = 1; level < picture->levels.size(); ++level) {
            w = std::max(w / 2, 1);
            h = std::max(h / 2, 1);
            glTexImage2D(GL_TEXTURE_2D, GLint(level), GL_RGBA, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                         picture->levels[level].data());
        }
        glPixelStorei(GL_UNPACK_ROW_LENGTH, width);
    }
    return id;
}
