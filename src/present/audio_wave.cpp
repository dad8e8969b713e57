// The RIFF WAVE chunk walk, bounded by the RIFF size and the file's end.
#include "present/audio_wave.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr size_t kHeaderSize = 12;  // "RIFF", RIFF size, "WAVE"
constexpr size_t kChunkHeaderSize = 8;

uint32_t Read32(const uint8_t* bytes) {
    return static_cast<uint32_t>(bytes[0]) | (static_cast<uint32_t>(bytes[1]) << 8) |
           (static_cast<uint32_t>(bytes[2]) << 16) | (static_cast<uint32_t>(bytes[3]) << 24);
}

bool IsId(const uint8_t* bytes, const char* id) {
    return std::memcmp(bytes, id, 4) == 0;
}

}  // namespace

bool WalkWave(const uint8_t* file, size_t size, WaveLayout& layout) {
    layout = WaveLayout{};
    if (size < kHeaderSize || !IsId(file, "RIFF") || !IsId(file + 8, "WAVE")) return false;
    // The chunks must lie within the RIFF size (which counts from byte 8) and within the file.
    const uint64_t riffEnd = uint64_t{8} + Read32(file + 4);
    const size_t end = static_cast<size_t>(std::min<uint64_t>(riffEnd, size));
    bool haveFormat = false;
    size_t at = kHeaderSize;
    for (;;) {
        if (at > end || end - at < kChunkHeaderSize) return false;  // no "data" chunk within
        const uint8_t* id = file + at;
        const uint32_t bodySize = Read32(file + at + 4);
        at += kChunkHeaderSize;
        if (bodySize > end - at) return false;
        const uint8_t* body = file + at;
        if (IsId(id, "fmt ")) {
            if (!ReadWaveFormat(body, bodySize, layout.format)) return false;
            haveFormat = true;
        } else if (IsId(id, "data")) {
            if (!haveFormat) return false;
            layout.data = body;
            layout.dataSize = bodySize;
            break;
        }
        at += bodySize;
    }
    // The sound system divides by both.
    return layout.format.avgBytesPerSec != 0 && layout.format.blockAlign != 0;
}
