// The decoder's pixels: the show's own pictures as their formats' libraries
// decode them.
#include <gtest/gtest.h>

#include <cstdio>  // before jpeglib.h, which needs FILE

#include <gif_lib.h>
#include <jpeglib.h>
#include <png.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/texture.h"
#include "media/media.h"
#include "support/fixtures.h"
#include "support/glwindow.h"

namespace {

namespace fs = std::filesystem;
using bytes = std::vector<unsigned char>;

const std::string area = "imagepixels";

// RGBA, 4 bytes a pixel, rows top first as in the file.
struct picture {
    int w = 0, h = 0;
    bytes rgba;
};

// The layer and OpenGL keep the bottom row first.
bytes flipRows(const bytes& rgba, int w, int h) {
    bytes out(rgba.size());
    for (int y = 0; y < h; ++y)
        std::copy_n(&rgba[4 * size_t(y) * w], 4 * size_t(w), &out[4 * size_t(h - 1 - y) * w]);
    return out;
}

bytes textureBytes(const texture& t) {
    bytes px(4 * size_t(t.width) * size_t(t.height));
    glBindTexture(GL_TEXTURE_2D, t.id);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    return px;
}

// Every byte within tolerance; else how many are not, by how much at most,
// and where the first one is.
::testing::AssertionResult sameBytes(const bytes& got, const bytes& want, int width, int tolerance) {
    if (got.size() != want.size())
        return ::testing::AssertionFailure() << got.size() << " bytes instead of " << want.size();
    size_t differing = 0, first = 0;
    int worst = 0;
    for (size_t i = 0; i < got.size(); ++i) {
        const int d = std::abs(int(got[i]) - int(want[i]));
        if (d > tolerance && differing++ == 0) first = i;
        worst = std::max(worst, d);
    }
    if (differing == 0) return ::testing::AssertionSuccess();
    const size_t px = first / 4;
    return ::testing::AssertionFailure()
           << differing << " bytes differ by more than " << tolerance << " (by up to " << worst << "); the first at x "
           << px % size_t(width) << ", row " << px / size_t(width) << " from the bottom, channel " << first % 4 << ": "
           << int(got[first]) << " instead of " << int(want[first]);
}

// ---- The formats' libraries at full scale ------------------------------------
// Only the show's own files go through these; an error there ends the
// program with the library's message.

picture decodeJpeg(const std::string& path) {
    picture p;
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return p;
    jpeg_decompress_struct info;
    jpeg_error_mgr errors;
    info.err = jpeg_std_error(&errors);
    jpeg_create_decompress(&info);
    jpeg_stdio_src(&info, file);
    jpeg_read_header(&info, TRUE);
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    p.w = int(info.output_width);
    p.h = int(info.output_height);
    bytes row(3 * size_t(p.w));
    while (info.output_scanline < info.output_height) {
        JSAMPROW line = row.data();
        jpeg_read_scanlines(&info, &line, 1);
        for (size_t x = 0; x < size_t(p.w); ++x) p.rgba.insert(p.rgba.end(), {row[3 * x], row[3 * x + 1], row[3 * x + 2], 255});
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    std::fclose(file);
    return p;
}

picture decodePng(const std::string& path) {
    picture p;
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return p;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_init_io(png, file);
    png_read_info(png, info);
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    p.w = int(png_get_image_width(png, info));
    p.h = int(png_get_image_height(png, info));
    p.rgba.resize(4 * size_t(p.w) * size_t(p.h));
    std::vector<png_bytep> rows;
    for (int y = 0; y < p.h; ++y) rows.push_back(&p.rgba[4 * size_t(y) * size_t(p.w)]);
    png_read_image(png, rows.data());
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(file);
    return p;
}

// The first frame. The show's GIFs are one frame over the whole screen with
// no transparent colour, which is all this reads.
picture decodeGif(const std::string& path) {
    picture p;
    int error = 0;
    GifFileType* gif = DGifOpenFileName(path.c_str(), &error);
    if (!gif) return p;
    if (DGifSlurp(gif) == GIF_OK && gif->ImageCount > 0) {
        const SavedImage& frame = gif->SavedImages[0];
        const GifImageDesc& d = frame.ImageDesc;
        const ColorMapObject* map = d.ColorMap ? d.ColorMap : gif->SColorMap;
        GraphicsControlBlock control;
        const bool keyed = DGifSavedExtensionToGCB(gif, 0, &control) == GIF_OK &&
                           control.TransparentColor != NO_TRANSPARENT_COLOR;
        EXPECT_FALSE(keyed) << path << ": a transparent colour";
        const bool whole = d.Left == 0 && d.Top == 0 && d.Width == gif->SWidth && d.Height == gif->SHeight;
        EXPECT_TRUE(whole) << path << ": a frame that leaves part of the screen";
        const size_t count = size_t(d.Width) * size_t(d.Height);
        const bool named = map && std::all_of(frame.RasterBits, frame.RasterBits + count,
                                              [map](GifByteType i) { return i < map->ColorCount; });
        EXPECT_TRUE(named) << path << ": an index that names no colour";
        if (!keyed && whole && named) {
            p.w = d.Width;
            p.h = d.Height;
            for (size_t i = 0; i < count; ++i) {
                const GifColorType c = map->Colors[frame.RasterBits[i]];
                p.rgba.insert(p.rgba.end(), {c.Red, c.Green, c.Blue, 255});
            }
        }
    }
    DGifCloseFile(gif, &error);
    return p;
}

class ImagePixels : public ::testing::Test {
protected:
    static void SetUpTestSuite() { enterFixtureFolder(); }
    void SetUp() override { ensureGlWindow(); }
};

}  // namespace

// The show's pictures are power-of-two sized, so each texture is its
// picture unresampled: byte for byte the format library's own full decode.
TEST_F(ImagePixels, TheShowsPicturesLoadAsTheirFormatsLibrariesDecodeThem) {
    std::vector<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator("resources", fs::directory_options::follow_directory_symlink)) {
        const fs::path name = entry.path().lexically_relative("resources");
        const std::string extension = name.extension().string();
        if (entry.is_regular_file() && *name.begin() != area &&
            (extension == ".jpg" || extension == ".png" || extension == ".gif"))
            names.push_back(name.string());
    }
    std::sort(names.begin(), names.end());
    ASSERT_FALSE(names.empty()) << "no pictures under resources/";
    for (const std::string& name : names) {
        const std::string extension = fs::path(name).extension().string();
        const picture want = extension == ".jpg"   ? decodeJpeg("resources/" + name)
                             : extension == ".png" ? decodePng("resources/" + name)
                                                   : decodeGif("resources/" + name);
        ASSERT_FALSE(want.rgba.empty()) << name << " did not decode";
        texture t(name, false, false);
        ASSERT_NE(t.id, 0u) << name;
        ASSERT_EQ(t.width, want.w) << name;
        ASSERT_EQ(t.height, want.h) << name;
        EXPECT_TRUE(sameBytes(textureBytes(t), flipRows(want.rgba, want.w, want.h), t.width, 0)) << name;
        glDeleteTextures(1, &t.id);
    }
}
