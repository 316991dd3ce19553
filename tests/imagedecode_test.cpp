// Image files built to hurt a decoder, the size limit, the first-frame GIF
// decoding of our own and PNG colour keys, through the media layer and the
// texture loader.
#include <gtest/gtest.h>

#include <dirent.h>
#include <dlfcn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <gif_lib.h>
#include <jpeglib.h>
#include <jerror.h>
#include <jpegint.h>
#include <png.h>
#include <stb/stb_image_write.h>
#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "engine/texture.h"
#include "media/media.h"
#include "support/fixtures.h"
#include "support/glwindow.h"
#include "support/jpegedit.h"
#include "support/libjpegdecode.h"
#include "support/pixels.h"
#include "support/photo.h"
#include "support/pngwrite.h"

// What libjpeg did in the last decode that read rows, as its state stands
// after each read: this program's own jpeg_read_scanlines stands in for the
// library's, which it calls.
struct jpegWork {
    unsigned scale = 0;                 // of 8
    unsigned long long pixels = 0;      // of the decode, each converted and resampled
    unsigned long long blocks = 0;      // declared, all components
    unsigned long long decoded = 0;     // of those, entropy-decoded
    unsigned long long units = 0;       // the work of those, counted from their coefficients
    unsigned rowsDecoded = 0;           // rows of MCUs, of a one-scan file
    unsigned endRow = 0;                // rows of MCUs decoded when the entropy decoder first met a marker
    bool whole = false;                 // every row of the decode read
    bool oneScan = false;
};
jpegWork lastJpegWork;

// The work of a one-scan decode, from the blocks libjpeg's entropy decoder
// gives, as the README counts it: 8 units a block, and for an
// arithmetic-coded one the positions it walks (to its last nonzero
// coefficient in zig-zag order) and the bits of its coefficients (of the DC's
// difference from the last of its component). Counted around whatever
// decode_mcu the decode has when its first row is read.
struct mcuCount {
    boolean (*decode)(j_decompress_ptr, JBLOCKROW*) = nullptr;
    unsigned long long blocks = 0, units = 0;
    int lastDc[MAX_COMPS_IN_SCAN] = {};
    bool endMet = false;
    unsigned endRow = 0;
} mcuCounted;

boolean countingDecodeMcu(j_decompress_ptr info, JBLOCKROW* blocks) {
    const boolean decoded = mcuCounted.decode(info, blocks);
    const auto bits = [](int v) {
        unsigned long long n = 0;
        for (v = std::abs(v); v; v /= 2) ++n;
        return n;
    };
    for (int b = 0; b < info->blocks_in_MCU; ++b) {
        const JCOEF* c = blocks[b][0];
        ++mcuCounted.blocks;
        mcuCounted.units += 8;
        if (!info->arith_code) continue;
        int& dc = mcuCounted.lastDc[info->MCU_membership[b]];
        mcuCounted.units += bits(c[0] - dc);
        dc = c[0];
        int last = 0;
        for (int k = 1; k < 64; ++k)
            if (const int v = c[jpeg_natural_order[k]]) {
                mcuCounted.units += bits(v);
                last = k;
            }
        mcuCounted.units += (unsigned long long)last;
    }
    return decoded;
}

JDIMENSION jpeg_read_scanlines(j_decompress_ptr info, JSAMPARRAY rows, JDIMENSION count) {
    using readFunction = JDIMENSION (*)(j_decompress_ptr, JSAMPARRAY, JDIMENSION);
    static const auto library = reinterpret_cast<readFunction>(dlsym(RTLD_NEXT, "jpeg_read_scanlines"));
    if (info->entropy->decode_mcu != countingDecodeMcu) {
        mcuCounted = {};
        mcuCounted.decode = info->entropy->decode_mcu;
        info->entropy->decode_mcu = countingDecodeMcu;
    }
    const JDIMENSION read = library(info, rows, count);
    jpegWork w;
    w.scale = 8 * info->scale_num / info->scale_denom;
    w.pixels = (unsigned long long)info->output_width * info->output_height;
    for (int c = 0; c < info->num_components; ++c)
        w.blocks += (unsigned long long)info->comp_info[c].width_in_blocks * info->comp_info[c].height_in_blocks;
    // A file of one scan is decoded a row of MCUs at a time, as its rows are
    // read; a file of several was decoded whole as it started.
    w.oneScan = info->input_scan_number <= 1;
    w.rowsDecoded = info->input_iMCU_row;
    w.decoded = w.oneScan ? w.blocks * info->input_iMCU_row / std::max(1u, info->total_iMCU_rows) : w.blocks;
    w.units = mcuCounted.units;
    if (!mcuCounted.endMet && info->unread_marker != 0) mcuCounted.endMet = true, mcuCounted.endRow = info->input_iMCU_row;
    w.endRow = mcuCounted.endMet ? mcuCounted.endRow : info->total_iMCU_rows;
    w.whole = info->output_scanline == info->output_height;
    lastJpegWork = w;
    return read;
}

namespace {

const std::string area = "imagedecode";

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string committedFixture(const std::string& name) {
    std::string bytes = readFile(std::string(ZEV_TEST_FIXTURES) + "/" + name);
    EXPECT_FALSE(bytes.empty()) << name;
    return writeFixture(area, name, bytes);
}

void appendBytes(void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data), size_t(size));
}

// A w x h picture of one colour, as a file of resources/.
std::string solidImage(const std::string& name, int w, int h, unsigned char r, unsigned char g, unsigned char b) {
    std::vector<unsigned char> px;
    for (int i = 0; i < w * h; ++i) px.insert(px.end(), {r, g, b});
    std::string bytes;
    bool jpg = name.size() > 4 && name.compare(name.size() - 4, 4, ".jpg") == 0;
    if (jpg)
        stbi_write_jpg_to_func(appendBytes, &bytes, w, h, 3, px.data(), 95);
    else
        stbi_write_png_to_func(appendBytes, &bytes, w, h, 3, px.data(), 3 * w);
    return writeFixture(area, name, bytes);
}

// A GIF written field by field: a canvas, one frame on it, the screen's
// colour table (entry i is (10 i, 20 i, 30 i)), and the frame's pixel
// indices (0 to 3) row by row, top first.
struct gifSpec {
    gifSpec(int cw, int ch, int l, int t, int fw, int fh) : canvasW(cw), canvasH(ch), left(l), top(t), w(fw), h(fh) {}
    int canvasW, canvasH;
    int left, top, w, h;
    bool interlace = false;
    int colours = 4;  // 256: a full table; 2: indices 2 and 3 name no entry; 0: no table at all
    int transparent = -1;
    std::vector<unsigned char> indices;
};

std::string writeGif(const std::string& name, const gifSpec& s) {
    const std::string relative = writeFixture(area, name, "");
    int error = 0;
    GifFileType* gif = EGifOpenFileName(("resources/" + relative).c_str(), false, &error);
    EXPECT_NE(gif, nullptr);
    // The library writes a table that covers every index; a shorter one (or
    // none) is patched in afterwards.
    const int entries = s.colours == 256 ? 256 : 4;
    ColorMapObject* map = GifMakeMapObject(entries, nullptr);
    for (int i = 0; i < entries; ++i) map->Colors[i] = {GifByteType(10 * i), GifByteType(20 * i), GifByteType(30 * i)};
    EGifSetGifVersion(gif, true);
    EGifPutScreenDesc(gif, s.canvasW, s.canvasH, 8, 0, map);
    if (s.transparent >= 0) {
        GraphicsControlBlock control{DISPOSAL_UNSPECIFIED, false, 0, s.transparent};
        GifByteType block[4];
        size_t length = EGifGCBToExtension(&control, block);
        EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, int(length), block);
    }
    EGifPutImageDesc(gif, s.left, s.top, s.w, s.h, s.interlace, nullptr);
    // An interlaced frame is stored in four passes of rows.
    std::vector<int> order;
    if (s.interlace) {
        const int start[] = {0, 4, 2, 1}, step[] = {8, 8, 4, 2};
        for (int pass = 0; pass < 4; ++pass)
            for (int y = start[pass]; y < s.h; y += step[pass]) order.push_back(y);
    } else {
        for (int y = 0; y < s.h; ++y) order.push_back(y);
    }
    std::vector<unsigned char> indices = s.indices;
    for (int y : order) EGifPutLine(gif, &indices[size_t(y) * s.w], s.w);
    EGifCloseFile(gif, &error);
    GifFreeMapObject(map);
    if (s.colours < 4) {
        std::string bytes = readFile("resources/" + relative);
        // Byte 10 holds the table flag and size; the table follows the
        // 13-byte header, 3 bytes an entry.
        bytes[10] = char(s.colours == 0 ? (bytes[10] & 0x70) : (bytes[10] & 0xF8));
        bytes.erase(13 + 3 * size_t(s.colours), 3 * size_t(4 - s.colours));
        writeFixture(area, name, bytes);
    }
    return relative;
}

