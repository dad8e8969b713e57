// The sample cache and the voice list: loads by name, instance limits, stops, Play(null), and what
// happens without a file, a playable format or a device.
#include <gtest/gtest.h>

#include <string>

#include "sound_fixture.h"
#include "wave_builder.h"

namespace {

using namespace sound_testing;

using SoundCache = SoundSystemTest;

TEST_F(SoundCache, TwoPlaysLoadOnceAndStopAllMakesTheNextPlayLoadAgain) {
    WriteCounting("sounds/a.wav", 0.2);
    SoundVoice* first = TheSoundSystem.Play("sounds/a.wav");
    SoundVoice* second = TheSoundSystem.Play("sounds/a.wav");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_EQ(first->sample, second->sample);
    EXPECT_EQ(SampleCount(), 1);
    EXPECT_EQ(VoiceCount(), 2);

    TheSoundSystem.StopAll();
    EXPECT_EQ(SampleCount(), 0);
    EXPECT_EQ(VoiceCount(), 0);
    // The file is free again and read afresh: a rewritten file is what plays now.
    dir_.WriteFile("sounds/a.wav", Wave(PcmShape{1, 16, 44100}, std::string(4000, '\0')));
    const size_t heardBefore = Heard().size();
    ASSERT_NE(TheSoundSystem.Play("sounds/a.wav"), nullptr);
    EXPECT_EQ(SampleCount(), 1);
    ASSERT_GT(PassesUntilNoVoices(100), 0);
    const std::vector<int16_t> heard = Heard();
    for (size_t i = heardBefore; i < heard.size(); ++i) ASSERT_EQ(heard[i], 0) << "sample " << i;
}

// Names match byte for byte. Written differently, a cached file's name finds no sample, and loading
// it again fails because the cached sample holds the file.
TEST_F(SoundCache, NamesWrittenDifferentlyFindNothingWhileTheFileIsHeld) {
    WriteCounting("sounds/Tone.wav", 0.2);
    ASSERT_NE(TheSoundSystem.Play("SOUNDS\\tone.WAV"), nullptr);  // resolved as an asset name
    for (const char* other : {"sounds/Tone.wav", "sounds\\tone.wav", "Sounds/TONE.wav"}) {
        EXPECT_EQ(TheSoundSystem.Play(other), nullptr) << other;
        EXPECT_FALSE(TheSoundSystem.PlayLimited(other, 5)) << other;
    }
    EXPECT_FALSE(TheSoundSystem.Preload("SOUNDS\\tone.WAV"));  // cached: its file is held
    EXPECT_EQ(SampleCount(), 1);
    EXPECT_EQ(VoiceCount(), 1);
    EXPECT_NE(TheSoundSystem.Play("SOUNDS\\tone.WAV"), nullptr);
}

TEST_F(SoundCache, PreloadCachesWithoutPlaying) {
    WriteCounting("sounds/p.wav", 0.2);
    EXPECT_TRUE(TheSoundSystem.Preload("sounds/p.wav"));
    EXPECT_TRUE(TheSoundSystem.Preload(nullptr));
    EXPECT_EQ(SampleCount(), 1);
    EXPECT_EQ(VoiceCount(), 0);
    SoundVoice* voice = TheSoundSystem.Play("sounds/p.wav");
    ASSERT_NE(voice, nullptr);
    EXPECT_EQ(voice->sample, TheSoundSystem.sampleHead);
    EXPECT_EQ(SampleCount(), 1);
}

// Play(null) plays only the sample cached under exactly "taunt.wav".
TEST_F(SoundCache, PlayNullPlaysTheSampleNamedExactlyTaunt) {
    WriteCounting("sounds/taunt.wav", 0.2);
    WriteCounting("taunt.wav", 0.2);
    EXPECT_EQ(TheSoundSystem.Play(nullptr), nullptr);
    ASSERT_TRUE(TheSoundSystem.Preload("sounds/taunt.wav"));
    EXPECT_EQ(TheSoundSystem.Play(nullptr), nullptr);
    ASSERT_TRUE(TheSoundSystem.Preload("taunt.wav"));
    SoundVoice* voice = TheSoundSystem.Play(nullptr);
    ASSERT_NE(voice, nullptr);
    EXPECT_STREQ(voice->sample->name, "taunt.wav");
    EXPECT_FALSE(TheSoundSystem.PlayLimited(nullptr, 5));
}

// The limit counts every voice of the name still in the list, finished or not; once one is
// removed the name plays again.
TEST_F(SoundCache, PlayLimitedCountsTheVoicesOfThatName) {
    WriteCounting("sounds/gun.wav", 0.3);
    WriteCounting("sounds/other.wav", 1.0);
    ASSERT_TRUE(TheSoundSystem.PlayLimited("sounds/gun.wav", 2));
    for (int pass = 0; pass < 10; ++pass) Pass();
    ASSERT_TRUE(TheSoundSystem.PlayLimited("sounds/gun.wav", 2));
    ASSERT_NE(TheSoundSystem.Play("sounds/other.wav"), nullptr);
    EXPECT_FALSE(TheSoundSystem.PlayLimited("sounds/gun.wav", 2));
    EXPECT_EQ(VoiceCount(), 3);
    EXPECT_TRUE(TheSoundSystem.PlayLimited("sounds/gun.wav", 3));
    EXPECT_EQ(VoiceCount(), 4);

    TheSoundSystem.Stop("sounds/gun.wav");  // finished, but still listed until the next update
    EXPECT_FALSE(TheSoundSystem.PlayLimited("sounds/gun.wav", 3));
    Pass();
    EXPECT_EQ(VoiceCount(), 1);
    EXPECT_TRUE(TheSoundSystem.PlayLimited("sounds/gun.wav", 1));
    EXPECT_FALSE(TheSoundSystem.PlayLimited("sounds/gun.wav", 1));
    EXPECT_FALSE(TheSoundSystem.PlayLimited("sounds/gun.wav", 0));
}

// Stop silences every voice of the name at the next update, looping or not, streamed or short;
// other names play on.
TEST_F(SoundCache, StopSilencesEveryVoiceOfThatNameAtTheNextUpdate) {
    WriteCounting("sounds/amb.wav", 3.0);
    dir_.WriteFile("sounds/quiet.wav", Wave(PcmShape{1, 16, 44100}, std::string(88200, '\0')));
    SoundVoice* looping = TheSoundSystem.Play("sounds/amb.wav");
    ASSERT_NE(looping, nullptr);
    looping->looping = true;
    ASSERT_NE(TheSoundSystem.Play("sounds/amb.wav"), nullptr);
    SoundVoice* quiet = TheSoundSystem.Play("sounds/quiet.wav");
    ASSERT_NE(quiet, nullptr);
    for (int pass = 0; pass < 20; ++pass) Pass();
    TheSoundSystem.Stop("sounds/amb.wav");
    EXPECT_EQ(VoiceCount(), 3);
    Pass();
    EXPECT_EQ(VoiceCount(), 1);
    EXPECT_EQ(TheSoundSystem.voiceHead, quiet);
    const size_t heardAtStop = Heard().size();
    for (int pass = 0; pass < 20; ++pass) Pass();
    const std::vector<int16_t> heard = Heard();
    ASSERT_GT(heard.size(), heardAtStop);
    for (size_t i = heardAtStop; i < heard.size(); ++i) ASSERT_EQ(heard[i], 0) << "sample " << i;
}

// A file that does not load is not cached, so the next call tries again; a sample whose format the
// mixer cannot play stays cached, but starts no voice.
TEST_F(SoundCache, FailedLoadsCacheNothingAndUnplayableFormatsStartNothing) {
    EXPECT_EQ(TheSoundSystem.Play("sounds/late.wav"), nullptr);
    EXPECT_FALSE(TheSoundSystem.Preload("sounds/late.wav"));
    EXPECT_FALSE(TheSoundSystem.PlayLimited("sounds/late.wav", 2));
    EXPECT_EQ(SampleCount(), 0);
    WriteCounting("sounds/late.wav", 0.1);
    EXPECT_NE(TheSoundSystem.Play("sounds/late.wav"), nullptr);

    const std::string floatFormat = FormatBody(3, 1, 44100, 176400, 4, 32) + Le16(0);
    dir_.WriteFile("sounds/float.wav",
                   Riff(Chunk("fmt ", floatFormat) + Chunk("data", std::string(400, '\0'))));
    EXPECT_EQ(TheSoundSystem.Play("sounds/float.wav"), nullptr);
    EXPECT_EQ(SampleCount(), 2);
    EXPECT_EQ(VoiceCount(), 1);

    const std::string longName = "sounds/" + std::string(60, 'x') + ".wav";
    WriteCounting(longName, 0.1);
    EXPECT_EQ(TheSoundSystem.Play(longName.c_str()), nullptr);
    EXPECT_EQ(SampleCount(), 2);
}

TEST(SoundDevice, WithoutOneNothingStarts) {
    testing_support::TempDir dir;
    platform::ScriptedBackend backend;
    platform::Install(&backend);
    backend.audio.refuseOpen = true;
    dir.WriteFile("sounds/a.wav", Wave(PcmShape{1, 16, 44100}, CountingData(1000)));
    EXPECT_FALSE(TheSoundSystem.Init(1));
    EXPECT_EQ(TheSoundSystem.Play("sounds/a.wav"), nullptr);
    EXPECT_FALSE(TheSoundSystem.PlayLimited("sounds/a.wav", 3));
    EXPECT_FALSE(TheSoundSystem.Preload("sounds/a.wav"));
    EXPECT_EQ(TheSoundSystem.sampleHead, nullptr);
    EXPECT_TRUE(TheSoundSystem.Update());
    EXPECT_TRUE(TheSoundSystem.Shutdown());
    platform::Install(nullptr);
}

}  // namespace
