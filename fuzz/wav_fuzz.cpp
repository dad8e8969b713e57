// libFuzzer harness for the WAV walk and what follows it on a sound's data: the walk over untrusted
// bytes, and, for a file it accepts in a playable format, a buffer filled from the data the way a
// voice is and mixed across its end, wrap and a jump of position.
// Seeds in fuzz/corpus/wav/ were made with sox (e.g. `sox -n -r 8000 -b 8 -c 1 m8.wav synth 0.01
// sine 440`) and by hand for the odd chunk layouts.
#include <algorithm>
#include <cstring>
#include <vector>

#include "present/audio_buffer.h"
#include "present/audio_mixer.h"
#include "present/audio_wave.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    // An exactly sized copy, as a mapped file would be: any read past it is caught.
    std::vector<uint8_t> file(bytes, bytes + size);
    WaveLayout layout;
    if (!WalkWave(file.data(), file.size(), layout)) return 0;
    // Every byte the walk points at must be inside the file.
    volatile uint32_t sum = 0;
    for (uint32_t i = 0; i < layout.dataSize; ++i) sum = sum + layout.data[i];

    // A small buffer (at most 4096 frames) keeps each run fast.
    if (!IsPlayablePcm(layout.format)) return 0;
    const uint32_t frames = std::min<uint32_t>(4096, 2 * layout.format.samplesPerSec);
    auto buffer = AudioBuffer::Create(layout.format, frames * layout.format.blockAlign);
    if (buffer == nullptr) __builtin_trap();  // a playable format always gets a buffer
    uint8_t* region = buffer->Lock(0, buffer->Size());
    std::memcpy(region, layout.data, std::min(buffer->Size(), layout.dataSize));
    buffer->Unlock();
    const bool looping = layout.dataSize % 2 == 0;
    buffer->Play(looping);
    AudioMixer mixer(platform::AudioFormat{44100, 2});
    std::vector<int16_t> out(2 * 2048);
    for (int pull = 0; pull < 3; ++pull) {
        mixer.Render(out.data(), 2048, [&](auto&& add) { add(*buffer); });
        uint32_t play = 0, write = 0;
        buffer->GetCurrentPosition(play, write);
        if (write > buffer->Size() || play >= buffer->Size()) __builtin_trap();
        buffer->SetCurrentPosition(layout.dataSize % buffer->Size());
    }
    return 0;
}
