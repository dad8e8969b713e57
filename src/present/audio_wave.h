// The walk over a RIFF WAVE file used in place: where its format and its sound data lie.
#pragma once

#include <cstddef>
#include <cstdint>

#include "present/audio_format.h"

struct WaveLayout {
    WaveFormat format;              // the fields of the "fmt " body
    const uint8_t* data = nullptr;  // the "data" body, inside the file
    uint32_t dataSize = 0;
};

// Walks the chunks of the `size` bytes at `file`: "RIFF", the RIFF size, "WAVE", then chunks of a
// 4-byte id, a 32-bit body size and the body, in order. An "fmt " chunk sets the format; a "data"
// chunk sets the data and ends the walk; other chunks are skipped by their stated size (odd sizes
// without a pad byte). True when both were found; the file is untrusted, so false, with nothing
// read outside the `size` bytes, when a chunk runs past the end of the file or of the RIFF size,
// an "fmt " body is too short for its format, the byte rate or block align is 0, or the "data"
// chunk comes first.
bool WalkWave(const uint8_t* file, size_t size, WaveLayout& layout);
