#include "media/media.h"

// The decoders are the formats' own libraries, which their maintainers fuzz.
// Each format has a header reader, which opening uses, and a decoder, which
// drawing uses: it reads the header again, checks it against the first
// reading, and feeds the decoded rows one by one into the resampler, which
// keeps just the texture-sized sums. A picture is never held whole.
//
// What a picture costs follows from its bytes: its declared size is capped
// below, and what it makes the decoder keep, repeat or make up (a JPEG's
// coefficients, scans, blocks and pixels, a PNG's compressed text) is bounded
// by the file's size or skipped unread.
//
// libjpeg and libpng fail by a longjmp back to the function that called
// setjmp: no object with a destructor is made in that function after the
// setjmp, nor in any function the jump leaves.
#include <gif_lib.h>
#include <jpeglib.h>
#include <jerror.h>
// libjpeg's entropy decoder, whose decode_mcu is wrapped to count the work
// of an arithmetic-coded file: not public, so the image tests pin it.
#include <jpegint.h>
#include <png.h>
#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>

enum class imageFormat { jpeg, png, gif };

struct mediaImage {
    FILE* file = nullptr;  // open until the image is closed
    imageFormat format = imageFormat::jpeg;
    int width = 0;  // as the header declares
    int height = 0;
    bool alpha = false;
};

