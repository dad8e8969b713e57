// The sample cache: files mapped whole and exclusively, walked as WAV, kept in load order.
#include <cstring>

#include "platform/paths.h"
#include "present/audio_wave.h"
#include "present/sound_system.h"

SoundSample* SoundSystem::FindSample(const char* name) const {
    for (SoundSample* sample = sampleHead; sample != nullptr; sample = sample->next) {
        if (std::strcmp(sample->name, name) == 0) return sample;
    }
    return nullptr;
}

SoundSample* SoundSystem::LoadSample(const char* path) {
    // The cache key holds 63 characters; a longer name could never be found again, so it does not
    // load (its file would stay held, and every later play of it would fail anyway).
    const size_t length = std::strlen(path);
    if (length >= SoundSample::kNameSize) return nullptr;
    auto sample = std::make_unique<SoundSample>();
    std::memcpy(sample->name, path, length + 1);
    sample->file = platform::MappedFile::Open(platform::ResolvePath(path));
    if (sample->file == nullptr) return nullptr;
    WaveLayout layout;
    if (!WalkWave(sample->file->Data(), sample->file->Size(), layout)) return nullptr;
    sample->format = layout.format;
    sample->data = layout.data;
    sample->dataSize = layout.dataSize;
    sample->wholeSeconds = layout.dataSize / layout.format.avgBytesPerSec;
    sample->wholeBytes = sample->wholeSeconds * layout.format.avgBytesPerSec;
    SoundSample* loaded = sample.release();
    AppendSample(loaded);
    return loaded;
}

void SoundSystem::AppendSample(SoundSample* sample) {
    sample->prev = sampleTail;
    sample->next = nullptr;
    if (sampleTail != nullptr) {
        sampleTail->next = sample;
    } else {
        sampleHead = sample;
    }
    sampleTail = sample;
}

void SoundSystem::DestroySamples() {
    while (sampleTail != nullptr) {
        std::unique_ptr<SoundSample> sample(sampleTail);  // unmaps and closes the file
        sampleTail = sample->prev;
    }
    sampleHead = nullptr;
}
