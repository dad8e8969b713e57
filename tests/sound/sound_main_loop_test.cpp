// The client's start-up opens the sound, each main-loop pass updates it (until Quit), and the
// shutdown empties and closes it.
#include <gtest/gtest.h>

#include "core/entry.h"
#include "core/main_loop.h"
#include "core/screens.h"
#include "platform/scripted/scripted_backend.h"
#include "present/sound_system.h"
#include "support/temp_dir.h"
#include "wave_builder.h"

namespace {

using namespace sound_testing;

class SoundInTheClient : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Install(&backend_);
        QuitRequested = false;
        dir_.WriteFile("sounds/blip.wav", Wave(PcmShape{1, 16, 44100}, CountingData(441)));
    }
    void TearDown() override {
        TheSoundSystem.Shutdown();
        QuitRequested = false;
        platform::Install(nullptr);
    }
    testing_support::TempDir dir_;
    platform::ScriptedBackend backend_;
};

TEST_F(SoundInTheClient, EveryPassUpdatesTheSoundUntilQuit) {
    InitializeSystems(0);
    ASSERT_TRUE(backend_.audio.IsOpen());
    uintptr_t code = 0;
    ASSERT_NE(TheSoundSystem.Play("sounds/blip.wav"), nullptr);
    for (int pass = 0; pass < 5; ++pass) ASSERT_TRUE(MainLoopPass(code));
    EXPECT_EQ(TheSoundSystem.voiceHead, nullptr);  // 10 ms of sound, ended and removed by a pass

    ASSERT_NE(TheSoundSystem.Play("sounds/blip.wav"), nullptr);
    QuitRequested = true;
    for (int pass = 0; pass < 5; ++pass) ASSERT_TRUE(MainLoopPass(code));
    EXPECT_NE(TheSoundSystem.voiceHead, nullptr);  // no sound update while quitting

    ShutdownSystems();
    EXPECT_EQ(TheSoundSystem.voiceHead, nullptr);
    EXPECT_EQ(TheSoundSystem.sampleHead, nullptr);
    EXPECT_FALSE(backend_.audio.IsOpen());
}

}  // namespace
