// Voices: starting one from the pool on its two-second buffer, the short and streamed updates with
// their refill, remainder and end rules, looping restarts, and the voice list under SoundLock.
#include <algorithm>
#include <cstring>

#include "core/screens.h"
#include "present/sound_system.h"

namespace {

// Sounds of two whole seconds or more stream through the buffer one second at a time.
bool IsStreamed(const SoundSample& sample) {
    return sample.wholeSeconds >= 2;
}

// Writes `bytes` bytes of `source` at the start of the buffer's half at `offset`. The rest of the
// half becomes silence: the sound's end must not be followed by what the half held before.
void WriteHalf(AudioBuffer& buffer, uint32_t offset, const uint8_t* source, uint32_t bytes) {
    const uint32_t half = buffer.Size() / 2;
    uint8_t* region = buffer.Lock(offset, half);
    std::memcpy(region, source, bytes);
    std::memset(region + bytes, SilenceByte(buffer.Format()), half - bytes);
    buffer.Unlock();
}

// Copies the sample's first two seconds (or all of it, when shorter) to the start of the buffer.
void WriteStart(AudioBuffer& buffer, const SoundSample& sample) {
    uint8_t* region = buffer.Lock(0, buffer.Size());
    const uint32_t bytes = std::min(buffer.Size(), sample.dataSize);
    std::memcpy(region, sample.data, bytes);
    std::memset(region + bytes, SilenceByte(buffer.Format()), buffer.Size() - bytes);
    buffer.Unlock();
}

}  // namespace

SoundVoice* SoundSystem::StartVoice(SoundSample* sample) {
    const uint64_t bytes = uint64_t{2} * sample->format.avgBytesPerSec;
    if (bytes > UINT32_MAX || freeVoices_ == nullptr) return nullptr;
    SoundVoice* voice = freeVoices_;
    if (!voice->buffer->Reset(sample->format, static_cast<uint32_t>(bytes))) return nullptr;
    freeVoices_ = voice->next;
    voice->next = voice->prev = nullptr;
    voice->sample = sample;
    WriteStart(*voice->buffer, *sample);
    voice->nextSecond = std::min(sample->wholeSeconds, 2u);
    voice->secondHalfDue = false;
    voice->remainderWritten = false;
    voice->inLastHalf = false;
    voice->looping = false;
    voice->buffer->SetCurrentPosition(0);
    voice->buffer->Play(IsStreamed(*sample));
    voice->finished = false;
    return voice;
}

bool SoundSystem::Update() {
    SoundVoice* voice = voiceHead;
    while (voice != nullptr) {
        SoundVoice* following = voice->next;
        if (!voice->finished) {
            const bool ok =
                IsStreamed(*voice->sample) ? UpdateStreamed(*voice) : UpdateShort(*voice);
            if (!ok) voice->finished = true;
        }
        if (voice->finished) {
            UnlinkVoice(voice);
            ReleaseVoice(voice);
        }
        voice = following;
    }
    return true;
}

bool SoundSystem::UpdateShort(SoundVoice& voice) {
    uint32_t play = 0;
    uint32_t write = 0;
    voice.buffer->GetCurrentPosition(play, write);
    if (write < voice.sample->dataSize) return true;
    if (!voice.looping) {
        voice.finished = true;
        return true;
    }
    if (!voice.buffer->SetCurrentPosition(0)) return false;
    // A buffer that ran to its end between two updates has stopped by itself; without a new start
    // the loop would fall silent for good and the voice would never end.
    if ((voice.buffer->GetStatus() & AudioBuffer::kPlaying) == 0) voice.buffer->Play(false);
    return true;
}

bool SoundSystem::UpdateStreamed(SoundVoice& voice) {
    const SoundSample& sample = *voice.sample;
    AudioBuffer& buffer = *voice.buffer;
    const uint32_t second = sample.format.avgBytesPerSec;
    const uint32_t remainder = sample.dataSize - sample.wholeBytes;
    uint32_t play = 0;
    uint32_t write = 0;
    buffer.GetCurrentPosition(play, write);

    // Refill and remainder: at most one half per update, into the due half once the write
    // position is in the other one.
    const uint32_t dueHalf = voice.secondHalfDue ? second : 0;
    const bool dueHalfFree = voice.secondHalfDue ? write < second : write > second;
    if (voice.nextSecond < sample.wholeSeconds) {
        if (dueHalfFree) {
            WriteHalf(buffer, dueHalf, sample.data + uint64_t{voice.nextSecond} * second, second);
            voice.secondHalfDue = !voice.secondHalfDue;
            ++voice.nextSecond;
        }
        return true;
    }
    if (remainder > 0 && !voice.remainderWritten) {
        if (dueHalfFree) {
            WriteHalf(buffer, dueHalf, sample.data + sample.wholeBytes, remainder);
            voice.secondHalfDue = !voice.secondHalfDue;
            voice.remainderWritten = true;
        }
        return true;
    }

    // End: the last data lies in the half opposite the due one, `lastBytes` long.
    const uint32_t lastHalf = voice.secondHalfDue ? 0 : second;
    const uint32_t lastBytes = remainder > 0 ? remainder : second;
    const bool inLastHalf = write >= lastHalf && write < lastHalf + second;
    if (!voice.inLastHalf) {
        if (!inLastHalf) return true;
        voice.inLastHalf = true;
        // The other half now holds sound already played; should the ring reach it before the
        // next update, it must play silence.
        WriteHalf(buffer, second - lastHalf, sample.data, 0);
    }
    if (inLastHalf && write < lastHalf + lastBytes) return true;
    buffer.Stop();
    if (!voice.looping) {
        voice.finished = true;
        return true;
    }
    return RestartStreamed(voice);
}

bool SoundSystem::RestartStreamed(SoundVoice& voice) {
    WriteStart(*voice.buffer, *voice.sample);
    voice.secondHalfDue = false;
    voice.nextSecond = 2;
    voice.remainderWritten = false;
    voice.inLastHalf = false;
    if (!voice.buffer->SetCurrentPosition(0)) return false;
    voice.buffer->Play(true);
    return true;
}

void SoundSystem::AppendVoice(SoundVoice* voice) {
    platform::SectionGuard hold(SoundLock);
    voice->prev = voiceTail;
    voice->next = nullptr;
    if (voiceTail != nullptr) {
        voiceTail->next = voice;
    } else {
        voiceHead = voice;
    }
    voiceTail = voice;
}

void SoundSystem::UnlinkVoice(SoundVoice* voice) {
    platform::SectionGuard hold(SoundLock);
    (voice->prev != nullptr ? voice->prev->next : voiceHead) = voice->next;
    (voice->next != nullptr ? voice->next->prev : voiceTail) = voice->prev;
    voice->next = voice->prev = nullptr;
}

void SoundSystem::ReleaseVoice(SoundVoice* voice) {
    voice->buffer->Stop();
    voice->finished = true;
    voice->sample = nullptr;
    voice->prev = nullptr;
    voice->next = freeVoices_;
    freeVoices_ = voice;
}

void SoundSystem::DestroyVoices() {
    while (voiceTail != nullptr) {
        SoundVoice* voice = voiceTail;
        voiceTail = voice->prev;
        ReleaseVoice(voice);
    }
    voiceHead = nullptr;
}