// A 1-bit grey PNG of w x h black pixels, made by hand so that a huge
// declared size still makes a small file that decodes for real.
std::string blackPng(const std::string& name, unsigned w, unsigned h) {
    auto be32 = [](std::string& out, uint32_t v) {
        for (int shift = 24; shift >= 0; shift -= 8) out.push_back(char(v >> shift));
    };
    auto chunk = [&](std::string& out, const char* type, const std::string& data) {
        be32(out, uint32_t(data.size()));
        std::string body = type + data;
        out += body;
        be32(out, uint32_t(crc32(0, reinterpret_cast<const Bytef*>(body.data()), uInt(body.size()))));
    };
    std::string header;
    be32(header, w);
    be32(header, h);
    header += std::string("\x01\x00\x00\x00\x00", 5);  // 1 bit, grey, deflate, no filter, no interlace
    std::vector<Bytef> raw(size_t((w + 7) / 8 + 1) * h, 0);
    uLongf packedSize = compressBound(uLong(raw.size()));
    std::vector<Bytef> packed(packedSize);
    EXPECT_EQ(compress2(packed.data(), &packedSize, raw.data(), uLong(raw.size()), 9), Z_OK);
    std::string png = "\x89PNG\r\n\x1a\n";
    chunk(png, "IHDR", header);
    chunk(png, "IDAT", std::string(packed.begin(), packed.begin() + packedSize));
    chunk(png, "IEND", "");
    return writeFixture(area, name, png);
}

// A grey or RGB PNG written by libpng at any of its bit depths, from its
// samples as the file holds them (rows top first), with a colour key (one
// sample for grey, three for RGB) unless key is empty.
std::string writeKeyedPng(const std::string& name, int colourType, int depth, int w, int h,
                          const std::vector<unsigned>& samples, const std::vector<unsigned>& key) {
    const int channels = colourType == PNG_COLOR_TYPE_RGB ? 3 : 1;
    pngToMemory out;
    png_set_IHDR(out.png, out.info, png_uint_32(w), png_uint_32(h), depth, colourType, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (!key.empty()) {
        png_color_16 colour{};
        if (channels == 1)
            colour.gray = png_uint_16(key[0]);
        else
            colour.red = png_uint_16(key[0]), colour.green = png_uint_16(key[1]), colour.blue = png_uint_16(key[2]);
        png_set_tRNS(out.png, out.info, nullptr, 0, &colour);
    }
    png_write_info(out.png, out.info);
    // Samples below 8 bits are packed from the high bit down; 16-bit ones
    // are stored high byte first.
    const size_t perRow = size_t(w) * size_t(channels);
    for (int y = 0; y < h; ++y) {
        std::vector<unsigned char> row((perRow * size_t(depth) + 7) / 8, 0);
        for (size_t i = 0; i < perRow; ++i) {
            const unsigned v = samples[size_t(y) * perRow + i];
            if (depth == 16)
                row[2 * i] = (unsigned char)(v >> 8), row[2 * i + 1] = (unsigned char)v;
            else
                row[i * size_t(depth) / 8] |= (unsigned char)(v << (8 - depth - int(i * size_t(depth) % 8)));
        }
        png_write_row(out.png, row.data());
    }
    return writeFixture(area, name, out.end());
}

// How a JPEG's coefficients are sent: all in one scan (Huffman- or
// arithmetic-coded), progressively, or in one full scan for each component.
enum class jpegScans { baseline, arithmetic, progressive, perComponent };

// A JPEG written by libjpeg: 1 (grey), 3 (RGB) or 4 (CMYK, with the Adobe
// marker) components from colourAt(x, y, components out), with the
// library's default subsampling.
std::string writeJpeg(const std::string& name, int w, int h, int components, jpegScans scans,
                      const std::function<void(int, int, unsigned char*)>& colourAt) {
    jpeg_compress_struct info;
    jpeg_error_mgr errors;
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* out = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &out, &size);
    describePicture(info, w, h, components);
    jpeg_set_quality(&info, 90, TRUE);
    std::vector<jpeg_scan_info> script(static_cast<size_t>(components));
    if (scans == jpegScans::progressive) jpeg_simple_progression(&info);
    info.arith_code = scans == jpegScans::arithmetic;
    if (scans == jpegScans::perComponent) {
        for (int c = 0; c < components; ++c) {
            script[size_t(c)].comps_in_scan = 1;
            script[size_t(c)].component_index[0] = c;
            script[size_t(c)].Se = 63;
        }
        info.scan_info = script.data();
        info.num_scans = components;
    }
    jpeg_start_compress(&info, TRUE);
    std::vector<unsigned char> row(size_t(w) * components);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) colourAt(x, y, &row[size_t(x) * components]);
        JSAMPROW line = row.data();
        jpeg_write_scanlines(&info, &line, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::string bytes(reinterpret_cast<char*>(out), size);
    std::free(out);
    return writeFixture(area, name, bytes);
}

// The same file with another size in its frame header.
std::string withJpegSize(const std::string& from, const std::string& name, int w, int h) {
    return writeFixture(area, name, jpegWithSize(readFile("resources/" + from), w, h));
}

// A camera photo stored in a given layout and coding.
photoOptions cameraPhoto(photoLayout layout, bool arithmetic, int restartRows = 0) {
    photoOptions o;
    o.layout = layout;
    o.arithmetic = arithmetic;
    o.restartRows = restartRows;
    return o;
}

// A camera photo's first rows of blocks, as a file whose frame header
// declares w x h: what the file holds is a real encoding, cut where its
// first rows end.
std::string oneRowOfBlocks(const std::string& name, int w, int h, const photoOptions& options) {
    const std::string rows = writeFixture(area, "rows-" + name, "");
    EXPECT_TRUE(writePhotoJpeg("resources/" + rows, w, 16, options)) << name;
    return withJpegSize(rows, name, w, h);
}

// The same file with its scan's data replaced by count restart markers and
// nothing between them: no interval holds data, and none ends the scan.
std::string restartsOnly(const std::string& from, const std::string& name, int count) {
    std::string bytes = readFile("resources/" + from);
    for (size_t i = 2; i + 4 <= bytes.size();) {
        const size_t length = size_t((unsigned char)bytes[i + 2]) << 8 | (unsigned char)bytes[i + 3];
        if ((unsigned char)bytes[i + 1] == 0xDA) {
            bytes.resize(i + 2 + length);
            break;
        }
        i += 2 + length;
    }
    for (int k = 0; k < count; ++k) bytes += {char(0xFF), char(0xD0 + k % 8)};
    return writeFixture(area, name, bytes + "\xFF\xD9");
}

// The same file padded with count bytes of comment.
std::string withComments(const std::string& from, const std::string& name, size_t count) {
    return writeFixture(area, name, jpegWithComments(readFile("resources/" + from), count));
}

// A smooth picture with some detail, as a photo has.
void photoColour(int x, int y, unsigned char* p, int components) {
    const double a = std::sin(x / 37.0 + y / 53.0), b = std::sin(x / 11.0) * std::cos(y / 17.0);
    const double c[4] = {128 + 90 * a + 30 * b, 128 + 60 * b - 40 * a, 128 + 100 * std::sin((x + y) / 71.0), 40 + 30 * a};
    for (int k = 0; k < components; ++k) p[k] = (unsigned char)std::lround(std::clamp(c[k], 0.0, 255.0));
}

int openFiles() {
    int n = 0;
    if (DIR* d = opendir("/proc/self/fd")) {
        while (readdir(d)) ++n;
        closedir(d);
    }
    return n;
}

// The peak resident memory (VmHWM) less the resident memory at the start,
// in MB; writing 5 to clear_refs starts a new peak at the current size.
struct peakMemory {
    peakMemory() {
        std::ofstream("/proc/self/clear_refs") << "5";
        start = field("VmRSS:");
    }
    static long field(const std::string& name) {
        std::ifstream in("/proc/self/status");
        std::string key;
        long kb = -1;
        while (in >> key) {
            if (key == name) {
                in >> kb;
                break;
            }
            in.ignore(1 << 12, '\n');
        }
        return kb;
    }
    long growthMb() const { return (field("VmHWM:") - start) / 1024; }
    long start = 0;
};

std::string loadQuietly(texture& t, const std::string& name) {
    ::testing::internal::CaptureStdout();
    t.load(name, true, true);
    std::fflush(stdout);
    return ::testing::internal::GetCapturedStdout();
}

// After a hostile file, an ordinary one still loads with its own colours.
void expectDecoderStillWorks() {
    texture good(solidImage("good.jpg", 40, 20, 200, 40, 90), true, true);
    ASSERT_NE(good.id, 0u);
    EXPECT_EQ(good.width, 32);
    EXPECT_EQ(good.height, 16);
    const std::vector<unsigned char> px = readTexture(good);
    EXPECT_NEAR(px[4 * 200 + 0], 200, 6);
    EXPECT_NEAR(px[4 * 200 + 1], 40, 6);
    EXPECT_NEAR(px[4 * 200 + 2], 90, 6);
    EXPECT_EQ(px[4 * 200 + 3], 255);
}

class HostileImages : public ::testing::Test {
protected:
    void SetUp() override { ensureGlWindow(); }
};

}  // namespace

TEST_F(HostileImages, JpegWithHuffmanCountsOver256FailsAndTheNextImageStillDecodes) {
    const std::string name = committedFixture("jpeg-huffman-counts-over-256.jpg");
    for (int attempt = 0; attempt < 2; ++attempt) {
        texture t;
        EXPECT_EQ(loadQuietly(t, name), "");
        EXPECT_EQ(t.id, 0u);
        EXPECT_EQ(t.width, 0);
    }
    expectDecoderStillWorks();
}

TEST_F(HostileImages, JpegDeclaring62465x512FailsBeforeAnyPixelBuffer) {
    const std::string name = committedFixture("jpeg-declares-62465x512.jpg");
    // Decoded, it would take about 250 MB of pixels.
    peakMemory peak;
    texture t;
    EXPECT_EQ(loadQuietly(t, name), "");
    EXPECT_LT(peak.growthMb(), 16);
    EXPECT_EQ(t.id, 0u);
    EXPECT_EQ(t.width, 0);
    EXPECT_EQ(t.height, 0);
    expectDecoderStillWorks();
}

