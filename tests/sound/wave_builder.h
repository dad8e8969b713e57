// WAV files built in memory for the sound tests: any PCM format, any chunk layout, broken variants,
// and sample data whose every value says which frame it is.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace sound_testing {

struct PcmShape {
    uint16_t channels = 1;
    uint16_t bits = 16;
    uint32_t rate = 44100;
    uint32_t BlockAlign() const { return channels * bits / 8u; }
    uint32_t ByteRate() const { return rate * BlockAlign(); }
};

std::string Le16(uint16_t value);
std::string Le32(uint32_t value);
// A chunk: id, the stated body size (the body's own size unless given), the body.
std::string Chunk(const std::string& id, const std::string& body);
std::string Chunk(const std::string& id, uint32_t statedSize, const std::string& body);
// A "fmt " body of the 16 PCM-layout fields.
std::string FormatBody(uint16_t tag, uint16_t channels, uint32_t rate, uint32_t byteRate,
                       uint16_t blockAlign, uint16_t bits);
std::string FormatBody(const PcmShape& shape);
// "RIFF", a RIFF size (the true one unless given), "WAVE", the chunks.
std::string Riff(const std::string& chunks);
std::string Riff(uint32_t statedSize, const std::string& chunks);
// A well-formed PCM file: "fmt " then "data".
std::string Wave(const PcmShape& shape, const std::string& data);

// The value of frame i in counting data: 1 to 30000, never 0, so that silence stands apart.
int16_t CountingValue(uint32_t frame);
// Mono 16-bit data of `frames` frames holding CountingValue(i) at frame i.
std::string CountingData(uint32_t frames);
// A sine of `frequency` Hz and peak `amplitude` (of 32767) for `seconds`, in `shape`'s format;
// both channels alike.
std::string ToneData(const PcmShape& shape, double frequency, double seconds, double amplitude);

// One channel of interleaved samples.
std::vector<int16_t> Channel(const std::vector<int16_t>& interleaved, int channels, int channel);

}  // namespace sound_testing
