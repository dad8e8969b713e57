// The sound device: the platform's output sink, opened in the client's output format, and the mixer
// that feeds it.
#pragma once

#include "platform/audio.h"
#include "present/audio_mixer.h"

class AudioDevice {
public:
    // 44.1 kHz stereo: what every sound is converted to.
    static constexpr platform::AudioFormat kOutputFormat{44100, 2};

    // The output must be closed before the device is destroyed: at exit the backend that owns the
    // output may be gone already.
    AudioDevice() : mixer_(kOutputFormat) {}
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    // Opens the installed backend's output, which from then on pulls from `source` (on its own
    // thread on a real machine); false when there is no sound device.
    bool Open(platform::AudioSource& source);
    // Closes the output; the source is not called any more once it returns.
    void Close();

    AudioMixer& Mixer() { return mixer_; }

private:
    AudioMixer mixer_;
    platform::AudioOutput* output_ = nullptr;
};
