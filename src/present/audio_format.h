// The sample formats the sound code deals in: a WAV file's "fmt " body and the formats the mixer
// plays.
#pragma once

#include <cstdint>

constexpr uint16_t kWaveFormatPcm = 1;
// The shortest "fmt " body: the PCM fields without the extra-size field.
constexpr uint32_t kPcmFormatSize = 16;
// The shortest body of any other format: the PCM fields and the extra-size field.
constexpr uint32_t kExtendedFormatSize = 18;

// The fields of a WAVEFORMATEX, as read from a little-endian "fmt " body.
struct WaveFormat {
    uint16_t formatTag = 0;
    uint16_t channels = 0;
    uint32_t samplesPerSec = 0;
    uint32_t avgBytesPerSec = 0;
    uint16_t blockAlign = 0;
    uint16_t bitsPerSample = 0;
    uint16_t extraSize = 0;  // bytes of format-specific data after the fields; 0 when absent
};

// Reads a "fmt " body of `size` bytes. False when the body is too short for the format it
// declares: under 16 bytes, or, for a format other than PCM, under 18 bytes or shorter than its
// stated extra data.
bool ReadWaveFormat(const uint8_t* body, uint32_t size, WaveFormat& format);

// True when the mixer plays the format: PCM, 8 or 16 bits, one or two channels, 100 to 200000
// frames per second, and the block align and byte rate that follow from those.
bool IsPlayablePcm(const WaveFormat& format);

// The byte that fills silence in a playable format: 0x80 for 8-bit (unsigned) samples, else 0.
uint8_t SilenceByte(const WaveFormat& format);
