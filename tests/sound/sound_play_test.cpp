// Playback heard through the scripted output: short and streamed sounds play their data exactly,
// once and in order, with nothing after it; looping sounds restart from their beginning until
// StopLooping; voices come from a fixed pool and are taken again whole.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "sound_fixture.h"
#include "wave_builder.h"

namespace {

using namespace sound_testing;

constexpr uint32_t kRate = 44100;
constexpr uint32_t kOneSecond = kRate * 2;  // bytes of one second of mono 16-bit sound

using ShortSound = SoundSystemTest;

// A 0.5 s sound: its voice goes in the first update that finds the write position at the data's
// end, not before.
TEST_F(ShortSound, IsRemovedInTheFirstUpdateWithTheWritePositionAtItsEnd) {
    const uint32_t frames = WriteCounting("sounds/half.wav", 0.5);
    SoundVoice* voice = TheSoundSystem.Play("sounds/half.wav");
    ASSERT_NE(voice, nullptr);
    const uint32_t dataSize = voice->sample->dataSize;
    ASSERT_EQ(dataSize, frames * 2);
    bool removed = false;
    for (int pass = 0; pass < 100 && !removed; ++pass) {
        backend_.clock.Sleep(10);
        uint32_t play = 0, write = 0;
        voice->buffer->GetCurrentPosition(play, write);
        TheSoundSystem.Update();
        removed = TheSoundSystem.voiceHead == nullptr;
        ASSERT_EQ(removed, write >= dataSize) << "pass " << pass << ", write position " << write;
    }
    ASSERT_TRUE(removed);
    for (int pass = 0; pass < 30; ++pass) Pass();
    HeardPlays plays;
    ASSERT_TRUE(SplitPlays(Heard(), frames, plays));
    EXPECT_EQ(plays.starts.size(), 1u);
    EXPECT_EQ(SampleCount(), 1);  // the sample stays cached
}

class PlayedOnce : public SoundSystemTest, public ::testing::WithParamInterface<double> {};

// Each sound plays exactly its data, in order, and nothing of the buffer's stale contents after it;
// its voice goes within a pass or two of its end.
TEST_P(PlayedOnce, PlaysExactlyItsDataThenSilence) {
    const double seconds = GetParam();
    const uint32_t frames = WriteCounting("sounds/once.wav", seconds);
    SoundVoice* voice = TheSoundSystem.Play("sounds/once.wav");
    ASSERT_NE(voice, nullptr);
    const int passes = PassesUntilNoVoices(1000);
    ASSERT_GT(passes, 0);
    EXPECT_LE(passes * 10, std::lround(seconds * 1000) + 30);
    for (int pass = 0; pass < 100; ++pass) Pass();  // another second: silence only
    HeardPlays plays;
    ASSERT_TRUE(SplitPlays(Heard(), frames, plays));
    EXPECT_EQ(plays.starts.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Durations, PlayedOnce, ::testing::Values(0.5, 1.2, 2.0, 2.5, 3.0, 3.5),
                         [](const auto& info) {
                             return "Ms" + std::to_string(std::lround(info.param * 1000));
                         });

class Looping : public SoundSystemTest, public ::testing::WithParamInterface<double> {};

// A looping sound starts again from its first frame at each end (a short sound by moving its
// position, a streamed one by refilling its buffer) until StopLooping, which lets the current pass
// finish.
TEST_P(Looping, RestartsFromTheBeginningUntilStopLooping) {
    const double seconds = GetParam();
    const uint32_t frames = WriteCounting("sounds/loop.wav", seconds);
    SoundVoice* voice = TheSoundSystem.Play("sounds/loop.wav");
    ASSERT_NE(voice, nullptr);
    voice->looping = true;
    const int loopingPasses = static_cast<int>(std::lround(seconds * 100 * 2.5));
    for (int pass = 0; pass < loopingPasses; ++pass) Pass();
    ASSERT_EQ(TheSoundSystem.voiceHead, voice);
    TheSoundSystem.StopLooping("sounds/loop.wav");
    ASSERT_GT(PassesUntilNoVoices(static_cast<int>(seconds * 100) + 10), 0);
    for (int pass = 0; pass < 50; ++pass) Pass();

    HeardPlays plays;
    ASSERT_TRUE(SplitPlays(Heard(), frames, plays));
    ASSERT_EQ(plays.starts.size(), 3u);  // two and a half passes looped, the third finished
    for (size_t i = 1; i < plays.starts.size(); ++i) {
        const size_t gap = plays.starts[i] - (plays.starts[i - 1] + frames);
        EXPECT_LE(gap, kRate / 50) << "silence before play " << i;  // at most one pass (+ lead)
    }
}

INSTANTIATE_TEST_SUITE_P(Durations, Looping, ::testing::Values(0.5, 2.5, 5.0),
                         [](const auto& info) {
                             return "Ms" + std::to_string(std::lround(info.param * 1000));
                         });

using Streaming = SoundSystemTest;

// A streamed voice writes at most one half per update, into the half the write position is not in.
TEST_F(Streaming, RefillsOneSecondAtATimeIntoTheFreeHalf) {
    WriteCounting("sounds/long.wav", 4.0);
    SoundVoice* voice = TheSoundSystem.Play("sounds/long.wav");
    ASSERT_NE(voice, nullptr);
    EXPECT_EQ(voice->buffer->Size(), 2 * kOneSecond);
    EXPECT_EQ(voice->nextSecond, 2u);
    uint32_t lastNext = voice->nextSecond;
    for (int pass = 0; pass < 300 && TheSoundSystem.voiceHead != nullptr; ++pass) {
        backend_.clock.Sleep(10);
        uint32_t play = 0, write = 0;
        voice->buffer->GetCurrentPosition(play, write);
        const bool dueSecond = voice->secondHalfDue;
        TheSoundSystem.Update();
        if (TheSoundSystem.voiceHead == nullptr) break;
        if (voice->nextSecond != lastNext) {
            ASSERT_EQ(voice->nextSecond, lastNext + 1);
            EXPECT_EQ(dueSecond ? write < kOneSecond : write > kOneSecond, true)
                << "refilled the half being played, write position " << write;
            lastNext = voice->nextSecond;
        }
    }
    EXPECT_EQ(lastNext, 4u);
}

using VoicePool = SoundSystemTest;

// Every voice of the pool can play at once; a further sound starts nothing until one has ended.
TEST_F(VoicePool, StartsNothingWhileEveryVoicePlays) {
    WriteCounting("sounds/short.wav", 0.05);
    for (int i = 0; i < SoundSystem::kVoiceCount; ++i) {
        ASSERT_NE(TheSoundSystem.Play("sounds/short.wav"), nullptr) << "voice " << i;
    }
    EXPECT_EQ(TheSoundSystem.Play("sounds/short.wav"), nullptr);
    EXPECT_EQ(VoiceCount(), SoundSystem::kVoiceCount);
    ASSERT_GT(PassesUntilNoVoices(100), 0);
    EXPECT_NE(TheSoundSystem.Play("sounds/short.wav"), nullptr);
}

// A voice back from a streamed sound that ran to its end plays the next sound whole, from its
// first frame: nothing of the previous sound's stream position carries over.
TEST_F(VoicePool, AVoiceTakenAgainPlaysItsNewSoundWhole) {
    const uint32_t frames = WriteCounting("sounds/long.wav", 2.5);
    for (int play = 0; play < 2; ++play) {
        ASSERT_NE(TheSoundSystem.Play("sounds/long.wav"), nullptr);
        ASSERT_GT(PassesUntilNoVoices(400), 0) << "play " << play;
    }
    for (int pass = 0; pass < 20; ++pass) Pass();
    HeardPlays plays;
    ASSERT_TRUE(SplitPlays(Heard(), frames, plays));
    EXPECT_EQ(plays.starts.size(), 2u);
}

// A sample whose two seconds do not fit the room reserved for a voice still plays: the voice's
// buffer grows to it.
TEST_F(VoicePool, ASoundLargerThanTheReservedRoomPlays) {
    const PcmShape shape{2, 16, 96000};
    ASSERT_GT(2 * shape.ByteRate(), SoundSystem::kVoiceBufferBytes);
    dir_.WriteFile("sounds/wide.wav", Wave(shape, ToneData(shape, 440.0, 0.5, 16000.0)));
    SoundVoice* voice = TheSoundSystem.Play("sounds/wide.wav");
    ASSERT_NE(voice, nullptr);
    EXPECT_EQ(voice->buffer->Size(), 2 * shape.ByteRate());
    ASSERT_GT(PassesUntilNoVoices(100), 0);
    const std::vector<int16_t> heard = Heard();
    EXPECT_TRUE(std::any_of(heard.begin(), heard.end(), [](int16_t v) { return v > 8000; }));
}

}  // namespace
