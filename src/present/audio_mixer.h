// The software mixer: sums the playing buffers into the output's 16-bit frames, with clipping.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/audio.h"
#include "present/audio_buffer.h"

class AudioMixer {
public:
    // `output` has one or two channels.
    explicit AudioMixer(const platform::AudioFormat& output);

    const platform::AudioFormat& Output() const { return output_; }

    // Fills `frames` output frames with the sum of the buffers that `forEachBuffer(add)` passes to
    // `add(AudioBuffer&)`, clipped to 16 bits. Runs on the output's thread; allocates nothing.
    template <class ForEachBuffer>
    void Render(int16_t* samples, int frames, ForEachBuffer&& forEachBuffer) {
        while (frames > 0) {
            const int chunk = std::min(frames, kChunkFrames);
            std::fill_n(mix_.begin(), chunk * output_.channels, 0);
            forEachBuffer(
                [&](AudioBuffer& buffer) { buffer.MixInto(mix_.data(), chunk, output_); });
            Clip(samples, chunk * output_.channels);
            samples += chunk * output_.channels;
            frames -= chunk;
        }
    }

private:
    static constexpr int kChunkFrames = 1024;

    void Clip(int16_t* samples, int count) const;

    platform::AudioFormat output_;
    std::vector<int32_t> mix_;  // kChunkFrames frames
};
