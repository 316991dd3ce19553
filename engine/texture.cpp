#include "engine/texture.h"

// Interim stand-ins until the media layer exists: every texture fails (id 0).
texture::texture() {}
texture::texture(const std::string& name) { load(name, false, false); }
texture::texture(const std::string& name, bool s, bool m) { load(name, s, m); }

void texture::load(const std::string& name, bool s, bool m) {
    id = loadTexture(name, m, width, height);
    smooth = s;
    mipmaps = m;
}

GLint texture::magFilter() const { return smooth ? GL_LINEAR : GL_NEAREST; }
GLint texture::minFilter() const { return !smooth ? GL_NEAREST : mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR; }

GLuint loadTexture(const std::string&, bool, int&, int&) { return 0; }
int nearestPowerOfTwo(int n) { return n; }
