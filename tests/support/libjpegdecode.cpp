/*
 * Decodes a JPEG file with libjpeg's stdio source into a libjpegPicture of packed RGB, one
 * scanline at a time, giving the reference that tests compare the media layer's decode against.
 */
#include "support/libjpegdecode.h"

#include <cmath>
#include <cstdio>  // before jpeglib.h, which needs FILE

#include <jpeglib.h>

libjpegPicture libjpegDecode(const std::string& path) {
    libjpegPicture p;
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return p;
    jpeg_decompress_struct info;
    jpeg_error_mgr errors;
    info.err = jpeg_std_error(&errors);
    jpeg_create_decompress(&info);
    jpeg_stdio_src(&info, file);
    jpeg_read_header(&info, TRUE);
    // CMYK and YCCK files are both read out as CMYK, which libjpeg converts YCCK into; everything
    // else comes out as RGB, so a row holds 4 or 3 bytes a pixel.
    const bool cmyk = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
    info.out_color_space = cmyk ? JCS_CMYK : JCS_RGB;
    jpeg_start_decompress(&info);
    p.w = int(info.output_width);
    p.h = int(info.output_height);
    std::vector<unsigned char> row(size_t(info.output_components) * size_t(p.w));
    p.rgb.reserve(3 * size_t(p.w) * size_t(p.h));
    while (info.output_scanline < info.output_height) {
        JSAMPROW line = row.data();
        jpeg_read_scanlines(&info, &line, 1);
        // For CMYK each channel becomes channel x K / 255, rounded; for example C 200 with K 128
        // gives 100.
        for (size_t x = 0; x < size_t(p.w); ++x)
            for (size_t c = 0; c < 3; ++c)
                p.rgb.push_back(cmyk ? (unsigned char)std::lround(row[4 * x + c] * row[4 * x + 3] / 255.0) : row[3 * x + c]);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    std::fclose(file);
    return p;
}
