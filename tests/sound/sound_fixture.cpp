// The sound system test fixture.
#include "sound_fixture.h"

#include <cmath>

#include "wave_builder.h"

namespace sound_testing {

::testing::AssertionResult SplitPlays(const std::vector<int16_t>& heard, uint32_t frames,
                                      HeardPlays& plays) {
    // Clears any starts left from an earlier call, so that `plays` holds only this call's plays.
    plays.starts.clear();
    size_t at = 0;
    for (;;) {
        while (at < heard.size() && heard[at] == 0) ++at;
        // Ending in silence succeeds, so an empty or all-zero `heard` gives success with no plays.
        if (at == heard.size()) return ::testing::AssertionSuccess();
        plays.starts.push_back(at);
        // A play must be exactly `frames` frames of counting data. Two plays heard back to back
        // with no silence between them still split, because the next play restarts at
        // CountingValue(0) = 1.
        for (uint32_t frame = 0; frame < frames; ++frame, ++at) {
            if (at == heard.size()) {
                return ::testing::AssertionFailure()
                       << "play " << plays.starts.size() << " cut off after " << frame << " frames";
            }
            // A play must start at frame 0, so a nonzero sample that is not 1 after silence fails
            // here.
            if (heard[at] != CountingValue(frame)) {
                return ::testing::AssertionFailure()
                       << "play " << plays.starts.size() << ", frame " << frame << " (sample " << at
                       << "): heard " << heard[at] << ", expected " << CountingValue(frame);
            }
        }
    }
}

void SoundSystemTest::SetUp() {
    // The scripted backend is installed before Init, so that the sound system opens the scripted
    // output.
    platform::Install(&backend_);
    ASSERT_TRUE(TheSoundSystem.Init(1));
}

void SoundSystemTest::TearDown() {
    // Shutdown runs while the backend is still installed, the reverse of SetUp's order.
    TheSoundSystem.Shutdown();
    platform::Install(nullptr);
}

uint32_t SoundSystemTest::WriteCounting(const std::string& name, double seconds) {
    // 0.5 s gives 22050 frames and 0.05 s gives 2205.
    const uint32_t frames = static_cast<uint32_t>(std::lround(seconds * 44100));
    dir_.WriteFile(name, Wave(PcmShape{1, 16, 44100}, CountingData(frames)));
    return frames;
}

void SoundSystemTest::Pass() {
    // The sleep comes first, so the scripted output pulls 10 ms of mix before the update looks at
    // positions.
    backend_.clock.Sleep(10);
    TheSoundSystem.Update();
}

int SoundSystemTest::PassesUntilNoVoices(int limit) {
    for (int passes = 1; passes <= limit; ++passes) {
        Pass();
        if (TheSoundSystem.voiceHead == nullptr) return passes;
    }
    return -1;
}

std::vector<int16_t> SoundSystemTest::Heard() const {
    // The output is interleaved stereo, and channel 0 is the left.
    return Channel(backend_.audio.played, 2, 0);
}

int SoundSystemTest::VoiceCount() const {
    int count = 0;
    for (SoundVoice* voice = TheSoundSystem.voiceHead; voice != nullptr; voice = voice->next)
        ++count;
    return count;
}

int SoundSystemTest::SampleCount() const {
    int count = 0;
    for (SoundSample* s = TheSoundSystem.sampleHead; s != nullptr; s = s->next) ++count;
    return count;
}

}  // namespace sound_testing
