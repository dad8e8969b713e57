// BMP decoding through GDI: files load with LoadImageA as DIB sections, pictures in memory are
// drawn into a 32-bit DIB section; either way GDI converts every depth and encoding it knows.
#include <cstring>
#include <fstream>
#include <iterator>

#include "platform/bitmap.h"
#include "platform/bitmap_header.h"
#include "platform/win32/win32_api.h"

namespace platform {

namespace {

// Keeps the low 24 colour bits and clears the top byte, so every pixel either decoder returns has
// it zero.
constexpr uint32_t kColourMask = 0x00FFFFFFu;

// BMP fields are little-endian: bytes 01 02 03 04 read as 0x04030201.
uint32_t ReadUint32(const unsigned char* bytes) {
    return static_cast<uint32_t>(bytes[0]) | (static_cast<uint32_t>(bytes[1]) << 8) |
           (static_cast<uint32_t>(bytes[2]) << 16) | (static_cast<uint32_t>(bytes[3]) << 24);
}

// What GDI reads beyond the common checks must lie inside the file too: the header, the colour
// masks and the colour table before the pixels, and compressed pixels by their stated size.
bool FitsForGdi(const unsigned char* bytes, size_t size) {
    if (!BitmapHeaderAcceptable(bytes, size)) return false;
    const uint64_t headerSize = ReadUint32(bytes + 14);
    const uint64_t dataOffset = ReadUint32(bytes + 10);
    // A 12-byte header is the old core form, whose size fields are 16 bits wide and whose colour
    // table entries take 3 bytes, not 4.
    const bool core = headerSize == 12;
    if (!core && (headerSize < 40 || size < 54)) return false;
    const uint32_t bits = core ? bytes[24] | (bytes[25] << 8) : bytes[28] | (bytes[29] << 8);
    const uint32_t compression = core ? 0 : ReadUint32(bytes + 30);
    const uint64_t imageSize = core ? 0 : ReadUint32(bytes + 34);
    uint64_t colours = core ? 0 : ReadUint32(bytes + 46);
    // A count of zero means the full palette for the depth: 8 bits gives 256 entries, 4 bits 16;
    // deeper pictures keep no table.
    if (colours == 0 && bits <= 8) colours = uint64_t{1} << bits;
    if (colours > 256 && bits <= 8) return false;
    constexpr uint32_t kRle8 = 1, kRle4 = 2, kBitfields = 3;
    // A plain 40-byte header with BI_BITFIELDS is followed by three 4-byte colour masks before any
    // colour table.
    const uint64_t masks = (!core && headerSize == 40 && compression == kBitfields) ? 12 : 0;
    // Example: an 8-bit picture with a 40-byte header and 256 colours ends its table at 14 + 40 +
    // 0 + 256 * 4 = 1078 bytes.
    const uint64_t tableEnd = 14 + headerSize + masks + colours * (core ? 3 : 4);
    if (tableEnd > size || dataOffset < 14 + headerSize || dataOffset >= size) return false;
    if (compression == kRle8 || compression == kRle4) {
        // Compressed pixels are bounded only by their stated size, so that size must be given and
        // must end inside the file.
        return imageSize > 0 && dataOffset + imageSize <= size;
    }
    // Any compression other than none, RLE or bitfields is refused.
    return compression == 0 || compression == kBitfields;
}

// The description of a 32-bit top-down picture of the given size.
BITMAPINFO TopDown32(int width, int height) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width;
    // A negative height makes the first row the top one, so the pixels come out in reading order.
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    return info;
}

// A memory device context, deleted with the scope.
struct MemoryContext {
    HDC dc = CreateCompatibleDC(nullptr);
    ~MemoryContext() {
        if (dc != nullptr) DeleteDC(dc);
    }
};

struct BitmapHandle {
    HBITMAP bitmap;
    ~BitmapHandle() {
        if (bitmap != nullptr) DeleteObject(bitmap);
    }
};

// Core fields are 16 bits and sign-extended through int16_t; the others are read as 32 bits.
int32_t SignedAt(const unsigned char* bytes, int offset, bool core) {
    if (core) return static_cast<int16_t>(bytes[offset] | (bytes[offset + 1] << 8));
    return static_cast<int32_t>(ReadUint32(bytes + offset));
}

bool ReadFile(const std::string& path, std::vector<unsigned char>& contents) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return false;
    // An empty file still returns true with empty contents; the header checks that follow decide.
    contents.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    return true;
}

}  // namespace

