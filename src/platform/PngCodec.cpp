// A small PNG writer and reader over zlib.
#include "platform/PngCodec.h"

#include <zlib.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

namespace platform {
namespace {

// Turns bitmaps into PNG files and back, with zlib doing the compression and the checksums.
// Writing lays the rows out as one block with a filter byte before each, compresses it, and wraps
// it in length-type-data-checksum chunks behind this signature. Reading walks those chunks,
// gathers the compressed data, inflates it to the exact size the header implies, then undoes the
// row filters from top to bottom, because each row may depend on the one above. Failures come back
// as false with a reason in error.
constexpr unsigned char SIGNATURE[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
// Refuse pictures beyond this many pixels: a damaged header must not ask for gigabytes.
constexpr uint64_t MAX_PIXELS = 64ull * 1024 * 1024;

// PNG stores numbers with the high byte first, so the bytes are shifted out one by one whatever
// the machine's own order: 540 = 0x021C becomes 00 00 02 1C.
void Put32(std::vector<unsigned char>& out, uint32_t v) {
    out.push_back(static_cast<unsigned char>(v >> 24));
    out.push_back(static_cast<unsigned char>(v >> 16));
    out.push_back(static_cast<unsigned char>(v >> 8));
    out.push_back(static_cast<unsigned char>(v));
}

uint32_t Get32(const unsigned char* p) {
    return (static_cast<uint32_t>(p[0]) << 24) | (static_cast<uint32_t>(p[1]) << 16) |
           (static_cast<uint32_t>(p[2]) << 8) | p[3];
}

// Appends one chunk, 12 bytes longer than its data: length, four-letter type, data, checksum. The
// type must have at least four characters, since exactly four are copied.
void Chunk(std::vector<unsigned char>& out, const char* type, const std::vector<unsigned char>& data) {
    Put32(out, static_cast<uint32_t>(data.size()));
    // Marked after the length is written, because the checksum covers the type and the data but
    // not the length.
    const size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    const uLong crc = crc32(0L, out.data() + start, static_cast<uInt>(out.size() - start));
    Put32(out, static_cast<uint32_t>(crc));
}

// Picks whichever of left (a), above (b) and upper left (c) is nearest to a + b - c. With a=10,
// b=20, c=12 the estimate is 18, the distances are 8, 2 and 6, and b wins. Ties go to a, then b;
// another order would decode wrong pixels.
int Paeth(int a, int b, int c) {
    const int p = a + b - c;
    const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    if (pa <= pb && pa <= pc) return a;
    return pb <= pc ? b : c;
}

}  // namespace

bool WritePng(const std::string& path, const engine::Bitmap& bitmap, std::string& error) {
    if (bitmap.width <= 0 || bitmap.height <= 0) {
        error = "empty picture";
        return false;
    }
    const size_t stride = static_cast<size_t>(bitmap.width) * 4;
    std::vector<unsigned char> raw;
    // One extra byte per row for the filter: a 2x2 picture has a stride of 8 and takes (8 + 1) * 2
    // = 18 bytes.
    raw.reserve((stride + 1) * static_cast<size_t>(bitmap.height));
    for (int y = 0; y < bitmap.height; ++y) {
        raw.push_back(0);  // no filter
        const auto* row = reinterpret_cast<const unsigned char*>(&bitmap.pixels[static_cast<size_t>(y) * bitmap.width]);
        raw.insert(raw.end(), row, row + stride);
    }
    // packedSize goes in as the buffer's capacity and comes back as the bytes used, hence the
    // resize after the call.
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::vector<unsigned char> packed(packedSize);
    if (compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()), 6) != Z_OK) {
        error = "compression failed";
        return false;
    }
    packed.resize(packedSize);

    std::vector<unsigned char> file(std::begin(SIGNATURE), std::end(SIGNATURE));
    std::vector<unsigned char> header;
    Put32(header, static_cast<uint32_t>(bitmap.width));
    Put32(header, static_cast<uint32_t>(bitmap.height));
    header.insert(header.end(), {8, 6, 0, 0, 0});  // 8-bit RGBA, deflate, no filter set, no interlace
    Chunk(file, "IHDR", header);
    Chunk(file, "IDAT", packed);
    Chunk(file, "IEND", {});

    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) {
        error = "cannot write " + path;
        return false;
    }
    out.write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
    // Closed before the check, since buffered bytes may reach the disk only now and a full disk
    // would otherwise go unnoticed.
    out.close();
    if (!out) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

