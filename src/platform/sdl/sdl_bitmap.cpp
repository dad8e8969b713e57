// BMP decoding through SDL's loader, converted to XRGB8888.
#include <SDL.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>

#include "platform/bitmap.h"
#include "platform/bitmap_header.h"

namespace platform {

namespace {

// Frees a surface when its owning pointer goes out of scope, so every early return below releases
// what SDL allocated.
struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

}  // namespace

// The output is reset first, so any failure leaves it empty. The size is capped at INT32_MAX
// because SDL_RWFromConstMem takes an int length, and the header is checked before SDL parses
// anything.
bool DecodeBitmap(const void* data, size_t size, DecodedBitmap& out) {
    out = DecodedBitmap{};
    const auto* bytes = static_cast<const unsigned char*>(data);
    if (data == nullptr || size > INT32_MAX || !BitmapHeaderAcceptable(bytes, size)) return false;
    SDL_RWops* stream = SDL_RWFromConstMem(data, static_cast<int>(size));
    if (stream == nullptr) return false;
    // The 1 makes SDL close the stream whether or not loading succeeds, so the stream is never
    // closed here.
    SurfacePtr loaded(SDL_LoadBMP_RW(stream, 1));
    if (loaded == nullptr) return false;
    // Whatever the file's bit depth or palette, the result is 32 bits per pixel, which the row
    // copy below relies on.
    SurfacePtr converted(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGB888, 0));
    if (converted == nullptr) return false;
    if (SDL_LockSurface(converted.get()) != 0) return false;
    int width = converted->w;
    int height = converted->h;
    out.pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
    const auto* row = static_cast<const unsigned char*>(converted->pixels);
    // Rows are stepped by the surface's pitch, which can exceed width times 4, while the output is
    // packed at exactly width pixels per row.
    for (int y = 0; y < height; ++y, row += converted->pitch) {
        // Only the colour bits: what SDL leaves in the unused byte is not part of the picture.
        const auto* source = reinterpret_cast<const uint32_t*>(row);
        uint32_t* target = out.pixels.data() + static_cast<size_t>(y) * width;
        for (int x = 0; x < width; ++x) target[x] = source[x] & 0x00FFFFFFu;
    }
    SDL_UnlockSurface(converted.get());
    // The size is set only after the copy, so an early return leaves width and height at zero.
    out.width = width;
    out.height = height;
    return true;
}

// Reads the whole file as binary; a file that cannot be opened returns false with the output
// reset.
bool LoadBitmapFile(const std::string& path, DecodedBitmap& out) {
    out = DecodedBitmap{};
    std::ifstream file(path, std::ios::binary);
    if (!file) return false;
    std::vector<char> contents((std::istreambuf_iterator<char>(file)),
                               std::istreambuf_iterator<char>());
    return DecodeBitmap(contents.data(), contents.size(), out);
}

}  // namespace platform
