/*
 * Draws one frame of the show's scene on the test window and reads it back. drawModelFrame sets up
 * two lights and the camera and calls drawFrame; saveBackBufferPng and litPixels only read the
 * back buffer, so they come after it.
 */
#include "support/modelframe.h"

#include "engine/camera.h"
#include "engine/frame.h"
#include "engine/light.h"
#include "support/glwindow.h"
#include "support/pixels.h"
#include "support/scene.h"

#include <GL/gl.h>
#include <png.h>

#include <algorithm>
#include <cstdio>
#include <vector>

int drawModelFrame(float ex, float ey, float ez, float tx, float ty, float tz) {
    ensureGlWindow();
    // The lights live for the test program; lightList keeps them.
    static light* ambient = nullptr;
    static light* key = nullptr;
    // The lights are created once per process and never deleted, so every later frame reuses the
    // same two GL lights.
    if (!ambient) {
        ambient = new light(GL_LIGHT_MODEL_AMBIENT);
        key = new light(GL_LIGHT0);
    }
    // A fixture may have emptied lightList; the lights must be in it to shine.
    for (light* l : {ambient, key})
        if (std::find(lightList.begin(), lightList.end(), l) == lightList.end()) lightList.push_back(l);
    // Colours and position are set again on every call, so one frame's lighting does not depend on
    // what an earlier test did.
    ambient->setColour(0.25f, 0.25f, 0.25f, 1);
    key->enabled = true;
    key->setColour(1, 1, 1, 1);
    // The key light sits at the eye offset by (5, 10, 5): an eye at (0, 2, 20) puts it at (5, 12,
    // 25).
    key->setPosition(ex + 5, ey + 10, ez + 5);
    camera.setPosition(ex, ey, ez);
    camera.setTarget(tx, ty, tz);
    camera.setUp(0, 1, 0);
    resetDebugViews();
    drawFrame();
    return polygonCount;
}

bool saveBackBufferPng(const std::string& path) {
    const std::vector<unsigned char> px = readBackRect(0, 0, 720, 576);
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // libpng jumps back here on any later write error; both structs and the file are released and
    // false is returned.
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(f);
        return false;
    }
    png_init_io(png, f);
    png_set_IHDR(png, info, 720, 576, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_set_filler(png, 0, PNG_FILLER_AFTER);  // the rows are RGBA; the file keeps RGB
    // readBackRect gives rows bottom first, while PNG rows run top first, so rows are written from
    // 575 down to 0.
    for (int y = 575; y >= 0; --y) png_write_row(png, px.data() + size_t(y) * 720 * 4);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    std::fclose(f);
    return true;
}

int litPixels() { return countPixels(readBackRect(0, 0, 720, 576), isLit); }
