// BMP writing for test fixtures.
#include "support/bmp_fixture.h"

#include <algorithm>
#include <stdexcept>

namespace testing_support {

namespace {

// The low byte goes first (little-endian), as BMP fields are stored.
void Put16(std::string& out, uint32_t value) {
    out.push_back(static_cast<char>(value & 0xFF));
    out.push_back(static_cast<char>((value >> 8) & 0xFF));
}

void Put32(std::string& out, uint32_t value) {
    Put16(out, value & 0xFFFF);
    Put16(out, value >> 16);
}

// One row of pixels at the given depth, padded to four bytes.
std::string EncodeRow(const BmpShape& shape, const std::vector<uint32_t>& palette, int y) {
    std::string row;
    // Pixels are stored row-major, with `width` entries per row.
    const uint32_t* pixels = shape.pixels.data() + static_cast<size_t>(y) * shape.width;
    int bits = shape.bitsPerPixel;
    // At 8 bits or fewer each pixel is its palette index, packed with the first pixel in the
    // highest bits of the byte.
    if (bits <= 8) {
        uint32_t accumulator = 0;
        int filled = 0;
        for (int x = 0; x < shape.width; ++x) {
            auto found = std::find(palette.begin(), palette.end(), pixels[x]);
            // MakeBmp builds the palette from every pixel, so the find always succeeds.
            accumulator = (accumulator << bits) | static_cast<uint32_t>(found - palette.begin());
            filled += bits;
            // The byte is full after 8 pixels at 1 bit, 2 pixels at 4 bits or 1 pixel at 8 bits.
            if (filled == 8) {
                row.push_back(static_cast<char>(accumulator));
                accumulator = 0;
                filled = 0;
            }
        }
        // A partial last byte is shifted to the left; for example, 3 pixels at 1 bit fill 3 bits,
        // which move up by 5.
        if (filled > 0) row.push_back(static_cast<char>(accumulator << (8 - filled)));
    } else {
        for (int x = 0; x < shape.width; ++x) {
            uint32_t p = pixels[x];
            uint32_t r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
            if (bits == 16) {
                // This packs RGB565 by dropping low bits; white 0xFFFFFF becomes 0xFFFF.
                Put16(row, ((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3));
            } else {
                // Pixel bytes go blue, green, red, and 32 bits add a zero fourth byte.
                row.push_back(static_cast<char>(b));
                row.push_back(static_cast<char>(g));
                row.push_back(static_cast<char>(r));
                if (bits == 32) row.push_back(0);
            }
        }
    }
    while (row.size() % 4 != 0) row.push_back(0);
    return row;
}

}  // namespace

std::string MakeBmp(const BmpShape& shape) {
    int bits = shape.bitsPerPixel;
    std::vector<uint32_t> palette;
    if (bits <= 8) {
        for (uint32_t p : shape.pixels) {
            // Each distinct colour is kept once, in the order of its first appearance.
            if (std::find(palette.begin(), palette.end(), p) == palette.end()) palette.push_back(p);
        }
        // More distinct colours than 2^bits cannot be indexed; for example, a 1-bit image allows
        // 2.
        if (palette.size() > (1u << bits)) throw std::invalid_argument("too many colours");
        // The palette is padded with zeros to the full 2^bits entries, which the header and offset
        // then count.
        palette.resize(1u << bits, 0);
    }
    std::string image;
    for (int i = 0; i < shape.height; ++i) {
        // A bottom-up file stores the last row first.
        image += EncodeRow(shape, palette, shape.topDown ? i : shape.height - 1 - i);
    }
    bool bitfields = bits == 16;
    // Each palette entry takes 4 bytes, and 16-bit images add 12 bytes of channel masks.
    uint32_t extra = static_cast<uint32_t>(palette.size() * 4) + (bitfields ? 12 : 0);
    // The pixel offset is 14 bytes of file header plus 40 of info header plus the extras; an 8-bit
    // image with 256 entries starts at 1078.
    uint32_t offset = 14 + 40 + extra;
    std::string out = "BM";
    Put32(out, offset + static_cast<uint32_t>(image.size()));
    Put32(out, 0);
    Put32(out, offset);
    Put32(out, 40);
    Put32(out, static_cast<uint32_t>(shape.width));
    // A negative height marks a top-down image.
    Put32(out, static_cast<uint32_t>(shape.topDown ? -shape.height : shape.height));
    Put16(out, 1);
    Put16(out, static_cast<uint32_t>(bits));
    Put32(out, bitfields ? 3 : 0);  // BI_BITFIELDS for 16 bits, else BI_RGB
    Put32(out, static_cast<uint32_t>(image.size()));
    // 2835 pixels per metre is about 72 dpi.
    Put32(out, 2835);
    Put32(out, 2835);
    Put32(out, static_cast<uint32_t>(bits <= 8 ? palette.size() : 0));
    Put32(out, 0);
    if (bitfields) {
        // These are the RGB565 masks that match the packing in EncodeRow.
        Put32(out, 0xF800);
        Put32(out, 0x07E0);
        Put32(out, 0x001F);
    }
    // Each colour is written as 0x00RRGGBB, little-endian, which gives the bytes blue, green, red,
    // 0.
    for (uint32_t p : palette) Put32(out, p & 0xFFFFFF);
    return out + image;
}

std::string MakeSolidBmp(int width, int height, uint32_t color) {
    BmpShape shape;
    shape.width = width;
    shape.height = height;
    // Every pixel is the same colour, and the other fields keep BmpShape's defaults.
    shape.pixels.assign(static_cast<size_t>(width) * height, color);
    return MakeBmp(shape);
}

}  // namespace testing_support
