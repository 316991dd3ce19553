#include "shapes/terrain.h"

#include "engine/fatal.h"
#include "engine/resources.h"
#include "shapes/textureddraw.h"

#include <GL/gl.h>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

namespace {

// The reader's path buffer held 1024 bytes with its terminator.
constexpr size_t pathBufferSize = 1024;
constexpr size_t headerBytes = 54;

uint16_t read16(const unsigned char* p) { return uint16_t(p[0] | (p[1] << 8)); }
uint32_t read32(const unsigned char* p) {
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}

}  // namespace

terrain::terrain(const std::string& name) {
    // "resources" + "/" + name must fit the buffer with its terminator.
    // Closed on every way out, the fatal ones included (a fatal exit that
    // does not end the process, as in the fuzz target, must not leak it).
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> owner(nullptr, std::fclose);
    if (name.size() + 10 + 1 <= pathBufferSize) {
        char path[pathBufferSize] = {};
        writeResourceDir(path);
        std::strcat(path, "/");
        std::strcat(path, name.c_str());
        owner.reset(std::fopen(path, "rb"));
    }
    std::FILE* const file = owner.get();
    if (!file) exitWithMessage("error opening terrain file (do you have the name right?)");

    unsigned char header[headerBytes];
    const bool complete = std::fread(header, 1, headerBytes, file) == headerBytes;
    if (!complete) std::memset(header, 0, headerBytes);
    const uint16_t type = read16(header + 0);
    const uint32_t pixelOffset = read32(header + 10);
    width = int32_t(read32(header + 18));
    depth = int32_t(read32(header + 22));
    const uint16_t bitCount = read16(header + 28);
    const uint32_t compression = read32(header + 30);
    const uint32_t coloursUsed = read32(header + 46);

    // A short file has no header to trust, so it counts as not a BMP.
    if (!complete || type != 0x4D42) exitWithMessage("tried to create a terrain from a non-BMP file");
    // 2 * width * depth > 65535, exactly: width * depth >= 32768.
    if (int64_t(width) * int64_t(depth) > 32767)
        exitWithMessage("BMP too large to create a terrain - it would have too many vertices and/or faces");
    if (coloursUsed != 0)
        exitWithMessage("trying to create a terrain from an 8-bit BMP file - please convert it to 24-bit");
    if (compression != 0)
        exitWithMessage("trying to create a terrain from compressed BMP file - it must be uncompressed");
    // Top-down files have a negative height; one column or row makes no surface.
    if (width < 2 || depth < 2)
        exitWithMessage("trying to create a terrain from a BMP file smaller than 2 by 2 pixels or stored top-down - "
                        "it must be at least 2 by 2 and stored bottom-up");
    if (bitCount != 24)
        exitWithMessage("trying to create a terrain from a BMP file that is not 24-bit - please convert it to 24-bit");

    numVertices = uint32_t(width * depth);
    numFaces = uint32_t((2 * width - 2) * (depth - 1));
    vertices.resize(numVertices);
    faces.resize(numFaces);

    const long rowBytes = (3L * width + 3) / 4 * 4;
    std::vector<unsigned char> row(size_t(3 * width));
    bool shortRead = false;
    for (int i = 0; i < depth; ++i) {
        size_t got = 0;
        if (std::fseek(file, long(pixelOffset) + i * rowBytes, SEEK_SET) == 0)
            got = std::fread(row.data(), 1, row.size(), file);
        if (got < row.size()) {
            shortRead = true;
            std::memset(row.data() + got, 0, row.size() - got);
        }
        for (int j = 0; j < width; ++j) {
            const double blue = row[3 * j], green = row[3 * j + 1], red = row[3 * j + 2];
            const double y = ((red * 0.3 + green * 0.59) + blue * 0.11) * 0.0078125 - 1.0;
            vertices[i * width + j].position.set(float(j - width / 2), float(y), float(depth / 2 - i));
        }
    }
    owner.reset();
    if (shortRead) exitWithMessage("somehow managed to read past the end of the terrain BMP file!");

    // Both triangles of a cell share the diagonal V..W+1 and face +Y.
    for (int c = 0; c < depth - 1; ++c) {
        for (int k = 0; k < width - 1; ++k) {
            const int v = c * width + k;
            const int w = v + width;
            const int f = 2 * (c * (width - 1) + k);
            faces[f].setTriangle(v, w + 1, w);
            faces[f + 1].setTriangle(v, v + 1, w + 1);
        }
    }

    computeNormals();
    flatShading = false;
    objectList.push_back(this);
}