// Past its format's limits a file is refused at once, like an image that
// cannot be decoded: no size is written. At the limits it loads for real.
TEST_F(HostileImages, DeclaredSizesPastTheLimitsFailLikeUndecodableImages) {
    gifSpec wideGif{16385, 1, 0, 0, 16385, 1};
    wideGif.indices.assign(16385, 1);
    gifSpec limitGif{16384, 1, 0, 0, 16384, 1};
    limitGif.indices.assign(16384, 1);
    // A GIF's frame is what is decoded: 4 megapixels at most, on any screen,
    // however little of it a smaller screen shows.
    gifSpec frameGif{2048, 2048, 0, 0, 2048, 2048};
    frameGif.indices.assign(size_t(2048) * 2048, 1);
    gifSpec clippedFrameGif{1024, 1024, 0, 0, 2048, 2048};
    clippedFrameGif.indices = frameGif.indices;
    gifSpec clippedBigFrameGif{1024, 1024, 0, 0, 2049, 2048};
    clippedBigFrameGif.indices.assign(size_t(2049) * 2048, 1);
    gifSpec bigFrameGif{2049, 2048, 0, 0, 2049, 2048};
    bigFrameGif.indices.assign(size_t(2049) * 2048, 1);
    const std::string jpegLimit = committedFixture("jpeg-declares-16384x4096.jpg");
    struct {
        std::string name;
        bool loads;
    } cases[] = {
        {solidImage("limit.png", 16384, 1, 9, 9, 9), true},
        {solidImage("wide.png", 16385, 1, 9, 9, 9), false},
        {solidImage("tall.png", 1, 16385, 9, 9, 9), false},
        // 8 megapixels for a PNG, each side allowed.
        {blackPng("area.png", 4096, 2048), true},
        {blackPng("area-plus.png", 4097, 2048), false},
        {solidImage("limit.jpg", 16384, 8, 9, 9, 9), true},
        {solidImage("wide.jpg", 16385, 8, 9, 9, 9), false},
        {solidImage("tall.jpg", 8, 16385, 9, 9, 9), false},
        // 64 megapixels for a JPEG.
        {jpegLimit, true},
        {withJpegSize(jpegLimit, "area-plus.jpg", 16384, 4097), false},
        {writeGif("limit.gif", limitGif), true},
        {writeGif("wide.gif", wideGif), false},
        {writeGif("frame.gif", frameGif), true},
        {writeGif("frame-plus.gif", bigFrameGif), false},
        {writeGif("clipped-frame.gif", clippedFrameGif), true},
        {writeGif("clipped-frame-plus.gif", clippedBigFrameGif), false},
    };
    for (auto& c : cases) {
        texture t;
        EXPECT_EQ(loadQuietly(t, c.name), "") << c.name;
        EXPECT_EQ(t.id != 0, c.loads) << c.name;
        EXPECT_EQ(t.width, c.loads ? 512 : 0) << c.name;
    }
}

// Files whose headers claim far more than their data holds, or whose
// content repeats what costs time or memory, cost no more than their bytes
// are worth, and let go of the file and the decoder's state whether they
// load or fail. A JPEG of several scans keeps all its coefficients, which
// its bytes must pay for before any is made: 4 MB free, and 160 bytes for
// each byte of the file. Declared at 4096 x 4096 (48 MB) it loads only with
// enough bytes, so a few hundred bytes buy no 94 MB picture; at 6144 x 6144
// (108 MB) it is past the 96 MB limit whatever it holds. Refused, a file's
// size is written all the same, since its header was read. Its scans may
// walk every block eight times, and more only as its bytes pay for it: so a
// progressive file of thousands of empty scans, or of forty scans that each
// walk all four components, is refused however much it is padded to buy
// its buffer, and a real photo of 92 scans loads. A PNG's compressed texts
// are skipped unread.
TEST_F(HostileImages, HostileFilesCostWhatTheirBytesAreWorthAndLeaveNothingOpen) {
    const std::string progressive = writeJpeg("progressive.jpg", 64, 64, 3, jpegScans::progressive, [](int x, int y, unsigned char* p) {
        photoColour(x, y, p, 3);
    });
    const std::string apart = writeJpeg("apart.jpg", 64, 64, 3, jpegScans::perComponent, [](int x, int y, unsigned char* p) {
        photoColour(x, y, p, 3);
    });
    // 4096 x 4096 at 4:2:0: 393216 blocks of 128 bytes. The file's own
    // bytes, 5 % short of paying for them or 5 % over.
    const std::string declared = withJpegSize(progressive, "progressive-4096.jpg", 4096, 4096);
    const size_t price = (393216 * 128 - (4 << 20)) / 160, own = readFile("resources/" + declared).size();
    // Flat grey: 4.9 MB of coefficients in 15 KB, which pay for what the
    // 4 MB that any file gets free leaves.
    const std::string flat = writeJpeg("flat.jpg", 1600, 1600, 1, jpegScans::progressive, [](int, int, unsigned char* p) {
        p[0] = 90;
    });
    // Flat mid-grey, 4 KB: a bit of each block in its first scan and one in
    // its refinement. Its six scans walk its blocks more often than its bytes
    // pay for, and the free walks let it load.
    const std::string flatSmall = writeJpeg("flat-small.jpg", 1152, 864, 1, jpegScans::progressive, [](int, int, unsigned char* p) {
        p[0] = 128;
    });
    const std::string emptyScans = committedFixture("jpeg-progressive-grey-4000x4000-9000-empty-scans.jpg");
    const std::string dcScans = committedFixture("jpeg-progressive-4comp-1024x1024-40-dc-scans.jpg");
    // Cut short in their pixels: each fails once its size is known.
    gifSpec corrupt{300, 200, 0, 0, 300, 200};
    corrupt.indices.assign(size_t(300) * 200, 3);
    const std::string corruptGif = writeGif("corrupt.gif", corrupt);
    const std::string cut = readFile("resources/" + corruptGif);
    writeFixture(area, "corrupt.gif", cut.substr(0, cut.size() - 40));
    const std::string cutPng = writeFixture(area, "cut.png", readFile("resources/" + blackPng("whole.png", 300, 300)).substr(0, 60));
    struct {
        std::string name;
        bool loads;
        int width, height;
        long peakMb;  // at most
    } cases[] = {
        {committedFixture("jpeg-declares-16384x4096.jpg"), true, 512, 512, 32},
        {committedFixture("gif-screen-16384x4096-one-pixel-frame.gif"), true, 512, 512, 32},
        {committedFixture("gif-screen-16384x16384-frame-1x16384.gif"), true, 512, 512, 32},
        {committedFixture("png-declares-16384x4096-74-bytes.png"), false, 0, 0, 32},
        {committedFixture("png-16x16-with-12-ztxt-of-8MB.png"), true, 16, 16, 32},
        {committedFixture("png-16x16-with-12-itxt-of-8MB.png"), true, 16, 16, 32},
        {committedFixture("jpeg-progressive-grey-7000x7000-6-empty-scans.jpg"), false, 512, 512, 8},
        {flat, true, 512, 512, 32},
        {flatSmall, true, 512, 512, 32},
        {declared, false, 512, 512, 16},
        {withComments(declared, "progressive-4096-short.jpg", price * 95 / 100 - own), false, 512, 512, 16},
        {withComments(declared, "progressive-4096-paid.jpg", price * 105 / 100 - own), true, 512, 512, 128},
        {withJpegSize(progressive, "progressive-6144.jpg", 6144, 6144), false, 512, 512, 16},
        {withJpegSize(apart, "apart-4096.jpg", 4096, 4096), false, 512, 512, 16},
        {emptyScans, false, 512, 512, 16},
        {withComments(emptyScans, "empty-scans-padded.jpg", 2300 << 10), false, 512, 512, 64},
        {dcScans, false, 512, 512, 16},
        {withComments(dcScans, "dc-scans-padded.jpg", 10 << 10), false, 512, 512, 16},
        {committedFixture("jpeg-progressive-92-scans-photo-1152x864.jpg"), true, 512, 512, 32},
        // One arithmetic-coded row of blocks each, under headers that declare
        // far more: four components (YCCK), grey and 4:2:0.
        {committedFixture("jpeg-ycck-arithmetic-16384x878-one-block-row.jpg"), true, 512, 512, 32},
        {committedFixture("jpeg-grey-arithmetic-16384x878-one-block-row.jpg"), true, 512, 512, 32},
        {committedFixture("jpeg-420-arithmetic-16384x878-one-block-row.jpg"), true, 512, 512, 32},
        {committedFixture("jpeg-ycck-arithmetic-768x16384-one-block-row.jpg"), true, 512, 512, 32},
        {cutPng, false, 256, 256, 32},
        {corruptGif, false, 256, 256, 32},
    };
    for (auto& c : cases) {
        const int files = openFiles();
        peakMemory peak;
        texture t;
        EXPECT_EQ(loadQuietly(t, c.name), "") << c.name;
        EXPECT_LT(peak.growthMb(), c.peakMb) << c.name;
        EXPECT_EQ(t.id != 0, c.loads) << c.name;
        EXPECT_EQ(t.width, c.width) << c.name;
        EXPECT_EQ(t.height, c.height) << c.name;
        EXPECT_EQ(openFiles(), files) << c.name;
    }
    expectDecoderStillWorks();
}

