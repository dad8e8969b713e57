// The BMP header checks the decoders share.
#include "platform/bitmap_header.h"

#include <cstdint>

#include "platform/bitmap.h"

namespace platform {

namespace {

int32_t ReadInt32(const unsigned char* bytes) {
    // The four bytes are read little-endian and assembled unsigned before the cast, so 0xFFFFFFFF
    // comes out as -1.
    return static_cast<int32_t>(
        static_cast<uint32_t>(bytes[0]) | (static_cast<uint32_t>(bytes[1]) << 8) |
        (static_cast<uint32_t>(bytes[2]) << 16) | (static_cast<uint32_t>(bytes[3]) << 24));
}

}  // namespace

bool BitmapHeaderAcceptable(const unsigned char* bytes, size_t size) {
    // 26 bytes cover the 14-byte file header plus the oldest 12-byte info header up to its bit
    // depth at offset 24.
    if (bytes == nullptr || size < 26 || bytes[0] != 'B' || bytes[1] != 'M') return false;
    // The pixel offset is taken as unsigned, so one with its top bit set counts as huge rather
    // than negative.
    int64_t dataOffset = static_cast<uint32_t>(ReadInt32(bytes + 10));
    int64_t headerSize = ReadInt32(bytes + 14);
    int64_t width = 0;
    int64_t height = 0;
    int64_t bits = 0;
    int64_t compression = 0;
    // Width, height and depth are 16-bit fields at 18, 20 and 24. This header has no compression
    // field, so compression stays 0 (RGB).
    if (headerSize == 12) {
        width = bytes[18] | (bytes[19] << 8);
        height = bytes[20] | (bytes[21] << 8);
        bits = bytes[24] | (bytes[25] << 8);
    } else {
        // Later headers reach the compression field at offsets 30 to 33.
        if (size < 34) return false;
        width = ReadInt32(bytes + 18);
        height = ReadInt32(bytes + 22);
        bits = bytes[28] | (bytes[29] << 8);
        compression = ReadInt32(bytes + 30);
    }
    // A negative height stores rows top-down. Only its magnitude matters, and it fits in 64 bits
    // even for INT32_MIN.
    if (height < 0) height = -height;
    if (width <= 0 || height <= 0 || width * height > kMaxBitmapPixels) return false;
    constexpr int64_t kRgb = 0, kBitfields = 3;
    if (compression == kRgb || compression == kBitfields) {
        // Rows are padded to 4 bytes: width 3 at 24 bits gives (72 + 31) / 32 × 4 = 12. A
        // compressed size cannot be known from the header, so it is not checked.
        int64_t stride = (width * bits + 31) / 32 * 4;
        if (dataOffset + stride * height > static_cast<int64_t>(size)) return false;
    }
    return true;
}

}  // namespace platform
