// Writes a bitmap as a PNG file, for looking at drawn looks during review; tests only.
#pragma once

#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/assets/Bitmap.h"

namespace lookstest {

// Appends v as four bytes, highest first, the order PNG uses for its numbers: 258 becomes 0, 0, 1,
// 2.
inline void PutBigEndian(std::vector<uint8_t>& out, uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<uint8_t>(v >> s));
}

// The type must point to at least four characters; exactly four are copied, without a closing
// zero.
inline void PutChunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& data) {
    PutBigEndian(out, static_cast<uint32_t>(data.size()));
    // PNG's checksum covers type and data but not the length, so its range starts here. An index
    // is kept because the inserts may move the buffer.
    const size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    const uLong crc = crc32(0L, out.data() + start, static_cast<uInt>(out.size() - start));
    PutBigEndian(out, static_cast<uint32_t>(crc));
}

// False when the file cannot be written.
inline bool WritePng(const std::string& path, const engine::Bitmap& bmp) {
    std::vector<uint8_t> raw;
    raw.reserve(static_cast<size_t>(bmp.height) * (static_cast<size_t>(bmp.width) * 4 + 1));
    for (int y = 0; y < bmp.height; ++y) {
        // Each row opens with its filter number, 0 for unfiltered; this is the + 1 in the reserve.
        // A 3 by 2 bitmap gives 2 * (3 * 4 + 1) = 26 bytes.
        raw.push_back(0);
        for (int x = 0; x < bmp.width; ++x) {
            const uint32_t p = bmp.At(x, y);
            // Red is the lowest byte of a pixel, so rising shifts write R, G, B, A on any machine.
            raw.push_back(static_cast<uint8_t>(p));
            raw.push_back(static_cast<uint8_t>(p >> 8));
            raw.push_back(static_cast<uint8_t>(p >> 16));
            raw.push_back(static_cast<uint8_t>(p >> 24));
        }
    }
    // The worst-case size; compress2 replaces it with the real one, to which packed is then cut.
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::vector<uint8_t> packed(packedSize);
    if (compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()), 9) != Z_OK) return false;
    packed.resize(packedSize);

    std::vector<uint8_t> file = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    std::vector<uint8_t> header;
    PutBigEndian(header, static_cast<uint32_t>(bmp.width));
    PutBigEndian(header, static_cast<uint32_t>(bmp.height));
    header.insert(header.end(), {8, 6, 0, 0, 0});  // 8-bit RGBA
    PutChunk(file, "IHDR", header);
    PutChunk(file, "IDAT", packed);
    PutChunk(file, "IEND", {});
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    const bool ok = std::fwrite(file.data(), 1, file.size(), f) == file.size();
    // Closing comes first in the condition so that it also happens after a short write; buffered
    // bytes can still fail here.
    return std::fclose(f) == 0 && ok;
}

}  // namespace lookstest