// A JPEG's decoding work follows from its bytes, whatever its header
// declares: the work of the blocks decoded (counted from libjpeg's own
// blocks, as the README has it) and the pixels of the decode (each converted
// and resampled) are at most twice what a fixed amount and the file's bytes
// pay for. That holds for files whose few bytes decode to many busy blocks:
// an arithmetic-coded file is decoded on from zeros past its data, into
// blocks of every coefficient when it was cut short or its data was noise,
// and a crafted one packs millions of blocks that walk all their positions
// into 192 bytes: such a file is decoded no more than two rows of MCUs past
// the row its data ends in. A Huffman-coded file is decoded no more than a
// row of MCUs past its data's end. Each file of one row of blocks under a header that
// declares far more is beside a real photo of the same size, which is
// decoded whole, at least 1.5 times its texture each way or at full size;
// so is a smooth photo of four components at quality 30, which holds the
// fewest bytes for its work (about 40 units a byte) and needs them.
TEST_F(HostileImages, JpegDecodingWorkFollowsFromTheBytes) {
    const auto camera = [](photoLayout layout, bool arithmetic, int restartRows) {
        photoOptions o = cameraPhoto(layout, arithmetic, restartRows);
        // The fewest bytes that real photos hold for their pixels.
        o.quality = 50;
        o.grain = false;
        return o;
    };
    const photoOptions ycck = camera(photoLayout::ycck, true, 0), grey = camera(photoLayout::grey, true, 0),
                       yuv = camera(photoLayout::yuv420, true, 0), restarts = camera(photoLayout::yuv420, false, 1),
                       arithmeticRestarts = camera(photoLayout::cmyk, true, 1);
    photoOptions noise = camera(photoLayout::cmyk, true, 0);
    noise.quality = 95;
    noise.grain = true;
    photoOptions lowQuality = camera(photoLayout::cmyk, true, 0);
    lowQuality.quality = 30;
    // An arithmetic-coded camera photo cut at a quarter, a half and three
    // quarters of its bytes.
    const std::string whole = writeFixture(area, "arithmetic-whole.jpg", "");
    ASSERT_TRUE(writePhotoJpeg("resources/" + whole, 2048, 1536, cameraPhoto(photoLayout::yuv420, true)));
    const std::string wholeBytes = readFile("resources/" + whole);
    const auto cut = [&](int quarters) {
        return writeFixture(area, "arithmetic-cut-" + std::to_string(quarters) + ".jpg",
                            wholeBytes.substr(0, wholeBytes.size() * size_t(quarters) / 4));
    };
    const std::string busy = writeFixture(area, "busy-blocks.jpg", jpegOfBusyBlocks(8192, 8192, 4));
    const struct {
        std::string name;
        int w, h;
        bool real;
        photoOptions options;  // for a real photo
        unsigned dataRows;     // rows of MCUs that a Huffman-coded file's data covers
        bool noisyTail = false;  // arithmetic-coded, decoded from zeros into busy blocks past its data
    } cases[] = {
        {committedFixture("jpeg-ycck-arithmetic-16384x878-one-block-row.jpg"), 16384, 878, false, {}, 0, true},
        {"real-ycck.jpg", 16384, 878, true, ycck, 0},
        {committedFixture("jpeg-grey-arithmetic-16384x878-one-block-row.jpg"), 16384, 878, false, {}, 0, true},
        {"real-grey.jpg", 16384, 878, true, grey, 0},
        {committedFixture("jpeg-420-arithmetic-16384x878-one-block-row.jpg"), 16384, 878, false, {}, 0, true},
        {"real-420.jpg", 16384, 878, true, yuv, 0},
        {committedFixture("jpeg-ycck-arithmetic-768x16384-one-block-row.jpg"), 768, 16384, false, {}, 0, true},
        {"real-ycck-tall.jpg", 768, 16384, true, ycck, 0},
        {oneRowOfBlocks("restarts.jpg", 16384, 878, restarts), 16384, 878, false, {}, 1},
        {"real-restarts.jpg", 16384, 878, true, restarts, 0},
        {oneRowOfBlocks("arithmetic-restarts.jpg", 8192, 8192, arithmeticRestarts), 8192, 8192, false, {}, 0},
        {oneRowOfBlocks("noise.jpg", 16384, 878, noise), 16384, 878, false, {}, 0},
        {restartsOnly(oneRowOfBlocks("restart-rows.jpg", 16384, 878, arithmeticRestarts), "restarts-only.jpg", 878 / 8),
         16384, 878, false, {}, 0},
        {restartsOnly(oneRowOfBlocks("huffman-restart-rows.jpg", 16384, 878, restarts), "huffman-restarts-only.jpg", 878 / 16),
         16384, 878, false, {}, 0},
        {"real-noise.jpg", 16384, 878, true, noise, 0},
        {"real-quality-30.jpg", 8192, 4096, true, lowQuality, 0},
        {committedFixture("jpeg-declares-16384x4096.jpg"), 16384, 4096, false, {}, 0},
        {cut(1), 2048, 1536, false, {}, 0, true},
        {cut(2), 2048, 1536, false, {}, 0, true},
        {cut(3), 2048, 1536, false, {}, 0, true},
        {busy, 8192, 8192, false, {}, 0, true},
        {withComments(busy, "busy-blocks-padded.jpg", (256 << 10) - readFile("resources/" + busy).size()), 8192, 8192, false, {}, 0, true},
    };
    for (const auto& c : cases) {
        std::string name = c.name;
        if (c.real) {
            name = writeFixture(area, c.name, "");
            ASSERT_TRUE(writePhotoJpeg("resources/" + name, c.w, c.h, c.options)) << c.name;
        }
        const unsigned long long bytes = readFile("resources/" + name).size();
        lastJpegWork = {};
        texture t;
        EXPECT_EQ(loadQuietly(t, name), "") << name;
        ASSERT_NE(t.id, 0u) << name;
        glDeleteTextures(1, &t.id);
        const jpegWork w = lastJpegWork;
        ASSERT_TRUE(w.oneScan) << name;
        EXPECT_LE(w.units, 2 * ((6ull << 20) + 48 * bytes)) << name << ": " << w.units << " units, " << w.decoded << " of " << w.blocks << " blocks";
        EXPECT_LE(w.pixels, (2ull << 20) + 128 * bytes) << name << " at " << w.scale << "/8";
        if (c.dataRows) {
            EXPECT_LE(w.rowsDecoded, c.dataRows + 1) << name;
        }
        if (c.noisyTail) {
            EXPECT_LE(w.rowsDecoded, w.endRow + 2) << name << ": its data ends in row " << w.endRow;
        }
        if (!c.real) continue;
        EXPECT_EQ(w.decoded, w.blocks) << name;
        EXPECT_TRUE(w.whole) << name;
        const unsigned long long side = std::min(c.w, c.h), decodedSide = side * w.scale / 8;
        EXPECT_TRUE(w.scale == 8 || decodedSide >= 768) << name << " at " << w.scale << "/8";
    }
}

// The layer counts an arithmetic-coded decode's work from what libjpeg's
// entropy decoder gives through its decode_mcu, which is no public API, and
// ends a Huffman-coded decode at that decoder's warning that its data ran
// out at a marker: both pinned here, so that a libjpeg that works otherwise
// fails loudly. A one-scan decode, once started, calls decode_mcu once for
// each MCU in order as its rows are read, with each block's coefficients as
// jpeg_read_coefficients has them (natural order, the DC whole), the blocks
// of the scan's components in turn as MCU_membership names them. The
// Huffman decoder warns JWRN_HIT_MARKER once, the marker it met unread, and
// every block after the MCU it warned in is empty.
namespace {

struct mcuRecording {
    boolean (*decode)(j_decompress_ptr, JBLOCKROW*) = nullptr;
    std::vector<std::vector<JCOEF>> mcus;  // 64 coefficients for each block
    std::vector<std::vector<int>> members;
    int hits = 0, hitMarker = 0;
    size_t hitMcu = 0;  // the MCU it warned in
} recording;

boolean recordingDecodeMcu(j_decompress_ptr info, JBLOCKROW* blocks) {
    const boolean decoded = recording.decode(info, blocks);
    std::vector<JCOEF> mcu;
    std::vector<int> members;
    for (int b = 0; b < info->blocks_in_MCU; ++b) {
        mcu.insert(mcu.end(), blocks[b][0], blocks[b][0] + DCTSIZE2);
        members.push_back(info->MCU_membership[b]);
    }
    recording.mcus.push_back(mcu);
    recording.members.push_back(members);
    return decoded;
}

void recordingWarning(j_common_ptr common, int level) {
    if (level != -1 || common->err->msg_code != JWRN_HIT_MARKER) return;
    ++recording.hits;
    recording.hitMarker = reinterpret_cast<j_decompress_ptr>(common)->unread_marker;
    recording.hitMcu = recording.mcus.size();
}

}  // namespace