namespace {

// A header may declare any size. Past these limits a file is refused at
// once, before any pixel buffer exists; within them a load takes well under
// 0.2 s (textures are at most 512 x 512 anyway).
constexpr unsigned long maxSide = 16384;
// Every pixel of a PNG or of a GIF's frame goes through the resampler. A
// JPEG is decoded at a reduced scale, so only its blocks count.
constexpr unsigned long long maxPngPixels = 8ull << 20;
constexpr unsigned long long maxGifFramePixels = 4ull << 20;
constexpr unsigned long long maxJpegPixels = 64ull << 20;
// libjpeg's own buffers: a progressive file keeps every coefficient of the
// picture, 72 MB for a 6000 x 4000 photo with the usual halved colour. One
// whose buffers would pass this fails before it decodes.
constexpr long jpegMemoryLimit = 96l << 20;
// libjpeg walks every block of a scan's components, however few bytes the
// scan holds, and a progressive file may hold any number of scans. A decode
// may walk all of the picture's blocks this many times, and more only as
// the file's bytes pay for it.
constexpr unsigned long long jpegFreeWalks = 8;
constexpr unsigned long long jpegBlocksPerByte = 16;
// The coefficients of a file of several scans are made and zeroed as its
// first scan is read, and their size is only declared: a header of a few
// hundred bytes could buy 96 MB. A file gets this much free, and more only
// as its bytes pay for it. Photos hold a byte of file for every 4 to about
// 150 bytes of coefficients; flat pictures one for about 500.
constexpr unsigned long long jpegFreeCoefficientBytes = 4ull << 20;
constexpr unsigned long long jpegCoefficientBytesPerByte = 160;
// A file of one scan is decoded as its rows are read, every block of them,
// whether the file holds data for it or not: libjpeg fills missing data with
// empty blocks, and an arithmetic-coded file is decoded on from zeros (as
// the standard has it: its encoder drops the zeros it ends with), which give
// a flat tail its real blocks and a file cut short blocks of any
// coefficients. So what the decode does is counted as it goes, in units of
// about one arithmetic decision pair: every block costs jpegBlockUnits (made
// empty, transformed, converted), and an arithmetic-coded one also the
// zig-zag position of its last nonzero coefficient (the positions its
// decoder walks) and the bits of each nonzero coefficient (of its change,
// for the DC). Rows are decoded while the count stays within what a file
// gets free and its bytes pay for; below, the picture is the grey of empty
// blocks. A real photo costs at most about 40 units a byte; a flat or smooth
// picture far more, which the free units cover up to 768 Ki blocks. A
// Huffman-coded block spends at least two bits, so its bytes pay for it;
// past its data's end, each block is empty and the rows are left grey.
constexpr unsigned long long jpegBlockUnits = 8;
constexpr unsigned long long jpegFreeWork = 6ull << 20;
constexpr unsigned long long jpegWorkPerByte = 48;
// Past the end of an arithmetic-coded file's data the decoder reads zeros: a
// real file's tail (the zeros its encoder dropped) decodes to nearly empty
// blocks, a file cut short to noise. So once the decoder has met a marker
// that ends its data for good, the first row of MCUs that averages more than
// this many units a block beyond their own ends the decode.
constexpr unsigned long long jpegTailUnits = 2;
// Every pixel of the decode is converted and resampled. Where the texture's
// scale would give more pixels than the file's bytes pay for, it is decoded
// at a smaller one: such a file holds no detail the smaller scale loses. A
// real photo holds a byte for every 55 pixels at its texture's scale at
// worst (a smooth panorama at quality 50, arithmetic-coded).
constexpr unsigned long long jpegFreePixels = 1ull << 20;
constexpr unsigned long long jpegPixelsPerByte = 64;

bool sizeAllowed(unsigned long width, unsigned long height, unsigned long long maxPixels) {
    return width > 0 && height > 0 && width <= maxSide && height <= maxSide &&
           (unsigned long long)width * height <= maxPixels;
}

// Buffers that free themselves; allocation fails as a null, never a throw.
struct freeing {
    void operator()(void* p) const { std::free(p); }
};
template <class T>
using owned = std::unique_ptr<T[], freeing>;

template <class T>
owned<T> allocate(size_t count) {
    return owned<T>(static_cast<T*>(std::malloc(std::max<size_t>(count, 1) * sizeof(T))));
}
template <class T>
owned<T> allocateZeroed(size_t count) {
    return owned<T>(static_cast<T*>(std::calloc(std::max<size_t>(count, 1), sizeof(T))));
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

// Along one axis, for every output sample, the run of source samples it is
// made of and their weights, which sum to 1. Samples are counted in a row
// padded with copies of its end samples, so that the clamping at the edges
// becomes plain reads.
struct spanTable {
    int pad = 0;
    owned<int> first, last;  // by output: its run, in the padded row
    owned<int> start;        // by output: its weights in [start[o], start[o + 1])
    owned<float> weight;

    // The picture is extent samples long, which may be less than the
    // source's whole samples: a decoder's last one may be partly past the
    // picture's edge.
    bool make(double extent, int out) {
        const double scale = out / extent;
        const bool reducing = scale < 1;
        const double reach = reducing ? 2 / scale : 2;
        auto centre = [scale](int o) { return (o + 0.5) / scale - 0.5; };
        pad = int(std::ceil(reach)) + 1;
        first = allocate<int>(size_t(out));
        last = allocate<int>(size_t(out));
        start = allocate<int>(size_t(out) + 1);
        if (!first || !last || !start) return false;
        start[0] = 0;
        for (int o = 0; o < out; ++o) {
            first[o] = int(std::ceil(centre(o) - reach)) + pad;
            last[o] = int(std::floor(centre(o) + reach)) + pad;
            start[o + 1] = start[o] + last[o] - first[o] + 1;
        }
        weight = allocate<float>(size_t(start[out]));
        if (!weight) return false;
        for (int o = 0; o < out; ++o) {
            float* w = &weight[size_t(start[o])];
            const int n = last[o] - first[o] + 1;
            float sum = 0;
            for (int k = 0; k < n; ++k) {
                const float d = float((first[o] - pad + k - centre(o)) * (reducing ? scale : 1));
                w[k] = reducing ? mitchell(d) : catmullRom(d);
                sum += w[k];
            }
            for (int k = 0; k < n; ++k) w[k] /= sum;
        }
        return true;
    }
};

// The same weights turned around, with the padding clamped away: for each
// source sample, the outputs it adds to, in output order. Rows come one at
// a time, so down the picture each adds into the sums it reaches.
struct tapTable {
    owned<int> start;  // by source sample: its outputs in [start[i], start[i + 1])
    owned<int> index;
    owned<float> weight;

    bool make(const spanTable& byOutput, int in, int out) {
        const size_t n = size_t(byOutput.start[out]);
        start = allocateZeroed<int>(size_t(in) + 1);
        index = allocate<int>(n);
        weight = allocate<float>(n);
        owned<int> next = allocate<int>(size_t(in));
        if (!start || !index || !weight || !next) return false;
        auto sourceOf = [&](int o, int k) {
            return std::clamp(byOutput.first[o] - byOutput.pad + (k - byOutput.start[o]), 0, in - 1);
        };
        for (int o = 0; o < out; ++o)
            for (int k = byOutput.start[o]; k < byOutput.start[o + 1]; ++k) ++start[sourceOf(o, k) + 1];
        for (int i = 0; i < in; ++i) start[i + 1] += start[i];
        std::copy(start.get(), start.get() + in, next.get());
        for (int o = 0; o < out; ++o)
            for (int k = byOutput.start[o]; k < byOutput.start[o + 1]; ++k) {
                const int slot = next[sourceOf(o, k)]++;
                index[slot] = o;
                weight[slot] = byOutput.weight[k];
            }
        return true;
    }
};

const float tiny = 1.0f / (1 << 20) / (1 << 20);

// An RGBA sample as one vector, so that its four channels are worked out
// together.
using float4 = float __attribute__((vector_size(16)));

unsigned char toByte(float v) { return (unsigned char)std::clamp(v + 0.5f, 0.0f, 255.0f); }

// Takes the rows of a w0 x h0 picture, in any order and each in one or more
// pieces, and makes the width x height picture of them: directly when the
// sizes are equal, else through the filters above, across each piece as it
// comes, then down into running sums. Alpha-weighted when the picture has
// alpha: the colour of invisible pixels does not bleed into visible ones,
// yet a wholly invisible area keeps its own. What is never given is clear.
class resampler {
public:
    // pixels are the caller's: 4 x width x height bytes, bottom row first.
    resampler(int width, int height, bool alpha, unsigned char* pixels)
        : width(width), height(height), alpha(alpha), pixels(pixels) {}

    int outputWidth() const { return width; }
    int outputHeight() const { return height; }

    // The source's size, once the decoder knows it, and the extent of the
    // picture in it when that is less.
    bool begin(int sourceWidth, int sourceHeight, double extentW, double extentH) {
        w0 = sourceWidth, h0 = sourceHeight;
        exact = w0 == width && h0 == height && extentW == w0 && extentH == h0;
        if (exact) {
            std::memset(pixels, 0, 4 * size_t(width) * size_t(height));
            return true;
        }
        spanTable downByOutput;
        if (!across.make(extentW, width) || !downByOutput.make(extentH, height) ||
            !down.make(downByOutput, h0, height))
            return false;
        line = allocate<float4>(size_t(w0) + 2 * size_t(across.pad));
        row = allocate<float4>(size_t(width));
        sums = allocateZeroed<float4>(size_t(width) * size_t(height));
        return line && row && sums;
    }
    bool begin(int sourceWidth, int sourceHeight) { return begin(sourceWidth, sourceHeight, sourceWidth, sourceHeight); }

    // Source row y gets count RGBA pixels, at columns x0, x0 + step, ...; the
    // rest of that piece of the row is clear. Only the outputs the piece
    // reaches are worked out, so a piece costs what its own columns cost.
    void feed(int y, int x0, int step, int count, const unsigned char* rgba) {
        if (y < 0 || y >= h0 || x0 < 0 || step < 1 || count < 1 || x0 + long(count - 1) * step >= w0) return;
        const int xLast = x0 + (count - 1) * step;
        if (exact) {
            unsigned char* out = pixels + 4 * (size_t(height - 1 - y) * size_t(width) + size_t(x0));
            for (int k = 0; k < count; ++k, out += 4 * step, rgba += 4) std::memcpy(out, rgba, 4);
            return;
        }
        // The outputs whose runs reach the piece's columns (a run that
        // reaches an end's padding reaches that end too), and the samples
        // they read, cleared first unless the piece sets them all.
        const int pad = across.pad;
        const int oFirst = int(std::lower_bound(&across.last[0], &across.last[0] + width, x0 + pad) - &across.last[0]);
        const int oLast = int(std::upper_bound(&across.first[0], &across.first[0] + width, xLast + pad) - &across.first[0]) - 1;
        if (oFirst > oLast) return;
        float4* padded = line.get();
        if (step != 1 || count != w0)
            std::fill(padded + across.first[oFirst], padded + across.last[oLast] + 1, float4{});
        float4* samples = padded + pad;
        for (int k = 0; k < count; ++k, rgba += 4) {
            const float a = rgba[3], weight = alpha ? a / 255.0f + tiny : 1;
            samples[size_t(x0) + size_t(k) * size_t(step)] = float4{rgba[0] * weight, rgba[1] * weight, rgba[2] * weight, a};
        }
        for (int p = 1; p <= pad; ++p) {
            if (x0 == 0) samples[-p] = samples[0];
            if (xLast == w0 - 1) samples[w0 - 1 + p] = samples[w0 - 1];
        }
        for (int o = oFirst; o <= oLast; ++o) {
            float4 acc{};
            const float4* v = padded + across.first[o];
            const float* w = &across.weight[size_t(across.start[o])];
            for (int k = 0, n = across.start[o + 1] - across.start[o]; k < n; ++k) acc += w[k] * v[k];
            row[size_t(o)] = acc;
        }
        for (int k = down.start[y]; k < down.start[y + 1]; ++k) {
            const float w = down.weight[k];
            float4* __restrict sum = &sums[size_t(width) * size_t(down.index[k])];
            const float4* __restrict in = row.get();
            for (int o = oFirst; o <= oLast; ++o) sum[o] += w * in[o];
        }
    }

    void finish() {
        if (exact) return;
        for (int o = 0; o < height; ++o) {
            const float4* in = &sums[size_t(width) * size_t(o)];
            unsigned char* out = pixels + 4 * size_t(width) * size_t(height - 1 - o);
            for (int x = 0; x < width; ++x, out += 4) {
                const float4 v = in[x];
                const float a = v[3] / 255.0f + tiny;
                const float undo = !alpha ? 1 : a != 0 ? 1 / a : 0;
                for (int c = 0; c < 3; ++c) out[c] = toByte(v[c] * undo);
                out[3] = toByte(v[3]);
            }
        }
    }

private:
    int width, height;
    bool alpha;
    unsigned char* pixels;
    int w0 = 0, h0 = 0;
    bool exact = false;
    spanTable across;    // by output column
    tapTable down;       // by source row: the output rows it adds to
    owned<float4> line;  // the piece being fed, weighted and padded
    owned<float4> row;   // that piece resampled across
    owned<float4> sums;  // the output, top row first
};

// ---- JPEG ------------------------------------------------------------------

// libjpeg's state, with failures that jump back to escape, and warnings (a
// truncated file, corrupt data that can be skipped) that are no failures.
// Nothing is printed.
struct jpegReader {
    jpeg_decompress_struct info;
    jpeg_error_mgr errors;
    jpeg_progress_mgr progress;
    jmp_buf escape;
    unsigned long long walked = 0, budget = 0;  // blocks
    int scan = 0;
    // A one-scan file's work so far, in units, besides its blocks' own.
    unsigned long long work = 0;
    boolean (*decodeMcu)(j_decompress_ptr, JBLOCKROW*) = nullptr;  // libjpeg's own, when wrapped
    int lastDc[MAX_COMPS_IN_SCAN] = {};
    // A Huffman-coded file's data has ended for good: every later block is
    // empty.
    bool dataEnded = false;
};

void jpegFail(j_common_ptr info) { longjmp(static_cast<jpegReader*>(info->client_data)->escape, 1); }
void jpegNoOutput(j_common_ptr) {}

// A marker that the entropy decoder met ends the data for good unless a
// restart follows it that libjpeg resyncs to: only a restart marker, or a
// code that is no valid marker (below SOF0), can be skipped to one.
bool jpegDataEndsAt(const jpeg_decompress_struct& info, int marker) {
    const bool restart = marker >= JPEG_RST0 && marker <= JPEG_RST0 + 7;
    return info.restart_interval == 0 || (marker >= 0xC0 && !restart);
}

// Warnings are not printed, but one tells where a Huffman-coded file's data
// ends: the decoder warns when its data runs out at a marker, once until a
// restart.
void jpegWarning(j_common_ptr common, int level) {
    jpegReader& j = *static_cast<jpegReader*>(common->client_data);
    if (level == -1 && common->err->msg_code == JWRN_HIT_MARKER && jpegDataEndsAt(j.info, j.info.unread_marker))
        j.dataEnded = true;
}

// Before the setjmp.
void prepareJpeg(jpegReader& j) {
    std::memset(&j.info, 0, sizeof j.info);
    j.info.err = jpeg_std_error(&j.errors);
    j.errors.error_exit = jpegFail;
    j.errors.emit_message = jpegWarning;
    j.errors.output_message = jpegNoOutput;
    j.info.client_data = &j;
}

// After the setjmp: the header, up to the first scan.
void openJpeg(jpegReader& j, FILE* file) {
    jpeg_create_decompress(&j.info);
    j.info.mem->max_memory_to_use = jpegMemoryLimit;
    jpeg_stdio_src(&j.info, file);
    jpeg_read_header(&j.info, TRUE);
}

// Called as each scan starts, before it is walked.
void jpegProgress(j_common_ptr common) {
    jpegReader& j = *static_cast<jpegReader*>(common->client_data);
    if (j.info.input_scan_number == j.scan) return;
    j.scan = j.info.input_scan_number;
    for (int c = 0; c < j.info.comps_in_scan; ++c)
        j.walked += (unsigned long long)j.info.cur_comp_info[c]->width_in_blocks * j.info.cur_comp_info[c]->height_in_blocks;
    if (j.walked > j.budget) jpegFail(common);
}

unsigned long long fileBytes(FILE* file) {
    struct stat s;
    return fstat(fileno(file), &s) == 0 && s.st_size > 0 ? (unsigned long long)s.st_size : 0;
}

unsigned long long jpegWalkBudget(const jpeg_decompress_struct& info, unsigned long long bytes) {
    unsigned long long blocks = 0;
    for (int c = 0; c < info.num_components; ++c)
        blocks += (unsigned long long)info.comp_info[c].width_in_blocks * info.comp_info[c].height_in_blocks;
    return jpegFreeWalks * blocks + jpegBlocksPerByte * bytes;
}

unsigned long long roundUp(unsigned long long n, unsigned long long factor) { return (n + factor - 1) / factor * factor; }

// A file of several scans (progressive, or sequential with its components
// apart) keeps every coefficient of the picture: each component's blocks,
// rounded up to whole blocks of its sampling, 128 bytes a block.
bool jpegCoefficientsPaid(jpeg_decompress_struct& info, unsigned long long bytes) {
    if (!jpeg_has_multiple_scans(&info)) return true;
    unsigned long long need = 0;
    for (int c = 0; c < info.num_components; ++c) {
        const jpeg_component_info& comp = info.comp_info[c];
        need += roundUp(comp.width_in_blocks, (unsigned long long)comp.h_samp_factor) *
                roundUp(comp.height_in_blocks, (unsigned long long)comp.v_samp_factor) * sizeof(JBLOCK);
    }
    return need <= jpegFreeCoefficientBytes + jpegCoefficientBytesPerByte * bytes;
}

bool readJpegHeader(FILE* file, mediaImage& image) {
    jpegReader j;
    prepareJpeg(j);
    if (setjmp(j.escape)) {
        jpeg_destroy_decompress(&j.info);
        return false;
    }
    openJpeg(j, file);
    image.width = int(j.info.image_width);
    image.height = int(j.info.image_height);
    image.alpha = false;
    jpeg_destroy_decompress(&j.info);
    return sizeAllowed(image.width, image.height, maxJpegPixels);
}

// A blend as exact as x * y / 255.
unsigned char mul255(unsigned x, unsigned y) {
    unsigned t = x * y + 128;
    return (unsigned char)((t + (t >> 8)) >> 8);
}

// libjpeg decodes at m / 8 of the picture's size, w0 x m / 8 by h0 x m / 8,
// rounded up: the last column and row may be partly past the picture's edge,
// and the resampler maps the picture's exact extent. A reduced decode is a
// filter of its own, a pixel of it wide; it is used only where that pixel is
// at most two thirds of a texel (w0 x m / 8 at least 1.5 times the texture,
// and the same down), so that the texture stays the picture resampled. A
// picture with a side of 768 pixels or less is decoded whole, and so is one
// that 7/8 would do for: libjpeg's transform at 7/8 costs more than the
// full one and the 30 % more pixels together. Smaller yet where the bytes do
// not pay for the pixels.
int jpegScale(unsigned long w0, unsigned long h0, int width, int height, unsigned long long bytes) {
    int m = 1;
    while (m < 8 && (w0 * m < 12ul * unsigned(width) || h0 * m < 12ul * unsigned(height))) ++m;
    if (m == 7) m = 8;
    const auto pixels = [&](int m) { return (unsigned long long)((w0 * m + 7) / 8) * ((h0 * m + 7) / 8); };
    while (m > 1 && pixels(m) > jpegFreePixels + jpegPixelsPerByte * bytes) --m;
    return m;
}

// The blocks in a row of MCUs of a one-scan file.
unsigned long long jpegBlocksPerMcuRow(const jpeg_decompress_struct& info) {
    unsigned long long blocks = 0;
    for (int c = 0; c < info.num_components; ++c) {
        const jpeg_component_info& comp = info.comp_info[c];
        blocks += roundUp(comp.width_in_blocks, (unsigned long long)comp.h_samp_factor) * (unsigned long long)comp.v_samp_factor;
    }
    return blocks;
}

// Each coefficient's position in zig-zag order, by its place in the block
// (row by row): the anti-diagonals in turn, the odd ones downwards.
std::array<unsigned char, 64> zigzagPositions() {
    std::array<unsigned char, 64> at{};
    int k = 0;
    for (int d = 0; d < 15; ++d)
        for (int i = 0; i <= d; ++i) {
            const int row = d % 2 ? i : d - i, column = d - row;
            if (row < 8 && column < 8) at[size_t(8 * row + column)] = (unsigned char)k++;
        }
    return at;
}

unsigned bitLength(int v) {
    const unsigned m = unsigned(v < 0 ? -v : v);
    return m ? 32 - unsigned(__builtin_clz(m)) : 0;
}

// libjpeg's decode of an arithmetic-coded MCU, with the decisions it made
// counted from the blocks it gives (see jpegBlockUnits).
boolean jpegCountedDecodeMcu(j_decompress_ptr info, JBLOCKROW* blocks) {
    static const std::array<unsigned char, 64> zigzag = zigzagPositions();
    jpegReader& j = *static_cast<jpegReader*>(info->client_data);
    const boolean decoded = j.decodeMcu(info, blocks);
    for (int b = 0; b < info->blocks_in_MCU; ++b) {
        const JCOEF* c = blocks[b][0];
        int& dc = j.lastDc[info->MCU_membership[b]];
        j.work += bitLength(c[0] - dc);
        dc = c[0];
        // Most of a block is zero: four coefficients are looked at as one
        // word, and only a word that holds one is gone through.
        static_assert(sizeof(std::uint64_t) == 4 * sizeof(JCOEF), "four coefficients to a word");
        unsigned last = 0;
        for (int i = 0; i < 64; i += 4) {
            std::uint64_t four;
            std::memcpy(&four, c + i, sizeof four);
            if (!four) continue;
            for (int k = std::max(i, 1); k < i + 4; ++k)
                if (c[k]) {
                    j.work += bitLength(c[k]);
                    last = std::max<unsigned>(last, zigzag[size_t(k)]);
                }
        }
        j.work += last;
    }
    return decoded;
}

// Adobe CMYK (and YCCK, which the library turns into CMYK) is stored
// inverted: the colour is C x K, M x K, Y x K.
void invertedCmykToRgba(unsigned char* p, JDIMENSION count) {
    for (JDIMENSION x = 0; x < count; ++x, p += 4) {
        const unsigned k = p[3];
        p[0] = mul255(p[0], k), p[1] = mul255(p[1], k), p[2] = mul255(p[2], k), p[3] = 255;
    }
}

bool drawJpeg(FILE* file, const mediaImage& image, resampler& r) {
    jpegReader j;
    prepareJpeg(j);
    j.progress.progress_monitor = jpegProgress;
    if (setjmp(j.escape)) {
        jpeg_destroy_decompress(&j.info);
        return false;
    }
    openJpeg(j, file);
    if (j.info.image_width != unsigned(image.width) || j.info.image_height != unsigned(image.height))
        jpegFail(reinterpret_cast<j_common_ptr>(&j.info));
    const unsigned long long bytes = fileBytes(file);
    if (!jpegCoefficientsPaid(j.info, bytes)) jpegFail(reinterpret_cast<j_common_ptr>(&j.info));
    j.budget = jpegWalkBudget(j.info, bytes);
    j.info.progress = &j.progress;
    j.info.scale_num = unsigned(jpegScale(j.info.image_width, j.info.image_height, r.outputWidth(), r.outputHeight(), bytes));
    j.info.scale_denom = 8;
    const bool cmyk = j.info.jpeg_color_space == JCS_CMYK || j.info.jpeg_color_space == JCS_YCCK;
    j.info.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_RGBA;
    jpeg_start_decompress(&j.info);
    const double extent = double(j.info.scale_num) / j.info.scale_denom;
    if (!r.begin(int(j.info.output_width), int(j.info.output_height), j.info.image_width * extent, j.info.image_height * extent))
        jpegFail(reinterpret_cast<j_common_ptr>(&j.info));
    // A file of several scans was decoded whole as it started. Of one scan,
    // rows are decoded in rows of MCUs, each this many rows of the decode,
    // while they are paid for and hold data.
    const bool oneScan = !jpeg_has_multiple_scans(&j.info);
    if (oneScan && j.info.arith_code) {
        j.decodeMcu = j.info.entropy->decode_mcu;
        j.info.entropy->decode_mcu = jpegCountedDecodeMcu;
    }
    const unsigned long long rowsPerMcuRow = (unsigned long long)j.info.max_v_samp_factor * j.info.scale_num;
    const unsigned long long rowUnits = jpegBlockUnits * jpegBlocksPerMcuRow(j.info);
    const unsigned long long workPaid = jpegFreeWork + jpegWorkPerByte * bytes;
    JDIMENSION last = j.info.output_height;
    bool cut = false, pastEnd = false;
    unsigned long long checkedRows = 0, checkedWork = 0;
    JSAMPARRAY line = (*j.info.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&j.info), JPOOL_IMAGE,
                                                  4 * j.info.output_width, 1);
    while (j.info.output_scanline < j.info.output_height) {
        if (j.info.output_scanline >= last) {
            cut = true;
            break;
        }
        const int y = int(j.info.output_scanline);
        if (jpeg_read_scanlines(&j.info, line, 1) != 1) break;
        if (cmyk) invertedCmykToRgba(line[0], j.info.output_width);
        r.feed(y, 0, 1, int(j.info.output_width), line[0]);
        // The rows of MCUs decoded so far are drawn; none after them once
        // they cost what the bytes pay for, or hold the data's end.
        const unsigned long long decoded = j.info.input_iMCU_row;
        if (oneScan && (j.dataEnded || j.work + rowUnits * decoded > workPaid))
            last = JDIMENSION(std::min<unsigned long long>(last, decoded * rowsPerMcuRow));
        // The rows decoded since the last look, all past the data's end
        // once it was seen at a look before.
        if (j.decodeMcu && decoded > checkedRows) {
            if (pastEnd && j.work - checkedWork > jpegTailUnits * (rowUnits / jpegBlockUnits) * (decoded - checkedRows))
                last = JDIMENSION(std::min<unsigned long long>(last, checkedRows * rowsPerMcuRow));
            pastEnd = pastEnd || (j.info.unread_marker != 0 && jpegDataEndsAt(j.info, j.info.unread_marker));
            checkedRows = decoded, checkedWork = j.work;
        }
    }
    if (cut) {
        // Empty blocks: every sample 128, which YCCK makes C, M and Y 127.
        unsigned char* p = line[0];
        const unsigned char grey = j.info.jpeg_color_space == JCS_YCCK ? 127 : 128, k = cmyk ? 128 : 255;
        for (JDIMENSION x = 0; x < j.info.output_width; ++x) p[4 * x] = p[4 * x + 1] = p[4 * x + 2] = grey, p[4 * x + 3] = k;
        if (cmyk) invertedCmykToRgba(p, j.info.output_width);
        for (JDIMENSION y = j.info.output_scanline; y < j.info.output_height; ++y) r.feed(int(y), 0, 1, int(j.info.output_width), p);
    }
    // Whatever follows the pixels is not read.
    jpeg_destroy_decompress(&j.info);
    return true;
}

// ---- PNG -------------------------------------------------------------------

void pngFail(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void pngQuiet(png_structp, png_const_charp) {}

struct pngReader {
    png_structp png = nullptr;
    png_infop info = nullptr;
};

void closePng(pngReader& p) { png_destroy_read_struct(&p.png, p.info ? &p.info : nullptr, nullptr); }

// Before the setjmp.
bool createPng(pngReader& p) {
    p.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, pngFail, pngQuiet);
    if (p.png) p.info = png_create_info_struct(p.png);
    if (p.info) return true;
    closePng(p);
    return false;
}

// After the setjmp: the chunks up to the pixels. Text, profiles and every
// other chunk the loader does not use are skipped unread (a compressed text
// would be inflated, up to 8 MB a chunk); libpng still reads IHDR, PLTE,
// tRNS, IDAT and IEND.
void openPng(pngReader& p, FILE* file) {
    png_init_io(p.png, file);
    png_set_user_limits(p.png, maxSide, maxSide);
    png_set_keep_unknown_chunks(p.png, PNG_HANDLE_CHUNK_NEVER, nullptr, -1);
    png_read_info(p.png, p.info);
}

bool readPngHeader(FILE* file, mediaImage& image) {
    pngReader p;
    if (!createPng(p)) return false;
    if (setjmp(png_jmpbuf(p.png))) {
        closePng(p);
        return false;
    }
    openPng(p, file);
    // A grey+alpha or RGBA file has alpha; so has any other with a
    // transparency chunk: alphas for a palette, or a colour key on grey or
    // RGB (libpng drops the chunk from files with an alpha channel).
    const int colour = png_get_color_type(p.png, p.info);
    const png_uint_32 w0 = png_get_image_width(p.png, p.info), h0 = png_get_image_height(p.png, p.info);
    image.width = int(w0);
    image.height = int(h0);
    image.alpha = (colour & PNG_COLOR_MASK_ALPHA) || png_get_valid(p.png, p.info, PNG_INFO_tRNS);
    closePng(p);
    return sizeAllowed(w0, h0, maxPngPixels);
}

bool drawPng(FILE* file, const mediaImage& image, resampler& r) {
    const owned<unsigned char> row = allocate<unsigned char>(4 * size_t(image.width));
    pngReader p;
    if (!row || !createPng(p)) return false;
    if (setjmp(png_jmpbuf(p.png))) {
        closePng(p);
        return false;
    }
    openPng(p, file);
    const png_uint_32 w0 = png_get_image_width(p.png, p.info), h0 = png_get_image_height(p.png, p.info);
    if (w0 != png_uint_32(image.width) || h0 != png_uint_32(image.height)) png_longjmp(p.png, 1);
    png_set_expand(p.png);  // palette to RGB, grey below 8 bits to 8, transparency to alpha
    png_set_strip_16(p.png);
    png_set_gray_to_rgb(p.png);
    png_set_add_alpha(p.png, 0xFF, PNG_FILLER_AFTER);
    // Interlacing is left to us: each pass comes as a picture of its own,
    // whose pixels go to their places in the rows.
    png_read_update_info(p.png, p.info);
    if (png_get_rowbytes(p.png, p.info) != 4 * size_t(w0) || !r.begin(int(w0), int(h0))) png_longjmp(p.png, 1);
    if (png_get_interlace_type(p.png, p.info) == PNG_INTERLACE_ADAM7) {
        for (int pass = 0; pass < 7; ++pass) {
            const png_uint_32 cols = PNG_PASS_COLS(w0, pass), rows = PNG_PASS_ROWS(h0, pass);
            if (cols == 0) continue;
            for (png_uint_32 y = 0; y < rows; ++y) {
                png_read_row(p.png, row.get(), nullptr);
                r.feed(int(PNG_ROW_FROM_PASS_ROW(y, pass)), int(PNG_PASS_START_COL(pass)), int(PNG_PASS_COL_OFFSET(pass)),
                       int(cols), row.get());
            }
        }
    } else {
        for (png_uint_32 y = 0; y < h0; ++y) {
            png_read_row(p.png, row.get(), nullptr);
            r.feed(int(y), 0, 1, int(w0), row.get());
        }
    }
    // Whatever follows the pixels is not read.
    closePng(p);
    return true;
}

// ---- GIF -------------------------------------------------------------------

int gifRead(GifFileType* gif, GifByteType* bytes, int count) {
    return count > 0 ? int(std::fread(bytes, 1, size_t(count), static_cast<FILE*>(gif->UserData))) : 0;
}

// giflib's state on our file, up to the first frame's pixels: its
// transparent colour index (or NO_TRANSPARENT_COLOR) and its colour table.
struct gifReader {
    GifFileType* gif = nullptr;
    int transparent = NO_TRANSPARENT_COLOR;
    const ColorMapObject* map = nullptr;

