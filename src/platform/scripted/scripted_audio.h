// The test backend's sound output: pulls frames as the virtual clock moves and keeps every frame it
// pulled, so that a test hears exactly what a player would have heard.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/audio.h"

namespace platform {

class ScriptedClock;

class ScriptedAudio : public AudioOutput {
public:
    explicit ScriptedAudio(ScriptedClock& clock) : clock_(clock) {}
    bool Open(const AudioFormat& format, AudioSource& source) override;
    void Close() override;
    bool IsOpen() const override { return source_ != nullptr; }

    // Pulls every frame due by the clock's time since Open. The scripted backend calls it whenever
    // its clock moves.
    void CatchUp();

    // What a test sets and reads.
    bool refuseOpen = false;
    AudioFormat format;           // the format of the last Open
    std::vector<int16_t> played;  // every sample pulled since the first Open, interleaved

private:
    ScriptedClock& clock_;
    AudioSource* source_ = nullptr;
    int64_t openedAtMicros_ = 0;
    int64_t framesPulled_ = 0;
};

}  // namespace platform