TEST(LibjpegDecoder, GivesEachMcuThroughItsEntropyDecoderAndWarnsWhereHuffmanDataEnds) {
    const struct {
        const char* name;
        int w, h;
        photoOptions options;
        bool cut;  // at half its bytes, then the end marker
    } cases[] = {
        {"pin-420.jpg", 200, 120, cameraPhoto(photoLayout::yuv420, true, 2), false},
        {"pin-grey.jpg", 100, 60, cameraPhoto(photoLayout::grey, true), false},
        {"pin-cmyk.jpg", 72, 40, cameraPhoto(photoLayout::cmyk, true), false},
        {"pin-huffman-cut.jpg", 200, 120, cameraPhoto(photoLayout::yuv420, false), true},
    };
    for (const auto& c : cases) {
        std::string name = writeFixture(area, c.name, "");
        ASSERT_TRUE(writePhotoJpeg("resources/" + name, c.w, c.h, c.options)) << c.name;
        if (c.cut) {
            const std::string bytes = readFile("resources/" + name);
            writeFixture(area, c.name, bytes.substr(0, bytes.size() / 2) + "\xFF\xD9");
        }
        jpeg_error_mgr errors;
        // The coefficients, read whole.
        jpeg_decompress_struct whole;
        whole.err = jpeg_std_error(&errors);
        errors.emit_message = [](j_common_ptr, int) {};
        jpeg_create_decompress(&whole);
        FILE* file = std::fopen(("resources/" + name).c_str(), "rb");
        ASSERT_NE(file, nullptr);
        jpeg_stdio_src(&whole, file);
        jpeg_read_header(&whole, TRUE);
        jvirt_barray_ptr* arrays = jpeg_read_coefficients(&whole);
        // Each MCU as the decode gives it.
        recording = {};
        jpeg_decompress_struct info;
        jpeg_error_mgr decodeErrors;
        info.err = jpeg_std_error(&decodeErrors);
        decodeErrors.emit_message = recordingWarning;
        jpeg_create_decompress(&info);
        FILE* again = std::fopen(("resources/" + name).c_str(), "rb");
        ASSERT_NE(again, nullptr);
        jpeg_stdio_src(&info, again);
        jpeg_read_header(&info, TRUE);
        jpeg_start_decompress(&info);
        recording.decode = info.entropy->decode_mcu;
        info.entropy->decode_mcu = recordingDecodeMcu;
        std::vector<unsigned char> row(size_t(info.output_width) * size_t(info.output_components));
        while (info.output_scanline < info.output_height) {
            JSAMPROW line = row.data();
            jpeg_read_scanlines(&info, &line, 1);
        }
        ASSERT_EQ(recording.mcus.size(), size_t(info.MCUs_per_row) * info.total_iMCU_rows) << c.name;
        size_t mismatched = 0, busyAfterEnd = 0;
        for (size_t m = 0; m < recording.mcus.size(); ++m) {
            const JDIMENSION mx = JDIMENSION(m % info.MCUs_per_row), my = JDIMENSION(m / info.MCUs_per_row);
            size_t b = 0;
            for (int ci = 0; ci < info.comps_in_scan; ++ci) {
                const jpeg_component_info* comp = info.cur_comp_info[ci];
                for (int y = 0; y < comp->MCU_height; ++y)
                    for (int x = 0; x < comp->MCU_width; ++x, ++b) {
                        EXPECT_EQ(recording.members[m][b], ci) << c.name << " MCU " << m << " block " << b;
                        const JDIMENSION bx = mx * JDIMENSION(comp->MCU_width) + JDIMENSION(x);
                        const JDIMENSION by = my * JDIMENSION(comp->MCU_height) + JDIMENSION(y);
                        const JCOEF* got = &recording.mcus[m][DCTSIZE2 * b];
                        if (c.cut && m > recording.hitMcu)
                            busyAfterEnd += std::any_of(got, got + DCTSIZE2, [](JCOEF v) { return v != 0; });
                        if (bx >= comp->width_in_blocks || by >= comp->height_in_blocks) continue;  // past the edge
                        JBLOCKARRAY blocks = (*whole.mem->access_virt_barray)(reinterpret_cast<j_common_ptr>(&whole),
                                                                               arrays[comp->component_index], by, 1, FALSE);
                        mismatched += !std::equal(got, got + DCTSIZE2, blocks[0][bx]);
                    }
            }
        }
        EXPECT_EQ(mismatched, 0u) << c.name;
        if (c.cut) {
            EXPECT_EQ(recording.hits, 1) << c.name;
            EXPECT_EQ(recording.hitMarker, 0xD9) << c.name;
            EXPECT_LT(recording.hitMcu, recording.mcus.size() / 2 + 1) << c.name;
            EXPECT_EQ(busyAfterEnd, 0u) << c.name;
        } else {
            EXPECT_EQ(recording.hits, 0) << c.name;
        }
        jpeg_finish_decompress(&info);
        jpeg_destroy_decompress(&info);
        jpeg_destroy_decompress(&whole);
        std::fclose(again);
        std::fclose(file);
    }
}

// Real progressive photos load like any other, within 128 MB. Each is
// stored as a low-noise camera at quality 50 would store it, with the fewest
// bytes for its coefficients that real photos hold (1 for 60 to 160), at the
// most megapixels of its layout that fit the coefficient limit; and one of
// 98 scans. A patch of the texture has the mean colour of the photo's pixels
// under it.
TEST_F(HostileImages, ProgressivePhotosOfEveryLayoutLoad) {
    const struct {
        const char* name;
        int w, h;
        photoLayout layout;
        int quality;
        bool grain;
        int bands;
    } cases[] = {
        {"photo-420.jpg", 6000, 4000, photoLayout::yuv420, 50, false, 0},
        {"photo-422.jpg", 6000, 4000, photoLayout::yuv422, 50, false, 0},
        {"photo-grey.jpg", 6000, 4000, photoLayout::grey, 50, false, 0},
        {"photo-444.jpg", 4000, 4000, photoLayout::yuv444, 50, false, 0},
        {"photo-cmyk.jpg", 4000, 3000, photoLayout::cmyk, 50, false, 0},
        {"photo-98-scans.jpg", 3000, 2000, photoLayout::yuv420, 75, true, 16},
    };
    for (const auto& c : cases) {
        const int w = c.w, h = c.h;
        photoOptions options;
        options.layout = c.layout;
        options.quality = c.quality;
        options.grain = c.grain;
        options.progressive = true;
        options.bands = c.bands;
        const std::string name = writeFixture(area, c.name, "");
        ASSERT_TRUE(writePhotoJpeg("resources/" + name, w, h, options)) << name;
        peakMemory peak;
        texture t;
        EXPECT_EQ(loadQuietly(t, name), "") << name;
        EXPECT_LT(peak.growthMb(), 128) << name;
        ASSERT_NE(t.id, 0u) << name;
        ASSERT_EQ(t.width, 512) << name;
        ASSERT_EQ(t.height, 512) << name;
        const std::vector<unsigned char> px = readTexture(t);
        glDeleteTextures(1, &t.id);
        // A patch of 32 x 32 texels off the centre (rows bottom first), and
        // the photo's pixels it covers (rows top first).
        const int left = 300, bottom = 100, side = 32;
        double texels[3] = {}, pixels[3] = {};
        for (int y = bottom; y < bottom + side; ++y)
            for (int x = left; x < left + side; ++x)
                for (int k = 0; k < 3; ++k) texels[k] += px[4 * (size_t(y) * 512 + size_t(x)) + size_t(k)] / double(side * side);
        std::vector<unsigned char> row(3 * size_t(w));
        const int x0 = w * left / 512, x1 = w * (left + side) / 512;
        const int y0 = h * (512 - bottom - side) / 512, y1 = h * (512 - bottom) / 512;
        for (int y = y0; y < y1; ++y) {
            photoRow(y, w, h, row.data(), c.grain);
            for (int x = x0; x < x1; ++x)
                for (int k = 0; k < 3; ++k)
                    pixels[k] += c.layout == photoLayout::grey ? photoGrey(&row[3 * size_t(x)]) : row[3 * size_t(x) + size_t(k)];
        }
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR(texels[k], pixels[k] / double(x1 - x0) / double(y1 - y0), 4) << name << " channel " << k;
    }
}