    explicit gifReader(FILE* file) {
        int error = 0;
        gif = DGifOpen(file, gifRead, &error);
    }
    ~gifReader() {
        int error = 0;
        if (gif) DGifCloseFile(gif, &error);
    }
    gifReader(const gifReader&) = delete;
    gifReader& operator=(const gifReader&) = delete;

    // False when the screen or the frame is unusable. A frame may reach
    // past the screen; all of it is decoded, so its declared size counts.
    bool findFirstFrame() {
        if (!gif || !sizeAllowed(std::max(gif->SWidth, 0), std::max(gif->SHeight, 0), ~0ull)) return false;
        for (;;) {
            GifRecordType record;
            if (DGifGetRecordType(gif, &record) == GIF_ERROR || record == TERMINATE_RECORD_TYPE) return false;
            if (record == IMAGE_DESC_RECORD_TYPE) break;
            if (record != EXTENSION_RECORD_TYPE) continue;
            int code = 0;
            GifByteType* block = nullptr;
            if (DGifGetExtension(gif, &code, &block) == GIF_ERROR) return false;
            GraphicsControlBlock control;
            if (code == GRAPHICS_EXT_FUNC_CODE && block && DGifExtensionToGCB(block[0], block + 1, &control) == GIF_OK)
                transparent = control.TransparentColor;
            while (block)
                if (DGifGetExtensionNext(gif, &block) == GIF_ERROR) return false;
        }
        if (DGifGetImageDesc(gif) == GIF_ERROR) return false;
        const GifImageDesc& frame = gif->Image;
        map = frame.ColorMap ? frame.ColorMap : gif->SColorMap;
        return map && frame.Left >= 0 && frame.Top >= 0 && frame.Width >= 0 && frame.Height >= 0 &&
               (unsigned long long)frame.Width * frame.Height <= maxGifFramePixels;
    }
};

// Only the first frame is drawn, on a canvas of the screen's size, clipped
// to it: where the frame does not reach, at its transparent colour and at
// indices its table does not hold, the canvas stays clear. A frame that may
// hold such a pixel counts as having alpha; its opaque pixels decode with
// alpha 255 all the same.
bool readGifHeader(FILE* file, mediaImage& image) {
    gifReader reader(file);
    if (!reader.findFirstFrame()) return false;
    const GifFileType& gif = *reader.gif;
    const GifImageDesc& frame = gif.Image;
    const bool covered = frame.Left == 0 && frame.Top == 0 && frame.Width >= gif.SWidth && frame.Height >= gif.SHeight;
    image.width = gif.SWidth;
    image.height = gif.SHeight;
    image.alpha = !covered || reader.transparent != NO_TRANSPARENT_COLOR || reader.map->ColorCount < 256;
    return true;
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

bool drawGif(FILE* file, const mediaImage& image, resampler& r) {
    gifReader reader(file);
    if (!reader.findFirstFrame() || reader.gif->SWidth != image.width || reader.gif->SHeight != image.height ||
        !r.begin(image.width, image.height))
        return false;
    const GifImageDesc& frame = reader.gif->Image;
    if (frame.Width == 0 || frame.Height == 0) return true;
    // Every row is decoded, since the compressed rows can only be read in
    // order, but only the part on the screen is drawn.
    const int shown = std::clamp(image.width - frame.Left, 0, frame.Width);
    const owned<GifPixelType> indices = allocate<GifPixelType>(size_t(frame.Width));
    const owned<unsigned char> rgba = allocate<unsigned char>(4 * size_t(shown));
    if (!indices || !rgba) return false;
    const ColorMapObject& map = *reader.map;
    for (int stored = 0; stored < frame.Height; ++stored) {
        if (DGifGetLine(reader.gif, indices.get(), frame.Width) == GIF_ERROR) return false;
        const int y = frame.Top + gifRowAt(frame, stored);
        if (shown == 0 || y >= image.height) continue;
        unsigned char* out = rgba.get();
        for (int x = 0; x < shown; ++x, out += 4) {
            const int index = indices[x];
            if (index == reader.transparent || index >= map.ColorCount) {
                std::memset(out, 0, 4);
                continue;
            }
            const GifColorType& c = map.Colors[index];
            out[0] = c.Red, out[1] = c.Green, out[2] = c.Blue, out[3] = 255;
        }
        r.feed(y, frame.Left, 1, shown, rgba.get());
    }
    return true;
}

// ---- Formats ---------------------------------------------------------------

struct codec {
    bool (*readHeader)(FILE*, mediaImage&);
    bool (*draw)(FILE*, const mediaImage&, resampler&);
};

codec codecFor(imageFormat format) {
    switch (format) {
    case imageFormat::png: return {readPngHeader, drawPng};
    case imageFormat::gif: return {readGifHeader, drawGif};
    default: return {readJpegHeader, drawJpeg};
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
    if (!known || !codecFor(image->format).readHeader(file, *image)) {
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
    resampler r(width, height, image->alpha, pixels);
    if (!codecFor(image->format).draw(image->file, *image, r)) return false;
    r.finish();
    return true;
}

void mediaCloseImage(mediaImage* image) {
    if (!image) return;
    std::fclose(image->file);
    delete image;
}
