#include "media/media.h"

// The decoders are the formats' own libraries, which their maintainers fuzz.
// libjpeg and libpng run C-style between setjmp and the library's error
// longjmp: no object with a destructor is created in that stretch, and what
// must be freed after a jump lives in the caller's frame.
//
// A picture is never held whole: opening reads its header only, and drawing
// feeds the decoded rows one by one into the resampler, which keeps just the
// texture-sized sums. So what a picture costs depends on the texture it
// makes and on the decoder's own buffers, not on the size its header
// declares.
#include <gif_lib.h>
#include <jpeglib.h>
#include <png.h>

#include <algorithm>
#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <sys/stat.h>

enum class imageFormat { jpeg, png, gif };

struct mediaImage {
    FILE* file = nullptr;  // open until the image is closed
    imageFormat format = imageFormat::jpeg;
    int width = 0;  // as the header declares
    int height = 0;
    bool alpha = false;
};

short mediaResolvePath(const std::string& path, bool mustExist) {
    if (path.empty()) return mediaFileNotFound;
    if (!mustExist) return mediaNoError;
    struct stat info;
    if (stat(path.c_str(), &info) != 0 || S_ISDIR(info.st_mode)) return mediaFileNotFound;
    return mediaNoError;
}

namespace {

// A header may declare any size. Past these limits a file is refused at
// once, before any pixel buffer exists; within them a load takes well under
// 0.2 s and 128 MB (textures are at most 512 x 512 anyway).
constexpr unsigned long maxSide = 16384;
// Every pixel of a PNG or of a GIF's frame goes through the resampler; a
// GIF's frame that may hold clear pixels is read twice (opening tells its
// depth). A JPEG is decoded at a reduced scale, so only its blocks count.
constexpr unsigned long long maxPngPixels = 8ull << 20;
constexpr unsigned long long maxGifFramePixels = 4ull << 20;
constexpr unsigned long long maxJpegPixels = 64ull << 20;
// libjpeg's own buffers: a progressive file keeps every coefficient of the
// picture (its cost in time too), and one whose buffers would pass this
// fails before it decodes.
constexpr long jpegMemoryLimit = 32l << 20;

bool sizeAllowed(unsigned long width, unsigned long height, unsigned long long maxPixels) {
    return width > 0 && height > 0 && width <= maxSide && height <= maxSide &&
           (unsigned long long)width * height <= maxPixels;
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

// For each source row, the output rows it adds to and its weight in each,
// in [start[y], start[y + 1]).
struct tapTable {
    int* start = nullptr;
    int* index = nullptr;
    float* weight = nullptr;
};

void release(tapTable& t) {
    std::free(t.start);
    std::free(t.index);
    std::free(t.weight);
    t = {};
}

// For every output sample along an axis, the source samples it is made of,
// with weights that sum to 1: one run of neighbouring samples per output
// (zero weights kept), counted in a row padded with copies of its end
// samples, so that the clamping at the edges becomes plain reads.
struct spanTable {
    int pad = 0;
    int* first = nullptr;  // by output: the first sample, counted in the padded row
    int* start = nullptr;  // by output: its weights in [start[o], start[o + 1])
    float* weight = nullptr;
};

void release(spanTable& t) {
    std::free(t.first);
    std::free(t.start);
    std::free(t.weight);
    t = {};
}

bool makeSpans(int in, int out, spanTable& t) {
    const double scale = double(out) / in;
    const bool reducing = scale < 1;
    const double reach = reducing ? 2 / scale : 2;
    t.pad = int(std::ceil(reach)) + 1;
    t.first = static_cast<int*>(std::malloc(size_t(out) * sizeof(int)));
    t.start = static_cast<int*>(std::calloc(size_t(out) + 1, sizeof(int)));
    if (!t.first || !t.start) return false;
    for (int pass = 0; pass < 2; ++pass) {
        for (int o = 0; o < out; ++o) {
            const double centre = (o + 0.5) / scale - 0.5;
            const long lo = long(std::ceil(centre - reach)), hi = long(std::floor(centre + reach));
            if (pass == 0) {
                t.first[o] = int(lo + t.pad);
                t.start[o + 1] = t.start[o] + int(hi - lo + 1);
                continue;
            }
            float sum = 0;
            float* w = t.weight + t.start[o];
            for (long i = lo; i <= hi; ++i) {
                const float d = float((i - centre) * (reducing ? scale : 1));
                w[i - lo] = reducing ? mitchell(d) : catmullRom(d);
                sum += w[i - lo];
            }
            for (long i = lo; i <= hi; ++i) w[i - lo] /= sum;
        }
        if (pass == 0) {
            t.weight = static_cast<float*>(std::malloc(std::max<size_t>(size_t(t.start[out]), 1) * sizeof(float)));
            if (!t.weight) return false;
        }
    }
    return true;
}

// The same weights turned around, with the padding clamped away: for each
// source sample, the outputs it adds to, in output order.
bool invertSpans(const spanTable& forward, int in, int out, tapTable& t) {
    const size_t n = size_t(forward.start[out]);
    t.start = static_cast<int*>(std::calloc(size_t(in) + 1, sizeof(int)));
    t.index = static_cast<int*>(std::malloc(std::max<size_t>(n, 1) * sizeof(int)));
    t.weight = static_cast<float*>(std::malloc(std::max<size_t>(n, 1) * sizeof(float)));
    int* next = static_cast<int*>(std::malloc((size_t(in) + 1) * sizeof(int)));
    const bool made = t.start && t.index && t.weight && next;
    auto sourceOf = [&](int o, int k) {
        return std::clamp(forward.first[o] - forward.pad + (k - forward.start[o]), 0, in - 1);
    };
    if (made) {
        for (int o = 0; o < out; ++o)
            for (int k = forward.start[o]; k < forward.start[o + 1]; ++k) ++t.start[sourceOf(o, k) + 1];
        for (int i = 0; i < in; ++i) t.start[i + 1] += t.start[i];
        std::copy(t.start, t.start + in + 1, next);
        for (int o = 0; o < out; ++o)
            for (int k = forward.start[o]; k < forward.start[o + 1]; ++k) {
                const int slot = next[sourceOf(o, k)]++;
                t.index[slot] = o;
                t.weight[slot] = forward.weight[k];
            }
    }
    std::free(next);
    return made;
}

const float tiny = 1.0f / (1 << 20) / (1 << 20);

// Takes the rows of a w0 x h0 picture, in any order and each in one or more
// pieces, and makes the width x height picture of them: directly when the
// sizes are equal, else through the filters above, across each row as it
// comes, then down into running sums. Alpha-weighted when the picture has
// alpha: the colour of invisible pixels does not bleed into visible ones,
// yet a wholly invisible area keeps its own. What is never given is clear.
struct resampler {
    int w0 = 0, h0 = 0, width = 0, height = 0;
    bool alpha = false;
    bool exact = false;
    unsigned char* pixels = nullptr;  // the caller's, bottom row first
    spanTable across;                 // by output column
    tapTable down;                    // by source row: the output rows it adds to
    float* line = nullptr;            // the source row being fed, weighted and padded
    float* row = nullptr;             // that row resampled across
    float* sums = nullptr;            // the output, top row first
};

void release(resampler& r) {
    release(r.across);
    release(r.down);
    std::free(r.line);
    std::free(r.row);
    std::free(r.sums);
    r.line = r.row = r.sums = nullptr;
}

bool begin(resampler& r, int w0, int h0, int width, int height, bool alpha, unsigned char* pixels) {
    r.w0 = w0, r.h0 = h0, r.width = width, r.height = height;
    r.alpha = alpha;
    r.pixels = pixels;
    r.exact = w0 == width && h0 == height;
    if (r.exact) {
        std::memset(pixels, 0, 4 * size_t(width) * size_t(height));
        return true;
    }
    spanTable downByOutput;
    const bool made = makeSpans(w0, width, r.across) && makeSpans(h0, height, downByOutput) &&
                      invertSpans(downByOutput, h0, height, r.down);
    release(downByOutput);
    if (!made) return false;
    r.line = static_cast<float*>(std::malloc(4 * (size_t(w0) + 2 * size_t(r.across.pad)) * sizeof(float)));
    r.row = static_cast<float*>(std::malloc(4 * size_t(width) * sizeof(float)));
    r.sums = static_cast<float*>(std::calloc(4 * size_t(width) * size_t(height), sizeof(float)));
    return r.line && r.row && r.sums;
}

// Four channels at once, lane by lane the same sums as one at a time.
typedef float pixel4 __attribute__((vector_size(16)));

pixel4 loadPixel(const float* p) {
    pixel4 v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

// Source row y gets count RGBA pixels, at columns x0, x0 + step, ...; the
// rest of that piece of the row is clear.
void feed(resampler& r, int y, int x0, int step, int count, const unsigned char* rgba) {
    if (y < 0 || y >= r.h0 || x0 < 0 || step < 1 || count < 1 || x0 + long(count - 1) * step >= r.w0) return;
    if (r.exact) {
        unsigned char* out = r.pixels + 4 * (size_t(r.height - 1 - y) * size_t(r.width) + size_t(x0));
        for (int k = 0; k < count; ++k, out += 4 * step, rgba += 4) std::memcpy(out, rgba, 4);
        return;
    }
    float* line = r.line + 4 * size_t(r.across.pad);
    if (step != 1 || count != r.w0) std::memset(line, 0, 4 * size_t(r.w0) * sizeof(float));
    for (int k = 0; k < count; ++k, rgba += 4) {
        pixel4 v = {float(rgba[0]), float(rgba[1]), float(rgba[2]), float(rgba[3])};
        if (r.alpha) {
            const float a = rgba[3] / 255.0f + tiny;
            v *= pixel4{a, a, a, 1};
        }
        std::memcpy(line + 4 * (size_t(x0) + size_t(k) * size_t(step)), &v, sizeof v);
    }
    for (int p = 1; p <= r.across.pad; ++p) {
        std::memcpy(line - 4 * p, line, 4 * sizeof(float));
        std::memcpy(line + 4 * (size_t(r.w0) - 1 + size_t(p)), line + 4 * (size_t(r.w0) - 1), 4 * sizeof(float));
    }
    for (int o = 0; o < r.width; ++o) {
        // Two sums, even and odd taps, so that each add need not wait for
        // the one before.
        pixel4 even = {0, 0, 0, 0}, odd = {0, 0, 0, 0};
        const float* v = r.line + 4 * size_t(r.across.first[o]);
        const float* w = r.across.weight + r.across.start[o];
        const int n = r.across.start[o + 1] - r.across.start[o];
        int k = 0;
        for (; k + 1 < n; k += 2, v += 8) {
            even += w[k] * loadPixel(v);
            odd += w[k + 1] * loadPixel(v + 4);
        }
        if (k < n) even += w[k] * loadPixel(v);
        const pixel4 acc = even + odd;
        std::memcpy(r.row + 4 * size_t(o), &acc, sizeof acc);
    }
    for (int k = r.down.start[y]; k < r.down.start[y + 1]; ++k) {
        const float w = r.down.weight[k];
        float* sum = r.sums + 4 * size_t(r.width) * size_t(r.down.index[k]);
        const float* row = r.row;
        for (size_t i = 0, n = 4 * size_t(r.width); i < n; i += 4) {
            const pixel4 added = loadPixel(sum + i) + w * loadPixel(row + i);
            std::memcpy(sum + i, &added, sizeof added);
        }
    }
}

unsigned char toByte(float v) { return (unsigned char)std::clamp(v + 0.5f, 0.0f, 255.0f); }

void finish(resampler& r) {
    if (r.exact) return;
    for (int o = 0; o < r.height; ++o) {
        const float* in = r.sums + 4 * size_t(r.width) * size_t(o);
        unsigned char* out = r.pixels + 4 * size_t(r.width) * size_t(r.height - 1 - o);
        for (int x = 0; x < r.width; ++x, in += 4, out += 4) {
            const float a = in[3] / 255.0f + tiny;
            const float undo = !r.alpha ? 1 : a != 0 ? 1 / a : 0;
            for (int c = 0; c < 3; ++c) out[c] = toByte(in[c] * undo);
            out[3] = toByte(in[3]);
        }
    }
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

// The smallest scale of libjpeg's (m / 8, up to 1) at which the decoded
// picture still covers the texture in both directions.
int jpegScale(unsigned long w0, unsigned long h0, int width, int height) {
    int m = 1;
    while (m < 8 && ((w0 * m + 7) / 8 < unsigned(width) || (h0 * m + 7) / 8 < unsigned(height))) ++m;
    return m;
}

// With draw null it reads the header into image; else it decodes into the
// resampler, which it starts once the scaled size is known.
bool decodeJpeg(FILE* file, mediaImage* image, int width, int height, resampler* draw, unsigned char* pixels) {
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
    info.mem->max_memory_to_use = jpegMemoryLimit;
    jpeg_stdio_src(&info, file);
    jpeg_read_header(&info, TRUE);
    bool ok = sizeAllowed(info.image_width, info.image_height, maxJpegPixels);
    if (ok && !draw) {
        image->width = int(info.image_width);
        image->height = int(info.image_height);
        image->alpha = false;
    }
    ok = ok && info.image_width == unsigned(image->width) && info.image_height == unsigned(image->height);
    if (!ok || !draw) {
        jpeg_destroy_decompress(&info);
        return ok;
    }
    info.scale_num = unsigned(jpegScale(info.image_width, info.image_height, width, height));
    info.scale_denom = 8;
    // Adobe CMYK (and YCCK, which the library turns into CMYK) is stored
    // inverted: the colour is C x K, M x K, Y x K.
    const bool cmyk = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
    info.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_RGBA;
    jpeg_start_decompress(&info);
    if (!begin(*draw, int(info.output_width), int(info.output_height), width, height, false, pixels))
        jpegFail(reinterpret_cast<j_common_ptr>(&info));
    JSAMPARRAY line =
        (*info.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&info), JPOOL_IMAGE, 4 * info.output_width, 1);
    while (info.output_scanline < info.output_height) {
        const int y = int(info.output_scanline);
        if (jpeg_read_scanlines(&info, line, 1) != 1) break;
        unsigned char* p = line[0];
        if (cmyk)
            for (unsigned x = 0; x < info.output_width; ++x, p += 4) {
                const unsigned k = p[3];
                p[0] = mul255(p[0], k), p[1] = mul255(p[1], k), p[2] = mul255(p[2], k), p[3] = 255;
            }
        feed(*draw, y, 0, 1, int(info.output_width), line[0]);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}

// ---- PNG -------------------------------------------------------------------

void pngFail(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void pngQuiet(png_structp, png_const_charp) {}

// As decodeJpeg; row is the caller's, so that it is freed after a jump.
bool decodePngWith(FILE* file, mediaImage* image, int width, int height, resampler* draw, unsigned char* pixels,
                   unsigned char** row) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, pngFail, pngQuiet);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return false;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_init_io(png, file);
    png_set_user_limits(png, maxSide, maxSide);
    png_read_info(png, info);
    const png_uint_32 w0 = png_get_image_width(png, info), h0 = png_get_image_height(png, info);
    bool ok = sizeAllowed(w0, h0, maxPngPixels);
    if (ok && !draw) {
        // A grey+alpha or RGBA file has alpha; so has a paletted one with a
        // transparency chunk. A colour key on grey or RGB does not count.
        const int colour = png_get_color_type(png, info);
        image->width = int(w0);
        image->height = int(h0);
        image->alpha = (colour & PNG_COLOR_MASK_ALPHA) ||
                       (colour == PNG_COLOR_TYPE_PALETTE && png_get_valid(png, info, PNG_INFO_tRNS));
    }
    ok = ok && w0 == png_uint_32(image->width) && h0 == png_uint_32(image->height);
    if (!ok || !draw) {
        png_destroy_read_struct(&png, &info, nullptr);
        return ok;
    }
    png_set_expand(png);  // palette to RGB, grey below 8 bits to 8, transparency to alpha
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
    // Interlacing is left to us: each pass comes as a picture of its own,
    // whose pixels go to their places in the rows.
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != 4 * size_t(w0)) png_longjmp(png, 1);
    *row = static_cast<unsigned char*>(std::malloc(4 * size_t(w0)));
    if (!*row || !begin(*draw, int(w0), int(h0), width, height, image->alpha, pixels)) png_longjmp(png, 1);
    if (png_get_interlace_type(png, info) == PNG_INTERLACE_ADAM7) {
        for (int pass = 0; pass < 7; ++pass) {
            const png_uint_32 cols = PNG_PASS_COLS(w0, pass), rows = PNG_PASS_ROWS(h0, pass);
            if (cols == 0 || rows == 0) continue;
            for (png_uint_32 r = 0; r < rows; ++r) {
                png_read_row(png, *row, nullptr);
                feed(*draw, int(PNG_ROW_FROM_PASS_ROW(r, pass)), int(PNG_PASS_START_COL(pass)),
                     int(PNG_PASS_COL_OFFSET(pass)), int(cols), *row);
            }
        }
    } else {
        for (png_uint_32 y = 0; y < h0; ++y) {
            png_read_row(png, *row, nullptr);
            feed(*draw, int(y), 0, 1, int(w0), *row);
        }
    }
    // Whatever follows the pixels (text, a missing end chunk) is not read.
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

bool decodePng(FILE* file, mediaImage* image, int width, int height, resampler* draw, unsigned char* pixels) {
    unsigned char* row = nullptr;
    const bool decoded = decodePngWith(file, image, width, height, draw, pixels, &row);
    std::free(row);
    return decoded;
}

// ---- GIF -------------------------------------------------------------------

int gifRead(GifFileType* gif, GifByteType* bytes, int count) {
    return count > 0 ? int(std::fread(bytes, 1, size_t(count), static_cast<FILE*>(gif->UserData))) : 0;
}

// Reads up to the first frame's pixels: its transparent colour index (or
// NO_TRANSPARENT_COLOR) and its colour table. False when the screen or the
// frame is unusable.
bool findFirstGifFrame(GifFileType* gif, int& transparent, const ColorMapObject*& map) {
    if (!sizeAllowed(gif->SWidth > 0 ? gif->SWidth : 0, gif->SHeight > 0 ? gif->SHeight : 0, ~0ull)) return false;
    transparent = NO_TRANSPARENT_COLOR;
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
    map = frame.ColorMap ? frame.ColorMap : gif->SColorMap;
    // Only the frame's pixels are decoded and resampled; the rest is clear.
    return map && frame.Left >= 0 && frame.Top >= 0 && frame.Width >= 0 && frame.Height >= 0 &&
           frame.Left + frame.Width <= gif->SWidth && frame.Top + frame.Height <= gif->SHeight &&
           (unsigned long long)frame.Width * frame.Height <= maxGifFramePixels;
}

// The frame's rows in the order the file stores them.
int gifRowAt(const GifImageDesc& frame, int stored) {
    if (!frame.Interlace) return stored;
    const int start[] = {0, 4, 2, 1}, step[] = {8, 8, 4, 2};
    for (int pass = 0; pass < 4; ++pass) {
        const int rows = frame.Height > start[pass] ? (frame.Height - start[pass] + step[pass] - 1) / step[pass] : 0;
        if (stored < rows) return start[pass] + stored * step[pass];
        stored -= rows;
    }
    return -1;
}

struct gifBuffers {
    GifPixelType* indices = nullptr;
    unsigned char* rgba = nullptr;
};

// The first frame on a canvas of the screen's size: where the frame does not
// reach, and at its transparent colour, the canvas stays clear. With draw
// null it reads the header into image, and tells whether any pixel is clear.
bool decodeFirstGifFrame(GifFileType* gif, mediaImage* image, int width, int height, resampler* draw,
                         unsigned char* pixels, gifBuffers& buffers) {
    int transparent = NO_TRANSPARENT_COLOR;
    const ColorMapObject* map = nullptr;
    if (!findFirstGifFrame(gif, transparent, map)) return false;
    const GifImageDesc& frame = gif->Image;
    const bool covered = frame.Left == 0 && frame.Top == 0 && frame.Width == gif->SWidth && frame.Height == gif->SHeight;
    if (!draw) {
        image->width = gif->SWidth;
        image->height = gif->SHeight;
        image->alpha = !covered;
    } else if (gif->SWidth != image->width || gif->SHeight != image->height ||
               !begin(*draw, image->width, image->height, width, height, image->alpha, pixels)) {
        return false;
    }
    // Only a frame whose indices may name no colour needs reading to tell
    // whether it is wholly opaque.
    const bool mayBeClear = transparent != NO_TRANSPARENT_COLOR || map->ColorCount < 256;
    if ((!draw && (!covered || !mayBeClear)) || frame.Width == 0 || frame.Height == 0) return true;
    buffers.indices = static_cast<GifPixelType*>(std::malloc(size_t(frame.Width)));
    buffers.rgba = static_cast<unsigned char*>(std::malloc(4 * size_t(frame.Width)));
    if (!buffers.indices || !buffers.rgba) return false;
    for (int stored = 0; stored < frame.Height; ++stored) {
        if (DGifGetLine(gif, buffers.indices, frame.Width) == GIF_ERROR) return false;
        unsigned char* out = buffers.rgba;
        for (int x = 0; x < frame.Width; ++x, out += 4) {
            const int index = buffers.indices[x];
            if (index == transparent || index >= map->ColorCount) {
                if (!draw) {
                    image->alpha = true;
                    return true;
                }
                std::memset(out, 0, 4);
                continue;
            }
            const GifColorType& c = map->Colors[index];
            out[0] = c.Red, out[1] = c.Green, out[2] = c.Blue, out[3] = 255;
        }
        if (draw) feed(*draw, frame.Top + gifRowAt(frame, stored), frame.Left, 1, frame.Width, buffers.rgba);
    }
    return true;
}

bool decodeGif(FILE* file, mediaImage* image, int width, int height, resampler* draw, unsigned char* pixels) {
    int error = 0;
    GifFileType* gif = DGifOpen(file, gifRead, &error);
    if (!gif) return false;
    gifBuffers buffers;
    const bool decoded = decodeFirstGifFrame(gif, image, width, height, draw, pixels, buffers);
    std::free(buffers.indices);
    std::free(buffers.rgba);
    DGifCloseFile(gif, &error);
    return decoded;
}

using decoder = bool (*)(FILE*, mediaImage*, int, int, resampler*, unsigned char*);

decoder decoderFor(imageFormat format) {
    switch (format) {
    case imageFormat::png: return decodePng;
    case imageFormat::gif: return decodeGif;
    default: return decodeJpeg;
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
    mediaImage* image = new (std::nothrow) mediaImage;
    bool known = true;
    if (!image)
        known = false;
    else if (got >= 2 && magic[0] == 0xFF && magic[1] == 0xD8)
        image->format = imageFormat::jpeg;
    else if (got == 8 && std::memcmp(magic, pngSignature, 8) == 0)
        image->format = imageFormat::png;
    else if (got >= 4 && std::memcmp(magic, "GIF8", 4) == 0)
        image->format = imageFormat::gif;
    else
        known = false;
    if (!known || !decoderFor(image->format)(file, image, 0, 0, nullptr, nullptr)) {
        std::fclose(file);
        delete image;
        return nullptr;
    }
    image->file = file;
    return image;
}

void mediaImageNaturalSize(const mediaImage* image, int& width, int& height) {
    width = image ? image->width : 0;
    height = image ? image->height : 0;
}

int mediaImageDepth(const mediaImage* image) { return image && image->alpha ? 32 : 24; }

bool mediaDrawImage(const mediaImage* image, int width, int height, unsigned char* pixels) {
    if (!image || !pixels || width <= 0 || height <= 0) return false;
    if (std::fseek(image->file, 0, SEEK_SET) != 0) return false;
    std::clearerr(image->file);
    mediaImage header = *image;  // checked against the file as it is now
    resampler r;
    const bool drawn = decoderFor(image->format)(image->file, &header, width, height, &r, pixels);
    if (drawn) finish(r);
    release(r);
    return drawn;
}

void mediaCloseImage(mediaImage* image) {
    if (!image) return;
    std::fclose(image->file);
    delete image;
}
