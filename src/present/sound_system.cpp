// The sound system's operations: device start and stop, play, limits, stops, and the output's pull.
#include "present/sound_system.h"

#include <cstring>

#include "core/screens.h"

SoundSystem TheSoundSystem;

namespace {
constexpr const char* kTauntName = "taunt.wav";
}  // namespace

// Voices are freed before samples, since each voice points at its sample.
SoundSystem::~SoundSystem() {
    DestroyVoices();
    DestroySamples();
}

bool SoundSystem::Init(platform::WindowHandle owner) {
    window = owner;
    // A repeated Init while a device is open only records the window and returns true.
    if (directSound != nullptr) return true;
    // The pool is built once and outlives Shutdown. Each voice gets its buffer up front, and
    // pushing onto the head leaves the free list in reverse index order.
    if (voicePool_ == nullptr) {
        voicePool_ = std::make_unique<SoundVoice[]>(kVoiceCount);
        for (int i = 0; i < kVoiceCount; ++i) {
            voicePool_[i].buffer = AudioBuffer::Reserve(kVoiceBufferBytes);
            voicePool_[i].next = freeVoices_;
            freeVoices_ = &voicePool_[i];
        }
    }
    // The device is in place before its output starts pulling from Render.
    directSound = std::make_unique<AudioDevice>();
    if (directSound->Open(*this)) return true;
    // A failed Open drops the device, so Play and Preload then start nothing.
    directSound.reset();
    return false;
}

bool SoundSystem::Shutdown() {
    StopAll();
    if (directSound != nullptr) {
        directSound->Close();
        directSound.reset();
    }
    return true;
}

SoundVoice* SoundSystem::Play(const char* path) {
    if (directSound == nullptr) return nullptr;
    SoundSample* sample = nullptr;
    if (path == nullptr) {
        // A null path looks only in the cache; the taunt is never loaded from here.
        sample = FindSample(kTauntName);
        if (sample == nullptr) return nullptr;
    } else {
        sample = FindSample(path);
        if (sample == nullptr) sample = LoadSample(path);
        if (sample == nullptr) return nullptr;
    }
    SoundVoice* voice = StartVoice(sample);
    // Only voices that started join the list that Render mixes and that the name-matching loops
    // walk.
    if (voice != nullptr) AppendVoice(voice);
    return voice;
}

bool SoundSystem::PlayLimited(const char* path, int maxInstances) {
    if (path == nullptr) return false;
    // Counts voices whose sample name equals path exactly, including stopped ones that Update has
    // not yet removed. With maxInstances 2 and two such voices, nothing plays.
    int instances = 0;
    for (SoundVoice* voice = voiceHead; voice != nullptr; voice = voice->next) {
        if (std::strcmp(voice->sample->name, path) == 0) ++instances;
    }
    if (instances >= maxInstances) return false;
    return Play(path) != nullptr;
}

bool SoundSystem::Preload(const char* path) {
    // A null path counts as success; a missing device fails before any file is opened.
    if (path == nullptr) return true;
    if (directSound == nullptr) return false;
    return LoadSample(path) != nullptr;
}

bool SoundSystem::StopLooping(const char* path) {
    if (path == nullptr) return true;
    for (SoundVoice* voice = voiceHead; voice != nullptr; voice = voice->next) {
        if (std::strcmp(voice->sample->name, path) == 0) voice->looping = false;
    }
    return true;
}

bool SoundSystem::Stop(const char* path) {
    if (path == nullptr) return true;
    for (SoundVoice* voice = voiceHead; voice != nullptr; voice = voice->next) {
        if (std::strcmp(voice->sample->name, path) == 0) voice->finished = true;
    }
    return true;
}

bool SoundSystem::StopAll() {
    // Holding SoundLock keeps Render from mixing voices while they and their samples are freed.
    platform::SectionGuard hold(SoundLock);
    DestroyVoices();
    DestroySamples();
    return true;
}

void SoundSystem::Render(int16_t* samples, int frames) {
    // The lock keeps the voice list from changing under the mix. Each voice's buffer is handed to
    // the mixer in list order.
    platform::SectionGuard hold(SoundLock);
    directSound->Mixer().Render(samples, frames, [this](auto&& add) {
        for (SoundVoice* voice = voiceHead; voice != nullptr; voice = voice->next) {
            add(*voice->buffer);
        }
    });
}