bool DecodeBitmap(const void* data, size_t size, DecodedBitmap& out) {
    // The output is reset first, so every failing return leaves an empty picture.
    out = DecodedBitmap{};
    const auto* bytes = static_cast<const unsigned char*>(data);
    if (data == nullptr || size > INT32_MAX || !FitsForGdi(bytes, size)) return false;
    const bool core = ReadUint32(bytes + 14) == 12;
    const int width = core ? (bytes[18] | (bytes[19] << 8)) : SignedAt(bytes, 18, false);
    // Only the height's size is kept: the target is always top-down, and the source header still
    // tells GDI which way its own rows run.
    int32_t height = core ? (bytes[20] | (bytes[21] << 8)) : SignedAt(bytes, 22, false);
    if (height < 0) height = -height;
    MemoryContext context;
    BITMAPINFO target = TopDown32(width, height);
    void* pixels = nullptr;
    BitmapHandle section{
        CreateDIBSection(context.dc, &target, DIB_RGB_COLORS, &pixels, nullptr, 0)};
    if (context.dc == nullptr || section.bitmap == nullptr || pixels == nullptr) return false;
    // Drawing to the context lands in the section's pixels only while the section is selected into
    // it.
    HGDIOBJ previous = SelectObject(context.dc, section.bitmap);
    // The info header and colour table follow the 14-byte file header, so those bytes serve as the
    // BITMAPINFO GDI reads.
    const auto* source = reinterpret_cast<const BITMAPINFO*>(bytes + 14);
    // GDI converts the source's depth and compression into the 32-bit section and returns how many
    // lines it drew.
    int lines = SetDIBitsToDevice(context.dc, 0, 0, static_cast<DWORD>(width),
                                  static_cast<DWORD>(height), 0, 0, 0, static_cast<UINT>(height),
                                  bytes + ReadUint32(bytes + 10), source, DIB_RGB_COLORS);
    // Finishes pending GDI drawing before the pixels are read directly.
    GdiFlush();
    // Deselecting the section lets it be deleted when the scope ends.
    SelectObject(context.dc, previous);
    if (lines <= 0) return false;
    out.pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
    const auto* drawn = static_cast<const uint32_t*>(pixels);
    // Rows are packed here: 32-bit rows need no padding, so the stride is the width.
    for (size_t i = 0; i < out.pixels.size(); ++i) out.pixels[i] = drawn[i] & kColourMask;
    out.width = width;
    out.height = height;
    return true;
}

bool LoadBitmapFile(const std::string& path, DecodedBitmap& out) {
    out = DecodedBitmap{};
    // The header is checked before the system allocates anything for the picture.
    std::vector<unsigned char> contents;
    // The file is read once for the header check, and LoadImageA then opens it again by path.
    if (!ReadFile(path, contents) || contents.size() > INT32_MAX ||
        !FitsForGdi(contents.data(), contents.size())) {
        return false;
    }
    BitmapHandle loaded{static_cast<HBITMAP>(LoadImageA(nullptr, path.c_str(), IMAGE_BITMAP, 0, 0,
                                                        LR_LOADFROMFILE | LR_CREATEDIBSECTION))};
    DIBSECTION section{};
    if (loaded.bitmap == nullptr ||
        GetObjectA(loaded.bitmap, sizeof section, &section) != sizeof section) {
        return false;
    }
    const int width = section.dsBm.bmWidth;
    const int height = section.dsBm.bmHeight;
    // The product is taken in 64 bits, so 65536 x 65536 does not overflow before it is compared.
    if (width <= 0 || height <= 0 || int64_t{width} * height > kMaxBitmapPixels) return false;
    MemoryContext context;
    BITMAPINFO target = TopDown32(width, height);
    std::vector<uint32_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height));
    // GetDIBits copies the loaded section into the top-down 32-bit layout of target; fewer lines
    // than the height count as failure.
    if (context.dc == nullptr || GetDIBits(context.dc, loaded.bitmap, 0, static_cast<UINT>(height),
                                           pixels.data(), &target, DIB_RGB_COLORS) != height) {
        return false;
    }
    for (uint32_t& pixel : pixels) pixel &= kColourMask;
    out.pixels = std::move(pixels);
    out.width = width;
    out.height = height;
    return true;
}

}  // namespace platform