TEST(GifFrames, FirstFrameIsDrawnClippedToItsCanvasWithTransparencyAndInterlacing) {
    auto ramp = [](int w, int h) {
        std::vector<unsigned char> v;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) v.push_back((unsigned char)(y % 4));
        return v;
    };
    // Varies across too, so that a clipped frame shows which of its columns
    // and rows are drawn.
    auto diagonal = [](int w, int h) {
        std::vector<unsigned char> v;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) v.push_back((unsigned char)((x + y) % 4));
        return v;
    };
    gifSpec full{4, 8, 0, 0, 4, 8};
    full.indices = ramp(4, 8);
    gifSpec interlaced = full;
    interlaced.interlace = true;
    gifSpec inset{8, 8, 2, 3, 4, 4};  // the rest of the canvas stays clear
    inset.indices = ramp(4, 4);
    gifSpec keyed = full;
    keyed.transparent = 2;
    gifSpec shortTable = full;
    shortTable.colours = 2;  // indices 2 and 3 name no colour: clear
    // Frames reaching past the screen: the part on it is drawn.
    gifSpec pastRight{8, 8, 6, 2, 4, 4};
    pastRight.indices = diagonal(4, 4);
    gifSpec pastBottom{8, 8, 1, 5, 4, 6};  // its rows on the screen come from three passes
    pastBottom.indices = diagonal(4, 6);
    pastBottom.interlace = true;
    gifSpec larger{8, 8, 0, 0, 12, 10};  // covers the screen
    larger.indices = diagonal(12, 10);
    larger.colours = 256;
    gifSpec largerInset{8, 8, 2, 3, 16, 16};
    largerInset.indices = diagonal(16, 16);
    gifSpec outside{8, 8, 9, 2, 4, 4};  // nothing of it on the screen
    outside.indices = diagonal(4, 4);
    gifSpec fullTable = full;
    fullTable.colours = 256;
    gifSpec noTable = full;
    noTable.colours = 0;

    // Expected pixel: clear, or colour index k.
    auto expectFrame = [](const char* what, const gifSpec& s, auto colourAt) {
        mediaImage* image = mediaOpenImage("resources/" + writeGif(std::string(what) + ".gif", s));
        ASSERT_NE(image, nullptr) << what;
        int w = 0, h = 0;
        mediaImageNaturalSize(image, w, h);
        ASSERT_EQ(w, s.canvasW) << what;
        ASSERT_EQ(h, s.canvasH) << what;
        std::vector<unsigned char> px(4 * size_t(w) * h);
        ASSERT_TRUE(mediaDrawImage(image, w, h, px.data()));
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const unsigned char* p = &px[4 * (size_t(h - 1 - y) * w + x)];  // bottom row first
                int k = colourAt(x, y);
                if (k < 0) {
                    EXPECT_EQ(p[3], 0) << what << " at " << x << "," << y;
                } else {
                    EXPECT_EQ(p[0], 10 * k) << what << " at " << x << "," << y;
                    EXPECT_EQ(p[1], 20 * k) << what << " at " << x << "," << y;
                    EXPECT_EQ(p[3], 255) << what << " at " << x << "," << y;
                }
            }
        // Opaque only when the frame covers its canvas with a full table
        // and no transparent colour; a frame that may hold an index naming
        // no colour counts as having alpha, without being read.
        const bool covers = s.left == 0 && s.top == 0 && s.w >= s.canvasW && s.h >= s.canvasH;
        EXPECT_EQ(mediaImageDepth(image), covers && s.colours == 256 && s.transparent < 0 ? 24 : 32) << what;
        mediaCloseImage(image);
    };
    expectFrame("full", full, [](int, int y) { return y % 4; });
    expectFrame("fulltable", fullTable, [](int, int y) { return y % 4; });
    expectFrame("interlaced", interlaced, [](int, int y) { return y % 4; });
    expectFrame("inset", inset, [](int x, int y) {
        return x >= 2 && x < 6 && y >= 3 && y < 7 ? (y - 3) % 4 : -1;
    });
    expectFrame("keyed", keyed, [](int, int y) { return y % 4 == 2 ? -1 : y % 4; });
    expectFrame("shorttable", shortTable, [](int, int y) { return y % 4 >= 2 ? -1 : y % 4; });
    expectFrame("pastright", pastRight, [](int x, int y) { return x >= 6 && y >= 2 && y < 6 ? (x - 6 + y - 2) % 4 : -1; });
    expectFrame("pastbottom", pastBottom, [](int x, int y) { return x >= 1 && x < 5 && y >= 5 ? (x - 1 + y - 5) % 4 : -1; });
    expectFrame("larger", larger, [](int x, int y) { return (x + y) % 4; });
    expectFrame("largerinset", largerInset, [](int x, int y) { return x >= 2 && y >= 3 ? (x - 2 + y - 3) % 4 : -1; });
    expectFrame("outside", outside, [](int, int) { return -1; });

    EXPECT_EQ(mediaOpenImage("resources/" + writeGif("notable.gif", noTable)), nullptr);
}

// A frame that covers only some columns of its canvas is resampled as the
// whole canvas would be, clear where the frame is not: the same as a PNG of
// that canvas. Frames at either edge and in the middle, reduced and enlarged.
TEST(GifFrames, NarrowFramesResampleAsTheirWholeCanvas) {
    const struct {
        const char* name;
        int canvasW, canvasH, left, top, w, h, width, height;
    } cases[] = {
        {"middle", 1000, 40, 300, 5, 3, 30, 512, 32},
        {"left", 1000, 40, 0, 0, 2, 40, 512, 32},
        {"right", 1000, 40, 997, 10, 3, 20, 512, 32},
        {"column", 700, 300, 350, 0, 1, 300, 64, 16},
        {"enlarged", 13, 7, 12, 1, 1, 5, 16, 8},
    };
    for (const auto& c : cases) {
        gifSpec g{c.canvasW, c.canvasH, c.left, c.top, c.w, c.h};
        for (int i = 0; i < c.w * c.h; ++i) g.indices.push_back((unsigned char)(1 + i % 3));
        std::vector<unsigned char> canvas(4 * size_t(c.canvasW) * c.canvasH, 0);
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x) {
                const int k = g.indices[size_t(y) * c.w + x];
                unsigned char* p = &canvas[4 * (size_t(c.top + y) * c.canvasW + size_t(c.left + x))];
                p[0] = (unsigned char)(10 * k), p[1] = (unsigned char)(20 * k), p[2] = (unsigned char)(30 * k), p[3] = 255;
            }
        std::string png;
        stbi_write_png_to_func(appendBytes, &png, c.canvasW, c.canvasH, 4, canvas.data(), 4 * c.canvasW);
        const auto fromGif = drawPicture("resources/" + writeGif(std::string(c.name) + ".gif", g), c.width, c.height);
        const auto fromPng =
            drawPicture("resources/" + writeFixture(area, std::string(c.name) + "-canvas.png", png), c.width, c.height);
        EXPECT_TRUE(sameBytes(fromGif, fromPng, c.width, 1)) << c.name;
        EXPECT_TRUE(std::any_of(fromGif.begin(), fromGif.end(), [](unsigned char v) { return v != 0; })) << c.name;
    }
}

// A colour key on a grey or RGB PNG makes the pixels of just that value
// clear, and the picture has alpha. The key is matched at the file's own
// depth: a 16-bit pixel that differs from it in the low byte alone stays
// opaque, though the two are one colour once cut to 8 bits. Four pixels a
// case, drawn at their own size, as the file means them: grey scaled to 8
// bits (4 bits: 17 a step), 16-bit samples cut to their high byte, keyed
// pixels clear in the key's colour.
TEST(PngColourKey, KeyedPixelsAreClearAndThePictureHasAlpha) {
    ensureGlWindow();
    const struct {
        const char* name;
        int colourType, depth;
        std::vector<unsigned> samples, key;
        std::vector<unsigned char> texels;
    } cases[] = {
        {"grey-1.png", PNG_COLOR_TYPE_GRAY, 1, {0, 1, 1, 0}, {1}, {0, 0, 0, 255, 255, 255, 255, 0, 255, 255, 255, 0, 0, 0, 0, 255}},
        {"grey-2.png", PNG_COLOR_TYPE_GRAY, 2, {0, 1, 2, 3}, {2}, {0, 0, 0, 255, 85, 85, 85, 255, 170, 170, 170, 0, 255, 255, 255, 255}},
        {"grey-4.png", PNG_COLOR_TYPE_GRAY, 4, {0, 5, 9, 15}, {9}, {0, 0, 0, 255, 85, 85, 85, 255, 153, 153, 153, 0, 255, 255, 255, 255}},
        {"grey-8.png", PNG_COLOR_TYPE_GRAY, 8, {0x10, 0x80, 0x81, 0x80}, {0x80},
         {16, 16, 16, 255, 128, 128, 128, 0, 129, 129, 129, 255, 128, 128, 128, 0}},
        {"grey-16.png", PNG_COLOR_TYPE_GRAY, 16, {0x1234, 0x1235, 0x1334, 0xFFFF}, {0x1234},
         {18, 18, 18, 0, 18, 18, 18, 255, 19, 19, 19, 255, 255, 255, 255, 255}},
        {"rgb-8.png", PNG_COLOR_TYPE_RGB, 8, {10, 20, 30, 10, 20, 31, 200, 100, 50, 10, 20, 30}, {10, 20, 30},
         {10, 20, 30, 0, 10, 20, 31, 255, 200, 100, 50, 255, 10, 20, 30, 0}},
        {"rgb-16.png", PNG_COLOR_TYPE_RGB, 16,
         {0x0A00, 0x1400, 0x1E00, 0x0A00, 0x1400, 0x1E01, 0x0AFF, 0x1400, 0x1E00, 0xC880, 0x6401, 0x32FF}, {0x0A00, 0x1400, 0x1E00},
         {10, 20, 30, 0, 10, 20, 30, 255, 10, 20, 30, 255, 200, 100, 50, 255}},
        // Without a key, opaque as before.
        {"rgb-unkeyed.png", PNG_COLOR_TYPE_RGB, 8, {10, 20, 30, 10, 20, 31, 200, 100, 50, 10, 20, 30}, {},
         {10, 20, 30, 255, 10, 20, 31, 255, 200, 100, 50, 255, 10, 20, 30, 255}},
    };
    for (const auto& c : cases) {
        const std::string name = writeKeyedPng(c.name, c.colourType, c.depth, 4, 1, c.samples, c.key);
        mediaImage* image = mediaOpenImage("resources/" + name);
        ASSERT_NE(image, nullptr) << c.name;
        EXPECT_EQ(mediaImageDepth(image), c.key.empty() ? 24 : 32) << c.name;
        mediaCloseImage(image);
        texture t(name, false, false);
        ASSERT_NE(t.id, 0u) << c.name;
        ASSERT_EQ(t.width, 4) << c.name;
        EXPECT_TRUE(sameBytes(readTexture(t), c.texels, 4, 0)) << c.name;
        glDeleteTextures(1, &t.id);
    }
}

