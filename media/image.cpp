#include "media/media.h"

// The decoders are the formats' own libraries, which their maintainers fuzz.
// Each runs C-style between setjmp and the library's error longjmp: no
// object with a destructor is created in that stretch.
#include <gif_lib.h>
#include <jpeglib.h>
#include <png.h>

#include <algorithm>
#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>
#include <sys/stat.h>

struct mediaImage {
    int width = 0;
    int height = 0;
    bool alpha = false;
    std::vector<unsigned char> pixels;  // RGBA, top row first, as decoded
};

short mediaResolvePath(const std::string& path, bool mustExist) {
    if (path.empty()) return mediaFileNotFound;
    if (!mustExist) return mediaNoError;
    struct stat info;
    if (stat(path.c_str(), &info) != 0 || S_ISDIR(info.st_mode)) return mediaFileNotFound;
    return mediaNoError;
}

namespace {

// A file's header may declare any size; past these it is refused before any
// pixel buffer exists (textures are at most 512 x 512 anyway).
constexpr unsigned long maxSide = 16384;
constexpr unsigned long long maxPixels = 64ull << 20;

bool sizeAllowed(unsigned long width, unsigned long height) {
    return width > 0 && height > 0 && width <= maxSide && height <= maxSide &&
           (unsigned long long)width * height <= maxPixels;
}

void allocatePixels(mediaImage* image, unsigned long width, unsigned long height) {
    image->width = int(width);
    image->height = int(height);
    image->pixels.assign(4 * size_t(width) * size_t(height), 0);
}

// ---- JPEG ------------------------------------------------------------------

struct jpegErrors {
    jpeg_error_mgr manager;
    jmp_buf escape;
};

void jpegFail(j_common_ptr info) { longjmp(reinterpret_cast<jpegErrors*>(info->err)->escape, 1); }
// Warnings (a truncated file, corrupt data that can be skipped) are not
// failures, and nothing is printed.
void jpegQuiet(j_common_ptr, int) {}
void jpegNoOutput(j_common_ptr) {}

// A blend as exact as x * y / 255.
unsigned char mul255(unsigned x, unsigned y) {
    unsigned t = x * y + 128;
    return (unsigned char)((t + (t >> 8)) >> 8);
}

bool decodeJpeg(FILE* file, mediaImage* image) {
    jpeg_decompress_struct info;
    std::memset(&info, 0, sizeof info);
    jpegErrors errors;
    info.err = jpeg_std_error(&errors.manager);
    errors.manager.error_exit = jpegFail;
    errors.manager.emit_message = jpegQuiet;
    errors.manager.output_message = jpegNoOutput;
    if (setjmp(errors.escape)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_stdio_src(&info, file);
    jpeg_read_header(&info, TRUE);
    if (!sizeAllowed(info.image_width, info.image_height)) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    // Adobe CMYK (and YCCK, which the library turns into CMYK) is stored
    // inverted: the colour is C x K, M x K, Y x K.
    const bool cmyk = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
    info.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_RGBA;
    jpeg_start_decompress(&info);
    allocatePixels(image, info.output_width, info.output_height);
    const size_t row = 4 * size_t(info.output_width);
    while (info.output_scanline < info.output_height) {
        JSAMPROW line = image->pixels.data() + row * info.output_scanline;
        jpeg_read_scanlines(&info, &line, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    if (cmyk) {
        for (size_t i = 0; i < image->pixels.size(); i += 4) {
            unsigned char* p = &image->pixels[i];
            const unsigned k = p[3];
            p[0] = mul255(p[0], k), p[1] = mul255(p[1], k), p[2] = mul255(p[2], k), p[3] = 255;
        }
    }
    return true;
}

// ---- PNG -------------------------------------------------------------------

void pngFail(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void pngQuiet(png_structp, png_const_charp) {}

bool decodePng(FILE* file, mediaImage* image) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, pngFail, pngQuiet);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return false;
    }
    std::vector<png_bytep> rows;  // made before the jump point, so freed after a jump
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_init_io(png, file);
    png_set_user_limits(png, maxSide, maxSide);
    png_read_info(png, info);
    const png_uint_32 width = png_get_image_width(png, info), height = png_get_image_height(png, info);
    if (!sizeAllowed(width, height)) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    // A grey+alpha or RGBA file has alpha; so has a paletted one with a
    // transparency chunk. A colour key on grey or RGB does not count.
    const int colour = png_get_color_type(png, info);
    image->alpha = (colour & PNG_COLOR_MASK_ALPHA) ||
                   (colour == PNG_COLOR_TYPE_PALETTE && png_get_valid(png, info, PNG_INFO_tRNS));
    png_set_expand(png);  // palette to RGB, grey below 8 bits to 8, transparency to alpha
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != 4 * size_t(width)) png_longjmp(png, 1);
    allocatePixels(image, width, height);
    rows.resize(height);
    for (png_uint_32 y = 0; y < height; ++y) rows[y] = image->pixels.data() + 4 * size_t(width) * y;
    png_read_image(png, rows.data());
    // Whatever follows the pixels (text, a missing end chunk) is not read.
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

// ---- GIF -------------------------------------------------------------------

int gifRead(GifFileType* gif, GifByteType* bytes, int count) {
    return count > 0 ? int(std::fread(bytes, 1, size_t(count), static_cast<FILE*>(gif->UserData))) : 0;
}

// The first frame on a canvas of the file's screen size: where the frame
// does not reach, and at its transparent colour, the canvas stays clear.
bool decodeFirstGifFrame(GifFileType* gif, mediaImage* image) {
    if (!sizeAllowed(gif->SWidth > 0 ? gif->SWidth : 0, gif->SHeight > 0 ? gif->SHeight : 0)) return false;
    int transparent = NO_TRANSPARENT_COLOR;
    for (;;) {
        GifRecordType record;
        if (DGifGetRecordType(gif, &record) == GIF_ERROR || record == TERMINATE_RECORD_TYPE) return false;
        if (record == EXTENSION_RECORD_TYPE) {
            int code = 0;
            GifByteType* block = nullptr;
            if (DGifGetExtension(gif, &code, &block) == GIF_ERROR) return false;
            GraphicsControlBlock control;
            if (code == GRAPHICS_EXT_FUNC_CODE && block &&
                DGifExtensionToGCB(block[0], block + 1, &control) == GIF_OK)
                transparent = control.TransparentColor;
            while (block)
                if (DGifGetExtensionNext(gif, &block) == GIF_ERROR) return false;
            continue;
        }
        if (record == IMAGE_DESC_RECORD_TYPE) break;
    }
    if (DGifGetImageDesc(gif) == GIF_ERROR) return false;
    const GifImageDesc& frame = gif->Image;
    const ColorMapObject* map = frame.ColorMap ? frame.ColorMap : gif->SColorMap;
    if (!map || frame.Left < 0 || frame.Top < 0 || frame.Width < 0 || frame.Height < 0 ||
        frame.Left + frame.Width > gif->SWidth || frame.Top + frame.Height > gif->SHeight)
        return false;
    allocatePixels(image, gif->SWidth, gif->SHeight);
    if (frame.Width == 0 || frame.Height == 0) return true;

    std::vector<GifPixelType> line(frame.Width);
    auto drawRow = [&](int y) {
        if (DGifGetLine(gif, line.data(), frame.Width) == GIF_ERROR) return false;
        unsigned char* out = &image->pixels[4 * (size_t(frame.Top + y) * gif->SWidth + frame.Left)];
        for (int x = 0; x < frame.Width; ++x, out += 4) {
            const int index = line[x];
            if (index == transparent || index >= map->ColorCount) continue;
            const GifColorType& c = map->Colors[index];
            out[0] = c.Red, out[1] = c.Green, out[2] = c.Blue, out[3] = 255;
        }
        return true;
    };
    if (frame.Interlace) {
        const int start[] = {0, 4, 2, 1}, step[] = {8, 8, 4, 2};
        for (int pass = 0; pass < 4; ++pass)
            for (int y = start[pass]; y < frame.Height; y += step[pass])
                if (!drawRow(y)) return false;
    } else {
        for (int y = 0; y < frame.Height; ++y)
            if (!drawRow(y)) return false;
    }
    return true;
}

bool decodeGif(FILE* file, mediaImage* image) {
    int error = 0;
    GifFileType* gif = DGifOpen(file, gifRead, &error);
    if (!gif) return false;
    const bool decoded = decodeFirstGifFrame(gif, image);
    DGifCloseFile(gif, &error);
    if (!decoded) return false;
    // Alpha only if some pixel is not opaque.
    for (size_t i = 3; i < image->pixels.size() && !image->alpha; i += 4) image->alpha = image->pixels[i] != 255;
    return true;
}

// ---- Resampling ------------------------------------------------------------

// Cubic filters: Catmull-Rom when enlarging (sharp), Mitchell-Netravali when
// reducing (less ringing). Both reach 2 samples from their centre.
float catmullRom(float x) {
    x = std::fabs(x);
    if (x < 1) return (1.5f * x - 2.5f) * x * x + 1;
    if (x < 2) return ((-0.5f * x + 2.5f) * x - 4) * x + 2;
    return 0;
}

float mitchell(float x) {
    x = std::fabs(x);
    if (x < 1) return ((7 * x - 12) * x * x + 16.0f / 3) / 6;
    if (x < 2) return (((-7.0f / 3) * x + 12) * x - 20) * x / 6 + (32.0f / 3) / 6;
    return 0;
}

struct tap {
    int index;
    float weight;
};

// For every output sample along an axis, the source samples it is made of
// (clamped at the edges) with weights that sum to 1.
std::vector<std::vector<tap>> axisTaps(int in, int out) {
    const double scale = double(out) / in;
    const bool reducing = scale < 1;
    const double reach = reducing ? 2 / scale : 2;
    std::vector<std::vector<tap>> taps(out);
    for (int o = 0; o < out; ++o) {
        const double centre = (o + 0.5) / scale - 0.5;
        float sum = 0;
        for (long i = long(std::ceil(centre - reach)); i <= long(std::floor(centre + reach)); ++i) {
            const float d = float((i - centre) * (reducing ? scale : 1));
            const float w = reducing ? mitchell(d) : catmullRom(d);
            if (w == 0) continue;
            taps[o].push_back({int(std::clamp<long>(i, 0, in - 1)), w});
            sum += w;
        }
        for (tap& t : taps[o]) t.weight /= sum;
    }
    return taps;
}

// Resamples `lines` lines of samples (4 floats each, `sample` floats apart,
// lines `line` floats apart) from src to dst along one axis.
template <typename Source, typename Read>
void resampleAxis(const Source* src, size_t srcLine, size_t srcSample, float* dst, size_t dstLine,
                  size_t dstSample, int lines, const std::vector<std::vector<tap>>& taps, Read read) {
    for (int l = 0; l < lines; ++l) {
        for (size_t o = 0; o < taps.size(); ++o) {
            float acc[4] = {0, 0, 0, 0};
            for (const tap& t : taps[o]) {
                float v[4];
                read(src + l * srcLine + t.index * srcSample, v);
                for (int c = 0; c < 4; ++c) acc[c] += t.weight * v[c];
            }
            std::copy(acc, acc + 4, dst + l * dstLine + o * dstSample);
        }
    }
}

unsigned char toByte(float v) { return (unsigned char)std::clamp(v + 0.5f, 0.0f, 255.0f); }

// Alpha-weighted when the image has alpha: the colour of invisible pixels
// does not bleed into visible ones, yet a wholly invisible area keeps its own.
void resample(const mediaImage* image, int width, int height, unsigned char* pixels) {
    const float tiny = 1.0f / (1 << 20) / (1 << 20);
    const bool alpha = image->alpha;
    const int w0 = image->width, h0 = image->height;
    const auto across = axisTaps(w0, width), down = axisTaps(h0, height);
    auto readByte = [alpha, tiny](const unsigned char* p, float* v) {
        const float a = alpha ? p[3] / 255.0f + tiny : 1;
        v[0] = p[0] * a, v[1] = p[1] * a, v[2] = p[2] * a, v[3] = p[3];
    };
    auto readFloat = [](const float* p, float* v) { std::copy(p, p + 4, v); };
    std::vector<float> out(4 * size_t(width) * height);
    const unsigned char* src = image->pixels.data();
    // The pass that shrinks the intermediate buffer more goes first.
    if (size_t(width) * h0 <= size_t(w0) * height) {
        std::vector<float> mid(4 * size_t(width) * h0);
        resampleAxis(src, 4 * size_t(w0), 4, mid.data(), 4 * size_t(width), 4, h0, across, readByte);
        resampleAxis(mid.data(), 4, 4 * size_t(width), out.data(), 4, 4 * size_t(width), width, down, readFloat);
    } else {
        std::vector<float> mid(4 * size_t(w0) * height);
        resampleAxis(src, 4, 4 * size_t(w0), mid.data(), 4, 4 * size_t(w0), w0, down, readByte);
        resampleAxis(mid.data(), 4 * size_t(w0), 4, out.data(), 4 * size_t(width), 4, height, across, readFloat);
    }
    for (size_t i = 0; i < out.size(); i += 4) {
        const float a = out[i + 3] / 255.0f + tiny;
        const float undo = !alpha ? 1 : a != 0 ? 1 / a : 0;
        for (int c = 0; c < 3; ++c) pixels[i + c] = toByte(out[i + c] * undo);
        pixels[i + 3] = toByte(out[i + 3]);
    }
}

}  // namespace

mediaImage* mediaOpenImage(const std::string& path) {
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return nullptr;
    unsigned char magic[8] = {};
    const size_t got = std::fread(magic, 1, sizeof magic, file);
    std::rewind(file);
    static const unsigned char pngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    auto image = std::make_unique<mediaImage>();
    bool decoded = false;
    if (got >= 2 && magic[0] == 0xFF && magic[1] == 0xD8)
        decoded = decodeJpeg(file, image.get());
    else if (got == 8 && std::memcmp(magic, pngSignature, 8) == 0)
        decoded = decodePng(file, image.get());
    else if (got >= 4 && std::memcmp(magic, "GIF8", 4) == 0)
        decoded = decodeGif(file, image.get());
    std::fclose(file);
    return decoded ? image.release() : nullptr;
}

void mediaImageNaturalSize(const mediaImage* image, int& width, int& height) {
    width = image ? image->width : 0;
    height = image ? image->height : 0;
}

int mediaImageDepth(const mediaImage* image) { return image && image->alpha ? 32 : 24; }

bool mediaDrawImage(const mediaImage* image, int width, int height, unsigned char* pixels) {
    if (!image || !pixels || width <= 0 || height <= 0) return false;
    size_t row = 4 * size_t(width);
    if (width == image->width && height == image->height)
        std::memcpy(pixels, image->pixels.data(), row * height);  // nothing to resample: exact
    else
        resample(image, width, height, pixels);
    // Bottom row first, the row OpenGL puts at t = 0.
    std::vector<unsigned char> tmp(row);
    for (int top = 0, bottom = height - 1; top < bottom; ++top, --bottom) {
        std::memcpy(tmp.data(), pixels + top * row, row);
        std::memcpy(pixels + top * row, pixels + bottom * row, row);
        std::memcpy(pixels + bottom * row, tmp.data(), row);
    }
    return true;
}

void mediaCloseImage(mediaImage* image) { delete image; }
