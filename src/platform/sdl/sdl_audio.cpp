// SDL2 audio output: the device's callback thread pulls frames from the source.
#include "platform/sdl/sdl_audio.h"

#include <SDL.h>

namespace platform::sdl {

namespace {
// Frames per callback: about 23 ms at 44.1 kHz, short enough for the streaming refills.
constexpr Uint16 kCallbackFrames = 1024;
}  // namespace

SdlAudio::~SdlAudio() {
    Close();
}

bool SdlAudio::Open(const AudioFormat& format, AudioSource& source) {
    if (device_ != 0 || format.rate <= 0 || format.channels <= 0) return false;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    SDL_AudioSpec wanted{};
    wanted.freq = format.rate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = static_cast<Uint8>(format.channels);
    wanted.samples = kCallbackFrames;
    wanted.callback = Pull;
    wanted.userdata = this;
    source_ = &source;
    channels_ = format.channels;
    // No changes allowed: SDL converts our frames to whatever the hardware takes.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
    if (device_ == 0) {
        source_ = nullptr;
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void SdlAudio::Close() {
    if (device_ == 0) return;
    SDL_CloseAudioDevice(device_);  // waits for a running callback to return
    device_ = 0;
    source_ = nullptr;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudio::Pull(void* self, uint8_t* stream, int length) {
    SdlAudio& audio = *static_cast<SdlAudio*>(self);
    const int frames = length / (2 * audio.channels_);
    audio.source_->Render(reinterpret_cast<int16_t*>(stream), frames);
}

}  // namespace platform::sdl