// Pictures written by other programs load as those programs mean them: an
// Adobe CMYK JPEG made from one colour as that colour; an interlaced GIF as
// its plain twin, another program's decode of it; and a frame of a full
// 256-colour table without transparency, set inside its screen, with alpha
// (the screen around it clear), though its table alone would make it opaque.
TEST(OtherProgramsPictures, LoadAsTheirMakersMeanThem) {
    ensureGlWindow();
    {
        texture cmyk(committedFixture("jpeg-cmyk-64x64-of-rgb-200-100-50.jpg"), false, false);
        ASSERT_NE(cmyk.id, 0u);
        ASSERT_EQ(cmyk.width, 64);
        const std::vector<unsigned char> px = readTexture(cmyk);
        EXPECT_EQ(countPixels(px, [](const pixel& p) { return nearColour(p, 200, 100, 50, 2) && p[3] == 255; }), 64 * 64)
            << "first texel " << int(px[0]) << "," << int(px[1]) << "," << int(px[2]);
    }
    {
        texture laced(committedFixture("gif-interlaced-300x200.gif"), false, false);
        texture plain(committedFixture("gif-interlaced-300x200-plain.png"), false, false);
        ASSERT_NE(laced.id, 0u);
        ASSERT_NE(plain.id, 0u);
        ASSERT_EQ(laced.width, plain.width);
        ASSERT_EQ(laced.height, plain.height);
        EXPECT_TRUE(sameBytes(readTexture(laced), readTexture(plain), plain.width, 1));
    }
    {
        const std::string name = committedFixture("gif-inset-64x64-on-128x128-full-table.gif");
        mediaImage* image = mediaOpenImage("resources/" + name);
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(mediaImageDepth(image), 32);
        mediaCloseImage(image);
        texture inset(name, false, false);
        ASSERT_NE(inset.id, 0u);
        ASSERT_EQ(inset.width, 128);
        const std::vector<unsigned char> px = readTexture(inset);
        // The frame is the middle 64 x 64 of the screen.
        int clear = 0, opaque = 0;
        for (int y = 0; y < 128; ++y)
            for (int x = 0; x < 128; ++x) {
                const bool inside = x >= 32 && x < 96 && y >= 32 && y < 96;
                const unsigned char a = px[4 * (size_t(y) * 128 + size_t(x)) + 3];
                clear += !inside && a == 0;
                opaque += inside && a == 255;
            }
        EXPECT_EQ(clear, 128 * 128 - 64 * 64);
        EXPECT_EQ(opaque, 64 * 64);
    }
}

namespace {

// libjpeg's full decode of a JPEG put through the layer's own filters: the
// decode kept losslessly as PNGs, which the layer resamples to the texture's
// size. A PNG holds at most 8 megapixels, so a larger decode goes as strips
// across its longer side, each to its share of the texture. The filters'
// weights follow from the scale alone, so a texel comes out as from the
// whole picture unless its filter reaches across a cut: near[i] marks those.
struct scaledReference {
    std::vector<unsigned char> rgba;  // rows bottom first
    std::vector<bool> nearCut;        // by texel
};

scaledReference referenceTexture(const std::string& name, int w, int h, int width, int height) {
    const libjpegPicture full = libjpegDecode("resources/" + name);
    scaledReference ref;
    if (full.w != w || full.h != h || full.rgb.size() != 3 * size_t(w) * size_t(h)) {
        ADD_FAILURE() << name << ": libjpeg decodes it at " << full.w << "x" << full.h << ", not " << w << "x" << h;
        return ref;
    }
    const bool across = full.w >= full.h;
    int strips = 1;
    while (size_t(full.w) * size_t(full.h) / size_t(strips) > (size_t(8) << 20)) strips *= 2;
    const int side = across ? full.w : full.h, texels = across ? width : height;
    if (side % strips != 0 || texels % strips != 0) {
        ADD_FAILURE() << name << ": " << full.w << "x" << full.h << " does not cut into " << strips << " strips";
        return ref;
    }
    ref.rgba.assign(4 * size_t(width) * size_t(height), 0);
    ref.nearCut.assign(size_t(width) * size_t(height), false);
    const int sw = across ? full.w / strips : full.w, sh = across ? full.h : full.h / strips;  // a strip's size
    const int tw = across ? width / strips : width, th = across ? height : height / strips;
    for (int s = 0; s < strips; ++s) {
        const int x0 = across ? s * sw : 0, y0 = across ? 0 : s * sh;
        // Quickly compressed: the reference photos are megapixels.
        pngToMemory png;
        png_set_IHDR(png.png, png.info, png_uint_32(sw), png_uint_32(sh), 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                     PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_set_compression_level(png.png, 1);
        png_write_info(png.png, png.info);
        for (int y = y0; y < y0 + sh; ++y) png_write_row(png.png, &full.rgb[3 * (size_t(y) * size_t(full.w) + size_t(x0))]);
        const std::string strip = writeFixture(area, name + "." + std::to_string(s) + ".png", png.end());
        const std::vector<unsigned char> part = drawPicture("resources/" + strip, tw, th);
        if (part.empty()) return ref;
        // Texture rows are bottom first: the top strip ends at the top.
        const int tx0 = across ? s * tw : 0, ty0 = across ? 0 : height - (s + 1) * th;
        for (int y = 0; y < th; ++y)
            for (int x = 0; x < tw; ++x) {
                const size_t at = size_t(ty0 + y) * size_t(width) + size_t(tx0 + x);
                std::copy_n(&part[4 * (size_t(y) * size_t(tw) + size_t(x))], 4, &ref.rgba[4 * at]);
                const int fromCut = across ? std::min(x, tw - 1 - x) : std::min(y, th - 1 - y);
                const bool outerEdge = across ? (s == 0 && x < 3) || (s == strips - 1 && x >= tw - 3)
                                              : (s == strips - 1 && y < 3) || (s == 0 && y >= th - 3);
                ref.nearCut[at] = strips > 1 && fromCut < 3 && !outerEdge;
            }
    }
    return ref;
}

// A JPEG's texture against that reference: small pictures and thin strips
// at every texel, larger ones on average, and along their four edges, which
// a picture stretched by the decoder's padding past its edge would move.
// With topRows, only the texels whose filters lie in the picture's first
// topRows rows (a reduced texel reaches 2 texels' worth of rows), on average
// within limit.
void expectScaledLikeLibjpeg(const std::string& name, int w, int h, int topRows = 0, double limit = 0.5) {
    const int width = nearestPowerOfTwo(w), height = nearestPowerOfTwo(h);
    const scaledReference reference = referenceTexture(name, w, h, width, height);
    const std::vector<unsigned char> texture = drawPicture("resources/" + name, width, height);
    ASSERT_EQ(texture.size(), reference.rgba.size()) << name;
    if (topRows == 0 && (std::max(w, h) <= 64 || std::min(w, h) <= 8)) {
        EXPECT_TRUE(sameBytes(texture, reference.rgba, width, 3)) << name;
        return;
    }
    const auto compared = [&](int y) {  // texture rows are bottom first
        return topRows == 0 || (height - y + 1.5) * h / height <= topRows;
    };
    // Mean channel differences over all texels, and over the outermost ring.
    double all = 0, ring = 0;
    size_t texels = 0, ringTexels = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const size_t t = size_t(y) * size_t(width) + size_t(x), i = 4 * t;
            if (reference.nearCut[t] || !compared(y)) continue;
            double d = 0;
            for (size_t k = 0; k < 3; ++k) d += std::abs(int(texture[i + k]) - int(reference.rgba[i + k]));
            all += d / 3, ++texels;
            if (x == 0 || y == 0 || x == width - 1 || y == height - 1) ring += d / 3, ++ringTexels;
        }
    ASSERT_GT(texels, 0u) << name;
    EXPECT_LE(all / double(texels), limit) << name;
    EXPECT_LE(ring / double(ringTexels), limit) << name << " along its edges";
}

}  // namespace

// A JPEG's texture is the picture scaled to the texture's size, whatever
// scale libjpeg decodes it at, held against libjpeg's full-size decode.
TEST(ScaledJpeg, TexturesAreThePictureScaledWhateverItsDecodeScale) {
    ensureGlWindow();
    enum class kind { quadrants, photo, camera, logo, flatFoot, sky };
    const struct {
        const char* name;
        int w, h, components;
        jpegScans scans;
        kind picture;
    } cases[] = {
        {"quadrants-2.jpg", 2, 2, 3, jpegScans::baseline, kind::quadrants},
        {"quadrants-3.jpg", 3, 3, 3, jpegScans::baseline, kind::quadrants},
        {"quadrants-4.jpg", 4, 4, 3, jpegScans::baseline, kind::quadrants},
        {"quadrants-9.jpg", 9, 9, 3, jpegScans::baseline, kind::quadrants},
        {"quadrants-24.jpg", 24, 24, 3, jpegScans::baseline, kind::quadrants},
        {"quadrants-150.jpg", 150, 150, 3, jpegScans::baseline, kind::quadrants},
        {"strip.jpg", 1000, 4, 3, jpegScans::baseline, kind::quadrants},
        {"strip-3.jpg", 3, 640, 3, jpegScans::progressive, kind::quadrants},
        {"photo.jpg", 3200, 2400, 3, jpegScans::baseline, kind::photo},
        {"odd-photo.jpg", 2049, 1537, 3, jpegScans::progressive, kind::photo},
        {"wide.jpg", 1000, 700, 3, jpegScans::baseline, kind::photo},
        {"square.jpg", 2048, 2048, 3, jpegScans::baseline, kind::photo},
        {"grey.jpg", 1500, 1100, 1, jpegScans::baseline, kind::photo},
        {"cmyk.jpg", 800, 600, 4, jpegScans::baseline, kind::photo},
        {"small.jpg", 300, 200, 3, jpegScans::baseline, kind::photo},
        {"camera.jpg", 1180, 885, 3, jpegScans::baseline, kind::camera},
        // Arithmetic-coded pictures whose data ends where a flat part begins
        // (its coder drops the zeros it ends with), and a Huffman-coded strip
        // so narrow that the decoder's reading ahead meets the end marker
        // rows of MCUs before its last.
        {"logo.jpg", 1024, 1024, 3, jpegScans::arithmetic, kind::logo},
        {"sky.jpg", 4000, 3000, 3, jpegScans::arithmetic, kind::sky},
        {"strip-flat-foot.jpg", 8, 512, 1, jpegScans::baseline, kind::flatFoot},
    };
    for (const auto& c : cases) {
        std::string name;
        if (c.picture == kind::camera) {
            name = writeFixture(area, c.name, "");
            ASSERT_TRUE(writePhotoJpeg("resources/" + name, c.w, c.h, photoOptions{})) << c.name;
        } else {
            name = writeJpeg(c.name, c.w, c.h, c.components, c.scans, [&c](int x, int y, unsigned char* p) {
                // Four flat quadrants: yellow, green over red, blue.
                static const unsigned char quadrant[4][3] = {{230, 230, 20}, {30, 200, 40}, {210, 30, 30}, {40, 40, 220}};
                if (c.picture == kind::photo) return photoColour(x, y, p, c.components);
                if (c.picture == kind::sky) {  // a gradient, paler towards the horizon
                    const double t = double(y) / c.h;
                    p[0] = (unsigned char)(70 + 120 * t), p[1] = (unsigned char)(120 + 90 * t), p[2] = (unsigned char)(200 + 40 * t);
                    return;
                }
                if (c.picture == kind::flatFoot) {
                    if (y < c.h / 2) return photoColour(x, y, p, c.components);
                    return void(std::fill(p, p + c.components, 90));
                }
                if (c.picture == kind::logo) {  // dark letters and a dark bar along the foot, on white
                    const int u = x % 256, v = y % 256;
                    const bool letter = y < c.h - 200 && ((u > 40 && u < 80 && v > 40) || (v > 200 && u > 40 && u < 200));
                    return void(std::fill(p, p + 3, letter || y >= c.h - 64 ? 30 : 250));
                }
                const unsigned char* q = quadrant[(y < c.h / 2 ? 0 : 2) + (x < c.w / 2 ? 0 : 1)];
                std::copy(q, q + 3, p);
            });
        }
        expectScaledLikeLibjpeg(name, c.w, c.h);
    }
}

