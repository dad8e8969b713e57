// The checks every BMP decoder makes on a file's header before it allocates anything for it.
#pragma once

#include <cstddef>

namespace platform {

// True when the bytes start with a BMP header whose picture is within kMaxBitmapPixels and, for
// pixels stored uncompressed, no larger than the file holds. Headers of 12 bytes (the oldest
// format) keep 16-bit sizes, every later one 32-bit sizes, the depth and the compression.
bool BitmapHeaderAcceptable(const unsigned char* bytes, size_t size);

}  // namespace platform
