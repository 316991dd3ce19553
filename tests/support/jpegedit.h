// A JPEG file's bytes changed as a hostile or damaged file would change
// them, and valid files made to cost the most for their bytes, for the image
// tests and the media benchmark.
#pragma once

#include <algorithm>
#include <csetjmp>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <jpeglib.h>

// With count bytes of comment after its first marker: what the file's bytes
// are worth grows, what it decodes to does not.
inline std::string jpegWithComments(const std::string& bytes, size_t count) {
    std::string padded = bytes.substr(0, 2);
    for (size_t left = count; left > 0;) {
        const size_t n = std::min<size_t>(left, 65533);  // a segment's length counts its own 2 bytes
        padded += "\xFF\xFE";
        padded += char((n + 2) >> 8);
        padded += char((n + 2) & 0xFF);
        padded.append(n, 'z');
        left -= n;
    }
    return padded + bytes.substr(std::min<size_t>(2, bytes.size()));
}

// With another size in its frame header: the data that follows stays as it
// was, so the file holds less than it declares (or more).
inline std::string jpegWithSize(std::string bytes, int w, int h) {
    for (size_t i = 2; i + 9 < bytes.size();) {
        const unsigned char marker = (unsigned char)bytes[i + 1];
        const size_t length = size_t((unsigned char)bytes[i + 2]) << 8 | (unsigned char)bytes[i + 3];
        // Every frame marker: C0 to CF but for the tables at C4, C8 and CC.
        if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC) {
            bytes[i + 5] = char(h >> 8), bytes[i + 6] = char(h);
            bytes[i + 7] = char(w >> 8), bytes[i + 8] = char(w);
            break;
        }
        i += 2 + length;
    }
    return bytes;
}

// With the two bytes at offset from the start of the data that follows the
// n-th restart marker (counted from 0) made a code that is no marker (FF 04):
// libjpeg gives empty blocks from there to that interval's end, then skips
// to the next restart marker and decodes on. Unchanged without that marker.
inline std::string jpegWithBadCodeAfterRestart(std::string bytes, int n, size_t offset) {
    for (size_t i = 2; i + 1 < bytes.size(); ++i) {
        const unsigned char a = (unsigned char)bytes[i], b = (unsigned char)bytes[i + 1];
        if (a != 0xFF || b < 0xD0 || b > 0xD7 || n-- > 0) continue;
        const size_t at = i + 2 + offset;
        if (at + 1 < bytes.size()) bytes[at] = char(0xFF), bytes[at + 1] = char(0x04);
        break;
    }
    return bytes;
}

// An encoder's picture: w x h of 1 (grey), 3 (RGB) or 4 (CMYK) components,
// with libjpeg's defaults for it.
inline void describePicture(jpeg_compress_struct& info, int w, int h, int components) {
    info.image_width = JDIMENSION(w);
    info.image_height = JDIMENSION(h);
    info.input_components = components;
    info.in_color_space = components == 1 ? JCS_GRAYSCALE : components == 3 ? JCS_RGB : JCS_CMYK;
    jpeg_set_defaults(&info);
}

// A valid arithmetic-coded JPEG of w x h and 1, 3 or 4 components at full
// resolution, every block of which holds one coefficient, the last in
// zig-zag order: each block walks all 64 positions, and the coder packs
// millions of such blocks into a few hundred bytes. Empty on failure.
inline std::string jpegOfBusyBlocks(int w, int h, int components) {
    struct failure {
        jpeg_error_mgr manager;
        std::jmp_buf jump;
    } error;
    jpeg_compress_struct info;
    info.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = [](j_common_ptr common) { std::longjmp(reinterpret_cast<failure*>(common->err)->jump, 1); };
    unsigned char* out = nullptr;
    unsigned long size = 0;
    if (setjmp(error.jump)) {
        jpeg_destroy_compress(&info);
        std::free(out);
        return {};
    }
    jpeg_create_compress(&info);
    jpeg_mem_dest(&info, &out, &size);
    describePicture(info, w, h, components);
    info.arith_code = TRUE;
    jvirt_barray_ptr arrays[4] = {};
    for (int c = 0; c < components; ++c) {
        jpeg_component_info& comp = info.comp_info[c];
        comp.h_samp_factor = comp.v_samp_factor = 1;
        comp.width_in_blocks = JDIMENSION((w + 7) / 8);
        comp.height_in_blocks = JDIMENSION((h + 7) / 8);
        arrays[c] = (*info.mem->request_virt_barray)(reinterpret_cast<j_common_ptr>(&info), JPOOL_IMAGE, TRUE,
                                                     comp.width_in_blocks, comp.height_in_blocks, 1);
    }
    (*info.mem->realize_virt_arrays)(reinterpret_cast<j_common_ptr>(&info));
    for (int c = 0; c < components; ++c)
        for (JDIMENSION y = 0; y < info.comp_info[c].height_in_blocks; ++y) {
            JBLOCKARRAY row = (*info.mem->access_virt_barray)(reinterpret_cast<j_common_ptr>(&info), arrays[c], y, 1, TRUE);
            for (JDIMENSION x = 0; x < info.comp_info[c].width_in_blocks; ++x) {
                std::memset(row[0][x], 0, sizeof(JBLOCK));
                row[0][x][63] = 1;  // the last place in zig-zag order too
            }
        }
    jpeg_write_coefficients(&info, arrays);
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::string bytes(reinterpret_cast<char*>(out), size);
    std::free(out);
    return bytes;
}
