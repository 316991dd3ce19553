// A JPEG file's bytes changed as a hostile file would change them, for the
// image tests and the media benchmark.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string>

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
