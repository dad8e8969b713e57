// A small PNG writer for looking at frames: 8-bit RGB, stored (uncompressed) deflate blocks.
#pragma once

#include <cstdint>
#include <string>

namespace platform {

// Writes width x height XRGB pixels (pitch in pixels) as a PNG file; false when it cannot.
bool WritePng(const std::string& path, const uint32_t* pixels, int width, int height, int pitch);

}  // namespace platform
