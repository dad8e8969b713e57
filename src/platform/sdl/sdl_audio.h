// The real sound output: an SDL audio device whose callback pulls the mixed frames.
#pragma once

#include <cstdint>

#include "platform/audio.h"

namespace platform::sdl {

class SdlAudio : public AudioOutput {
public:
    ~SdlAudio() override;
    bool Open(const AudioFormat& format, AudioSource& source) override;
    void Close() override;
    bool IsOpen() const override { return device_ != 0; }

private:
    static void Pull(void* self, uint8_t* stream, int length);

    uint32_t device_ = 0;
    AudioSource* source_ = nullptr;
    int channels_ = 0;
};

}  // namespace platform::sdl
