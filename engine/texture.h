// OpenGL textures loaded from image files under resources/, and the asset
// folder every loader uses.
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

// Writes "resources" (no slash) at the start of buffer, which must hold 10 chars.
void writeResourceDir(char* buffer);
// "resources/"
std::string resourcePath();
// Longest path a loader accepts (the historical 259-character buffer less its terminator).
constexpr size_t maxResourcePathLength = 258;