bool ReadPng(const std::string& path, engine::Bitmap& out, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read " + path;
        return false;
    }
    const std::vector<unsigned char> file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (file.size() < 8 || std::memcmp(file.data(), SIGNATURE, 8) != 0) {
        error = "not a PNG file";
        return false;
    }
    uint32_t width = 0, height = 0;
    int channels = 0;
    std::vector<unsigned char> packed;
    size_t pos = 8;
    bool ended = false;
    // A chunk takes at least 12 bytes even when empty. This test also keeps the subtraction in the
    // length check below from wrapping under zero.
    while (pos + 12 <= file.size() && !ended) {
        const uint32_t length = Get32(&file[pos]);
        if (length > file.size() - pos - 12) {
            error = "truncated chunk";
            return false;
        }
        const unsigned char* type = &file[pos + 4];
        const unsigned char* data = &file[pos + 8];
        const uLong crc = crc32(0L, type, static_cast<uInt>(length + 4));
        if (crc != Get32(data + length)) {
            error = "damaged chunk";
            return false;
        }
        // The length test guards the reads up to data[12]. A shorter header chunk is passed over,
        // leaving channels at 0, which is rejected after the loop.
        if (std::memcmp(type, "IHDR", 4) == 0 && length >= 13) {
            width = Get32(data);
            height = Get32(data + 4);
            const int depth = data[8], colour = data[9], interlace = data[12];
            if (depth != 8 || (colour != 6 && colour != 2) || interlace != 0) {
                error = "only 8-bit RGB or RGBA without interlacing";
                return false;
            }
            channels = colour == 6 ? 4 : 3;
        } else if (std::memcmp(type, "IDAT", 4) == 0) {
            // The compressed stream may be split over several chunks at arbitrary points, so the
            // pieces are joined before inflating.
            packed.insert(packed.end(), data, data + length);
        } else if (std::memcmp(type, "IEND", 4) == 0) {
            ended = true;
        }
        pos += 12 + length;
    }
    // Multiplied in 64 bits so that huge sides cannot wrap to a small product. It must come before
    // the buffers are sized; passing it also means both sides fit an int.
    if (width == 0 || height == 0 || channels == 0 || static_cast<uint64_t>(width) * height > MAX_PIXELS) {
        error = "bad picture header";
        return false;
    }
    const size_t stride = static_cast<size_t>(width) * channels;
    uLongf rawSize = static_cast<uLongf>((stride + 1) * height);
    std::vector<unsigned char> raw(rawSize);
    // A stream that inflates to fewer bytes than the header promises is refused too, as the loop
    // below reads every row in full.
    if (uncompress(raw.data(), &rawSize, packed.data(), static_cast<uLong>(packed.size())) != Z_OK ||
        rawSize != raw.size()) {
        error = "damaged picture data";
        return false;
    }
    // Rows are held already unfiltered. The row above the first one counts as zeros, as do the
    // bytes left of the first pixel.
    std::vector<unsigned char> prev(stride, 0), cur(stride);
    // From here on the caller's bitmap is replaced, even if a later row has a bad filter and the
    // result is false.
    out = engine::Bitmap(static_cast<int>(width), static_cast<int>(height));
    for (uint32_t y = 0; y < height; ++y) {
        const unsigned char filter = raw[y * (stride + 1)];
        const unsigned char* src = &raw[y * (stride + 1) + 1];
        for (size_t i = 0; i < stride; ++i) {
            const int a = i >= static_cast<size_t>(channels) ? cur[i - channels] : 0;
            const int b = prev[i];
            const int c = i >= static_cast<size_t>(channels) ? prev[i - channels] : 0;
            int v = src[i];
            switch (filter) {
                case 0: break;
                case 1: v += a; break;
                case 2: v += b; break;
                case 3: v += (a + b) / 2; break;
                case 4: v += Paeth(a, b, c); break;
                default: error = "bad row filter"; return false;
            }
            // Sums wrap modulo 256, as the filters require: 200 stored plus 100 on the left is
            // 300, kept as 44.
            cur[i] = static_cast<unsigned char>(v);
        }
        for (uint32_t x = 0; x < width; ++x) {
            const unsigned char* p = &cur[x * channels];
            const uint32_t alpha = channels == 4 ? p[3] : 255u;
            // Red sits in the lowest byte and alpha in the highest. RGB files get an alpha of 255,
            // fully opaque.
            out.At(static_cast<int>(x), static_cast<int>(y)) = p[0] | (p[1] << 8) | (p[2] << 16) | (alpha << 24);
        }
        prev.swap(cur);
    }
    return true;
}

}  // namespace platform
