// BMP decoding through SDL's loader, converted to XRGB8888.
#include <SDL.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>

#include "platform/bitmap.h"

namespace platform {

namespace {

struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

int32_t ReadInt32(const unsigned char* bytes) {
    return static_cast<int32_t>(
        static_cast<uint32_t>(bytes[0]) | (static_cast<uint32_t>(bytes[1]) << 8) |
        (static_cast<uint32_t>(bytes[2]) << 16) | (static_cast<uint32_t>(bytes[3]) << 24));
}

// The size the header claims, checked before SDL allocates a surface for it. Headers of 12 bytes
// (the oldest format) keep 16-bit sizes, every later one 32-bit sizes.
bool SizeAcceptable(const unsigned char* bytes, size_t size) {
    if (size < 26 || bytes[0] != 'B' || bytes[1] != 'M') return false;
    int64_t headerSize = ReadInt32(bytes + 14);
    int64_t width = 0;
    int64_t height = 0;
    if (headerSize == 12) {
        width = bytes[18] | (bytes[19] << 8);
        height = bytes[20] | (bytes[21] << 8);
    } else {
        width = ReadInt32(bytes + 18);
        height = ReadInt32(bytes + 22);
    }
    if (height < 0) height = -height;
    return width > 0 && height > 0 && width * height <= kMaxBitmapPixels;
}

}  // namespace

bool DecodeBitmap(const void* data, size_t size, DecodedBitmap& out) {
    out = DecodedBitmap{};
    const auto* bytes = static_cast<const unsigned char*>(data);
    if (data == nullptr || size > INT32_MAX || !SizeAcceptable(bytes, size)) return false;
    SDL_RWops* stream = SDL_RWFromConstMem(data, static_cast<int>(size));
    if (stream == nullptr) return false;
    SurfacePtr loaded(SDL_LoadBMP_RW(stream, 1));
    if (loaded == nullptr) return false;
    SurfacePtr converted(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGB888, 0));
    if (converted == nullptr) return false;
    if (SDL_LockSurface(converted.get()) != 0) return false;
    int width = converted->w;
    int height = converted->h;
    out.pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
    const auto* row = static_cast<const unsigned char*>(converted->pixels);
    for (int y = 0; y < height; ++y, row += converted->pitch) {
        // Only the colour bits: what SDL leaves in the unused byte is not part of the picture.
        const auto* source = reinterpret_cast<const uint32_t*>(row);
        uint32_t* target = out.pixels.data() + static_cast<size_t>(y) * width;
        for (int x = 0; x < width; ++x) target[x] = source[x] & 0x00FFFFFFu;
    }
    SDL_UnlockSurface(converted.get());
    out.width = width;
    out.height = height;
    return true;
}

bool LoadBitmapFile(const std::string& path, DecodedBitmap& out) {
    out = DecodedBitmap{};
    std::ifstream file(path, std::ios::binary);
    if (!file) return false;
    std::vector<char> contents((std::istreambuf_iterator<char>(file)),
                               std::istreambuf_iterator<char>());
    return DecodeBitmap(contents.data(), contents.size(), out);
}

}  // namespace platform
