// Building WAV bytes for the sound tests.
#include "wave_builder.h"

#include <cmath>

namespace sound_testing {

std::string Le16(uint16_t value) {
    // The low byte goes first (little-endian).
    return std::string{static_cast<char>(value & 0xFF), static_cast<char>(value >> 8)};
}

std::string Le32(uint32_t value) {
    return Le16(value & 0xFFFF) + Le16(value >> 16);
}

std::string Chunk(const std::string& id, const std::string& body) {
    // The stated size is the body's true size.
    return Chunk(id, static_cast<uint32_t>(body.size()), body);
}

// The stated size is written as given, so a test can build a chunk whose header disagrees with its
// body.
std::string Chunk(const std::string& id, uint32_t statedSize, const std::string& body) {
    return id + Le32(statedSize) + body;
}

std::string FormatBody(uint16_t tag, uint16_t channels, uint32_t rate, uint32_t byteRate,
                       uint16_t blockAlign, uint16_t bits) {
    // The 16 bytes are written in the PCM fmt field order: tag, channels, rate, byte rate, block
    // align, bits.
    return Le16(tag) + Le16(channels) + Le32(rate) + Le32(byteRate) + Le16(blockAlign) + Le16(bits);
}

std::string FormatBody(const PcmShape& shape) {
    // Tag 1 is PCM. Stereo 16-bit at 44100 Hz gives a block align of 4 and a byte rate of 176400.
    return FormatBody(1, shape.channels, shape.rate, shape.ByteRate(),
                      static_cast<uint16_t>(shape.BlockAlign()), shape.bits);
}

std::string Riff(const std::string& chunks) {
    // The RIFF size counts the 4 bytes of "WAVE" plus all the chunks.
    return Riff(static_cast<uint32_t>(chunks.size() + 4), chunks);
}

std::string Riff(uint32_t statedSize, const std::string& chunks) {
    return "RIFF" + Le32(statedSize) + "WAVE" + chunks;
}

std::string Wave(const PcmShape& shape, const std::string& data) {
    return Riff(Chunk("fmt ", FormatBody(shape)) + Chunk("data", data));
}

int16_t CountingValue(uint32_t frame) {
    // Values wrap from 30000 back to 1: frame 29999 is 30000 and frame 30000 is 1.
    return static_cast<int16_t>(frame % 30000 + 1);
}

std::string CountingData(uint32_t frames) {
    std::string data;
    data.reserve(frames * 2u);
    for (uint32_t i = 0; i < frames; ++i) data += Le16(static_cast<uint16_t>(CountingValue(i)));
    return data;
}

std::string ToneData(const PcmShape& shape, double frequency, double seconds, double amplitude) {
    const uint32_t frames = static_cast<uint32_t>(std::lround(seconds * shape.rate));
    std::string data;
    data.reserve(frames * shape.BlockAlign());
    for (uint32_t i = 0; i < frames; ++i) {
        // Every channel of a frame gets the same value.
        const double value = amplitude * std::sin(2.0 * M_PI * frequency * i / shape.rate);
        for (int channel = 0; channel < shape.channels; ++channel) {
            if (shape.bits == 8) {
                // 8-bit PCM is unsigned and centred on 128, and dividing by 256 scales the 16-bit
                // range down; for example, 16000 becomes lround(62.5) = 63, stored as 191.
                data += static_cast<char>(static_cast<uint8_t>(std::lround(value / 256.0) + 128));
            } else {
                // The value goes through int16_t, so that a negative value keeps its
                // two's-complement bits in the unsigned field.
                data += Le16(static_cast<uint16_t>(static_cast<int16_t>(std::lround(value))));
            }
        }
    }
    return data;
}

std::vector<int16_t> Channel(const std::vector<int16_t>& interleaved, int channels, int channel) {
    std::vector<int16_t> samples;
    samples.reserve(interleaved.size() / channels);
    // Starting at the channel's offset and stepping by the channel count takes that channel's
    // sample from each frame.
    for (size_t i = channel; i < interleaved.size(); i += channels)
        samples.push_back(interleaved[i]);
    return samples;
}

}  // namespace sound_testing
