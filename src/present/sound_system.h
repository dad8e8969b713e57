// The sound system: WAV files cached by name and played on voices of their own, short sounds whole
// and long ones streamed through a two-second ring, with looping and per-name instance limits.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/audio.h"
#include "platform/file_map.h"
#include "platform/window.h"
#include "present/audio_buffer.h"
#include "present/audio_device.h"
#include "present/audio_format.h"

// One WAV file, mapped whole and used in place for as long as it is cached.
struct SoundSample {
    static constexpr size_t kNameSize = 64;

    char name[kNameSize] = {};  // the name exactly as requested; the cache key
    std::unique_ptr<platform::MappedFile> file;
    WaveFormat format;              // the "fmt " body's fields: the voices' buffer format
    const uint8_t* data = nullptr;  // the "data" body, inside the mapping
    uint32_t dataSize = 0;
    uint32_t wholeSeconds = 0;  // dataSize / avgBytesPerSec
    uint32_t wholeBytes = 0;    // wholeSeconds * avgBytesPerSec
    SoundSample* next = nullptr;
    SoundSample* prev = nullptr;
};

// One playing instance of a sample, on a buffer of two seconds of the sample's format. Voices come
// from the sound system's fixed pool and go back to it, buffer and all, when they end.
struct SoundVoice {
    SoundVoice* next = nullptr;
    SoundVoice* prev = nullptr;
    bool finished = true;  // true until playback starts, and once done or stopped
    bool looping = false;  // a caller may set it: the sound then restarts at its end
    std::unique_ptr<AudioBuffer> buffer;
    uint32_t nextSecond = 0;  // the next whole second of the sample to copy into the buffer
    SoundSample* sample = nullptr;
    bool secondHalfDue = false;  // the next refill goes into [A, 2A) rather than [0, A)
    // Streamed voices' end: the final partial second is in the buffer, and the write position
    // has been seen inside the half that holds the sound's last data.
    bool remainderWritten = false;
    bool inLastHalf = false;
};

class SoundSystem : public platform::AudioSource {
public:
    // Frees what is left without taking SoundLock or touching the output (Shutdown closes it):
    // at exit both may be gone.
    ~SoundSystem() override;

    // Opens the sound device and fills the voice pool; false when there is no device (sounds then
    // start nothing).
    bool Init(platform::WindowHandle window);
    // StopAll, then closes the device. True.
    bool Shutdown();
    // So many voices play at most; a further sound starts nothing until one ends.
    static constexpr int kVoiceCount = 128;
    // Each voice's buffer holds two seconds of 44.1 kHz 16-bit stereo without allocating; a sample
    // of a larger format grows its voice's buffer once, which then keeps the room.
    static constexpr uint32_t kVoiceBufferBytes = 2 * 44100 * 4;

    // Starts a voice of the named sample, loading it on first use; null when it cannot (also when
    // every voice of the pool is playing). Allocates nothing once the sample is cached. A null
    // path plays the sample cached under exactly "taunt.wav", if any.
    SoundVoice* Play(const char* path);
    // Play, only while fewer than maxInstances voices of that name are in the list.
    bool PlayLimited(const char* path, int maxInstances);
    // Once per main-loop pass: refills streamed voices, ends finished sounds, removes voices.
    bool Update();
    // Loads a sample into the cache without playing it; false when the file does not load, which
    // includes a name already cached (its file is held).
    bool Preload(const char* path);
    // Every voice of that name ends at the end of its current pass.
    bool StopLooping(const char* path);
    // Every voice of that name is finished; the next Update stops and removes it.
    bool Stop(const char* path);
    // Stops and deletes every voice, then unloads every sample.
    bool StopAll();

    // The output's pull, on its thread: mixes every voice in the list, holding SoundLock.
    void Render(int16_t* samples, int frames) override;

    SoundSample* sampleHead = nullptr;
    SoundSample* sampleTail = nullptr;
    SoundVoice* voiceHead = nullptr;
    SoundVoice* voiceTail = nullptr;
    std::unique_ptr<AudioDevice> directSound;
    platform::WindowHandle window = 0;

private:
    SoundSample* FindSample(const char* name) const;
    SoundSample* LoadSample(const char* path);
    void AppendSample(SoundSample* sample);
    void DestroySamples();

    SoundVoice* StartVoice(SoundSample* sample);
    bool UpdateShort(SoundVoice& voice);
    bool UpdateStreamed(SoundVoice& voice);
    bool RestartStreamed(SoundVoice& voice);
    void AppendVoice(SoundVoice* voice);
    void UnlinkVoice(SoundVoice* voice);
    // Stops a voice that is in no list and puts it back in the pool.
    void ReleaseVoice(SoundVoice* voice);
    void DestroyVoices();

    std::unique_ptr<SoundVoice[]> voicePool_;  // kVoiceCount voices once Init has run
    SoundVoice* freeVoices_ = nullptr;         // the pool's idle voices, linked through `next`
};

extern SoundSystem TheSoundSystem;