// Camera photos of every coding and layout, 24 MP ones and panoramas, keep
// their texture however the decoding work is bounded; so does a photo cut
// at half its bytes, whose rows past its data libjpeg makes grey. A file
// of one row of blocks under a header that declares far more is decoded
// only as its bytes pay, and is grey below as libjpeg gives it. Pictures
// whose arithmetic-coded data ends long before their last rows (flat ones,
// up to the 12 megapixels of CMYK that the free work pays for, and photos
// with a flat band at the foot, also with restart intervals) are drawn to
// their last row, and so is a damaged file past the restart that libjpeg
// resyncs at.
TEST(ScaledJpeg, CameraPhotosAndShortFilesAreThePictureScaled) {
    ensureGlWindow();
    enum class made { whole, halfItsBytes, oneRowOfBlocks, badCodeInThirdRow };
    const auto camera = [](photoLayout layout, bool arithmetic, int restartRows = 0) {
        return cameraPhoto(layout, arithmetic, restartRows);
    };
    const auto flat = [](photoLayout layout) {
        photoOptions o = cameraPhoto(layout, true);
        o.flat = true;
        return o;
    };
    // Arithmetic-coded, with bands of one grey level at the top and bottom.
    const auto banded = [](int top, int bottom, unsigned char level, int restartRows = 0) {
        photoOptions o = cameraPhoto(photoLayout::yuv420, true, restartRows);
        o.bandTop = top, o.bandBottom = bottom, o.bandLevel = level;
        return o;
    };
    const struct {
        const char* name;
        int w, h;
        photoOptions options;
        made how;
    } cases[] = {
        {"baseline-420.jpg", 1600, 1200, camera(photoLayout::yuv420, false), made::whole},
        {"arithmetic-420.jpg", 1600, 1200, camera(photoLayout::yuv420, true), made::whole},
        {"arithmetic-444.jpg", 1600, 1200, camera(photoLayout::yuv444, true), made::whole},
        {"cmyk.jpg", 1600, 1200, camera(photoLayout::cmyk, false), made::whole},
        {"ycck-arithmetic.jpg", 1600, 1200, camera(photoLayout::ycck, true), made::whole},
        {"24mp.jpg", 6000, 4000, camera(photoLayout::yuv420, false), made::whole},
        {"panorama-wide.jpg", 16384, 768, camera(photoLayout::yuv420, false), made::whole},
        {"panorama-tall.jpg", 768, 16384, camera(photoLayout::yuv420, true), made::whole},
        {"half.jpg", 2048, 1536, camera(photoLayout::yuv420, false), made::halfItsBytes},
        {"one-row-420.jpg", 2048, 4096, camera(photoLayout::yuv420, false), made::oneRowOfBlocks},
        {"one-row-ycck.jpg", 2048, 4096, camera(photoLayout::ycck, false), made::oneRowOfBlocks},
        // Arithmetic-coded: flat, or with a flat part at the foot, where the
        // data ends long before the last rows.
        {"flat-512.jpg", 512, 512, flat(photoLayout::yuv420), made::whole},
        {"flat-2048.jpg", 2048, 1536, flat(photoLayout::yuv420), made::whole},
        {"flat-cmyk-4000.jpg", 4000, 3000, flat(photoLayout::cmyk), made::whole},
        {"letterboxed.jpg", 2048, 1536, banded(192, 192, 0), made::whole},
        {"dark-bottom-third.jpg", 2048, 1536, banded(0, 512, 20), made::whole},
        {"dark-bottom-third-restarts.jpg", 2048, 1536, banded(0, 512, 20, 16), made::whole},
        {"white-foot.jpg", 2048, 1536, banded(0, 64, 255), made::whole},
        // A code that is no marker in the third row of MCUs, each a restart
        // interval: libjpeg resyncs at the next restart and draws the rest.
        {"bad-code.jpg", 640, 480, camera(photoLayout::yuv420, false, 1), made::badCodeInThirdRow},
        {"bad-code-arithmetic.jpg", 640, 480, camera(photoLayout::yuv420, true, 1), made::badCodeInThirdRow},
    };
    for (const auto& c : cases) {
        std::string name;
        if (c.how == made::oneRowOfBlocks) {
            name = oneRowOfBlocks(c.name, c.w, c.h, c.options);
        } else {
            name = writeFixture(area, c.name, "");
            ASSERT_TRUE(writePhotoJpeg("resources/" + name, c.w, c.h, c.options)) << c.name;
            const std::string bytes = readFile("resources/" + name);
            if (c.how == made::halfItsBytes) writeFixture(area, c.name, bytes.substr(0, bytes.size() / 2));
            if (c.how == made::badCodeInThirdRow) {
                const std::string damaged = jpegWithBadCodeAfterRestart(bytes, 1, 40);
                ASSERT_NE(damaged, bytes) << c.name;
                writeFixture(area, c.name, damaged);
            }
        }
        expectScaledLikeLibjpeg(name, c.w, c.h);
    }
    // The committed files of one arithmetic-coded row of blocks, in the rows
    // their data covers: below, libjpeg decodes on from zeros. Their bytes
    // pay for a decode at 2/8 only, so these rows are softer than the
    // reference; lost, they would be grey, tens of levels off.
    const struct {
        const char* name;
        int dataRows;
    } oneRow[] = {
        {"jpeg-ycck-arithmetic-16384x878-one-block-row.jpg", 8},
        {"jpeg-grey-arithmetic-16384x878-one-block-row.jpg", 8},
        {"jpeg-420-arithmetic-16384x878-one-block-row.jpg", 16},
    };
    for (const auto& f : oneRow) expectScaledLikeLibjpeg(committedFixture(f.name), 16384, 878, f.dataRows, 8);
}

// When memory runs out the decoder fails like an image that cannot be
// decoded, releasing what it made, and throws nothing. Run in a fresh
// process (this program again), whose heap holds no memory freed by earlier
// tests, with its address space capped just above what it already uses, so
// that the resampler's sums (4 MB for a 512 x 512 texture) cannot be had.
namespace {

// In the fresh process: 0 when the capped draw failed cleanly.
int drawUnderCap(const std::string& path) {
    std::vector<unsigned char> pixels(4 * 512 * 512);
    mediaImage* image = mediaOpenImage(path);
    if (!image) return 2;
    const int files = openFiles();
    rlimit cap{};
    cap.rlim_cur = cap.rlim_max = rlim_t(peakMemory::field("VmSize:") + 1024) * 1024;
    if (setrlimit(RLIMIT_AS, &cap) != 0) return 3;
    const bool drawn = mediaDrawImage(image, 512, 512, pixels.data());
    mediaCloseImage(image);
    return drawn ? 4 : openFiles() == files - 1 ? 0 : 5;
}

}  // namespace

TEST(ImageMemory, AnAllocationThatFailsGivesNoPictureAndLeavesNothingOpen) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer reserves the address space itself";
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    GTEST_SKIP() << "AddressSanitizer reserves the address space itself";
#endif
#endif
    if (const char* path = std::getenv("ZEV_DRAW_UNDER_CAP")) std::_Exit(drawUnderCap(path));
    const std::string names[] = {"resources/" + blackPng("capped.png", 1024, 1024),
                                 "resources/" + solidImage("capped.jpg", 1000, 1000, 1, 2, 3)};
    for (const std::string& path : names) {
        std::fflush(stdout);
        const pid_t child = fork();
        if (child == 0) {
            setenv("ZEV_DRAW_UNDER_CAP", path.c_str(), 1);
            execl("/proc/self/exe", "imagedecode_test", "--gtest_filter=ImageMemory.*", static_cast<char*>(nullptr));
            _exit(6);
        }
        int status = -1;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status)) << path << ": ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
        EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 0)
            << path << " (2: did not open, 4: decoded all the same, 5: a file left open, 6: not started)";
    }
}
