// Reading and checking WAVEFORMATEX fields.
#include "present/audio_format.h"

namespace {

uint16_t Read16(const uint8_t* bytes) {
    // Little-endian: the bytes 0x34, 0x12 read as 0x1234.
    return static_cast<uint16_t>(bytes[0] | (bytes[1] << 8));
}

uint32_t Read32(const uint8_t* bytes) {
    return static_cast<uint32_t>(bytes[0]) | (static_cast<uint32_t>(bytes[1]) << 8) |
           (static_cast<uint32_t>(bytes[2]) << 16) | (static_cast<uint32_t>(bytes[3]) << 24);
}

constexpr uint32_t kMinRate = 100;
constexpr uint32_t kMaxRate = 200000;

}  // namespace

// Fields are written before the length checks, so a false return can leave format partly filled.
// PCM is accepted at 16 bytes whatever its extraSize says. For other formats, size 20 with
// extraSize 2 passes and extraSize 3 fails.
bool ReadWaveFormat(const uint8_t* body, uint32_t size, WaveFormat& format) {
    if (size < kPcmFormatSize) return false;
    format.formatTag = Read16(body);
    format.channels = Read16(body + 2);
    format.samplesPerSec = Read32(body + 4);
    format.avgBytesPerSec = Read32(body + 8);
    format.blockAlign = Read16(body + 12);
    format.bitsPerSample = Read16(body + 14);
    format.extraSize = size >= kExtendedFormatSize ? Read16(body + 16) : 0;
    if (format.formatTag == kWaveFormatPcm) return true;  // PCM needs no extra data
    return size >= kExtendedFormatSize && size - kExtendedFormatSize >= format.extraSize;
}

bool IsPlayablePcm(const WaveFormat& format) {
    if (format.formatTag != kWaveFormatPcm) return false;
    if (format.bitsPerSample != 8 && format.bitsPerSample != 16) return false;
    if (format.channels != 1 && format.channels != 2) return false;
    // The rate is bounded before it is multiplied, so the product stays at most 800000 and cannot
    // overflow.
    if (format.samplesPerSec < kMinRate || format.samplesPerSec > kMaxRate) return false;
    // For example, 16-bit stereo gives 4 bytes, so 44100 Hz needs blockAlign 4 and an
    // avgBytesPerSec of 176400.
    const uint32_t frameBytes = format.channels * format.bitsPerSample / 8u;
    return format.blockAlign == frameBytes &&
           format.avgBytesPerSec == format.samplesPerSec * frameBytes;
}

uint8_t SilenceByte(const WaveFormat& format) {
    return format.bitsPerSample == 8 ? 0x80 : 0x00;
}