object3D* terrain::clone() { return new terrain(*this); }

void terrain::draw(bool pass) {
    if (pass != translucent) return;
    beginTexturedDraw(this);
    glShadeModel(flatShading ? GL_FLAT : GL_SMOOTH);
    if (stepwiseDrawing) {
        sendStrips();
    } else {
        if (strips == 0) compileStrips();
        if (strips != 0)
            glCallList(strips);
        else
            sendStrips();
    }
    endTexturedDraw(this);
    polygonCount += int(numFaces);
}

// Once compiled, the strips cost one call instead of three per vertex. Each
// strip gets a list of its own, called from one list: compiled together, the
// strips would be joined into one by degenerate triangles, which draw no
// pixels but are primitives all the same (in feedback, or as lines when
// nothing culls them).
void terrain::compileStrips() {
    const GLuint rows = glGenLists(GLsizei(depth - 1));
    const GLuint all = rows != 0 ? glGenLists(1) : 0;
    if (all == 0) return;
    for (int i = 0; i < depth - 1; ++i) {
        glNewList(rows + GLuint(i), GL_COMPILE);
        sendStrip(i);
        glEndList();
    }
    glNewList(all, GL_COMPILE);
    for (int i = 0; i < depth - 1; ++i) glCallList(rows + GLuint(i));
    glEndList();
    strips = all;
}

void terrain::sendStrips() const {
    for (int i = 0; i < depth - 1; ++i) sendStrip(i);
}

void terrain::sendStrip(int i) const {
    const double ds = 1.0 / (width - 1);
    const double dt = 1.0 / (depth - 1);
    glBegin(GL_TRIANGLE_STRIP);
    for (int j = 0; j < width; ++j) {
        for (int r = i + 1; r >= i; --r) {
            const vertex& v = vertices[r * width + j];
            glNormal3f(v.normal.x, v.normal.y, v.normal.z);
            glTexCoord2f(float(ds * j), float(dt * r));
            glVertex3f(v.position.x, v.position.y, v.position.z);
        }
    }
    glEnd();
}

float terrain::heightAt(float x, float z) const {
    if (std::isnan(x) || std::isnan(z)) return -100.0f;
    const float firstX = float(-(width / 2)), lastX = float(width - 1 - width / 2);
    const float firstZ = float(depth / 2), lastZ = float(depth / 2 - (depth - 1));
    if (x < firstX || x > lastX || z < lastZ || z > firstZ) return -100.0f;

    const float fx = std::floor(x), cx = std::ceil(x), fz = std::floor(z), cz = std::ceil(z);
    auto at = [this](float gx, float gz) {
        const int column = int(gx) + width / 2;
        const int row = depth / 2 - int(gz);
        return vertices[row * width + column].position.y;
    };
    const float h1 = at(fx, fz), h2 = at(cx, fz), h3 = at(fx, cz), h4 = at(cx, cz);
    if (x == fx && z == fz) return h1;
    const float dx = x - fx, dz = z - fz;
    if (dx + dz <= 1.0f) return h1 + dx * (h2 - h1) + dz * (h3 - h1);
    return h4 + (cx - x) * (h3 - h4) + (cz - z) * (h2 - h4);
}

void swapBytes16(uint16_t* value) {
    unsigned char* b = reinterpret_cast<unsigned char*>(value);
    std::swap(b[0], b[1]);
}

void swapBytes32(uint32_t* value) {
    unsigned char* b = reinterpret_cast<unsigned char*>(value);
    std::swap(b[0], b[3]);
    std::swap(b[1], b[2]);
}
