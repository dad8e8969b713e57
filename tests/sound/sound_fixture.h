// The sound system on the scripted backend in a fresh working folder: main-loop passes that move
// the virtual clock (so the output pulls what the mixer plays) and what was heard.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/scripted/scripted_backend.h"
#include "present/sound_system.h"
#include "support/temp_dir.h"

namespace sound_testing {

// Where each whole play of counting data starts in what was heard.
struct HeardPlays {
    std::vector<size_t> starts;
};

// Splits `heard` into plays of counting data of `frames` frames: each play is exactly the data, in
// order; before, between and after the plays there is only silence.
::testing::AssertionResult SplitPlays(const std::vector<int16_t>& heard, uint32_t frames,
                                      HeardPlays& plays);

class SoundSystemTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes a mono 16-bit 44.1 kHz file of counting data lasting `seconds`; returns its frames.
    uint32_t WriteCounting(const std::string& name, double seconds);
    // One main-loop pass as the client makes it: the previous pass's 10 ms sleep (during which the
    // output pulls), then the sound update.
    void Pass();
    // Passes until the voice list is empty; the number of passes, or -1 after `limit` passes.
    int PassesUntilNoVoices(int limit);
    // The left channel of everything the output pulled (the right one is the same for mono files).
    std::vector<int16_t> Heard() const;
    int VoiceCount() const;
    int SampleCount() const;

    testing_support::TempDir dir_;
    platform::ScriptedBackend backend_;
};

}  // namespace sound_testing
