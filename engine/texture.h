// OpenGL textures loaded from image files under resources/.
#pragma once

#include <GL/gl.h>
#include <string>
#include <vector>

class texture {
public:
    GLuint id = 0;
    int width = 0;
    int height = 0;
    bool mipmaps = false;
    bool smooth = false;

    texture();
    explicit texture(const std::string& name);
    texture(const std::string& name, bool smooth, bool mipmaps);
    virtual ~texture() = default;

    void load(const std::string& name, bool smooth, bool mipmaps);
    GLint magFilter() const;
    GLint minFilter() const;
};

// Returns the new OpenGL texture name, or 0; writes the texture size once known.
GLuint loadTexture(const std::string& name, bool mipmaps, int& width, int& height);
int nearestPowerOfTwo(int n);
// Every name loadTexture was asked for, in order: tests count a model's loads.
extern std::vector<std::string> textureLoadLog;
