// File encoders of the generator: BMP (24-bit or 8-bit paletted), RIFF WAVE PCM, and PNG for the
// contact sheet.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "picture.h"

namespace assetgen {

using Bytes = std::vector<uint8_t>;

enum class BmpDepth { True24, Paletted8 };

// A bottom-up Windows bitmap with a BITMAPINFOHEADER. Paletted8 needs a picture of at most 256
// colours; the palette holds them in ascending order, so the bytes depend only on the picture.
Bytes EncodeBmp(const Picture& picture, BmpDepth depth);

// Sound as floating-point samples in [-1, 1], channels interleaved.
struct Wave {
    int rate = 22050;
    int channels = 1;
    std::vector<float> samples;

    size_t Frames() const { return samples.size() / size_t(channels); }
};

// A RIFF WAVE file with a 16-byte PCM "fmt " chunk and one "data" chunk; bits is 8 (unsigned) or
// 16 (signed). Samples are clamped to [-1, 1] and rounded.
Bytes EncodeWav(const Wave& wave, int bits);

// A PNG of 8-bit RGB with stored (uncompressed) deflate blocks: simple, exact, readable anywhere.
Bytes EncodePng(const Picture& picture);

}  // namespace assetgen
