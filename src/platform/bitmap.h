// BMP files decoded into the display's 32-bit pixels. Any depth and encoding SDL's loader accepts;
// magenta in the file becomes exactly 0xFF00FF.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

struct DecodedBitmap {
    std::vector<uint32_t> pixels;  // XRGB 0x00RRGGBB, width x height, rows top to bottom
    int width = 0;
    int height = 0;
};

// Pictures larger than this many pixels are refused before anything is allocated for them.
constexpr int64_t kMaxBitmapPixels = 16 * 1024 * 1024;

// Decodes a BMP file held in memory; false (and `out` emptied) when it is not a usable BMP.
bool DecodeBitmap(const void* data, size_t size, DecodedBitmap& out);
// Reads and decodes a file by its exact path; false when it cannot be read or decoded.
bool LoadBitmapFile(const std::string& path, DecodedBitmap& out);

}  // namespace platform
