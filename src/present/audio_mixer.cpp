// The mixer's sum buffer and its clipping to 16-bit samples.
#include "present/audio_mixer.h"

AudioMixer::AudioMixer(const platform::AudioFormat& output)
    : output_(output), mix_(static_cast<size_t>(kChunkFrames * output.channels), 0) {}

void AudioMixer::Clip(int16_t* samples, int count) const {
    for (int i = 0; i < count; ++i) {
        samples[i] = static_cast<int16_t>(std::clamp(mix_[i], -32768, 32767));
    }
}
