// A JPEG file's bytes with count bytes of comment after its first marker:
// what the file's bytes are worth grows, what it decodes to does not.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string>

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
