// Whole game-screen passes over a busy scene allocate nothing once its sprites and samples are
// cached, while its sounds end and start again on the way.
#include "core/screens.h"
#include "game/game_screen.h"
#include "game_fixture.h"
#include "present/sound_system.h"
#include "support/allocation_counter.h"
#include "support/busy_game.h"

namespace game_test {
namespace {

TEST_F(GameTest, BusyFramesAllocateNothing) {
    // Short sounds the busy scene starts every frame while below their limits.
    const char* restarted[] = {"sounds/weapons/weap_gun_fire01.wav", "sounds/vehicles/veh_1.wav"};
    constexpr int kPasses = 100;
    StartGame();
    testing_support::PopulateBusyGame();
    Passes(5);
    for (const char* path : restarted) {
        ASSERT_GT(VoicesOf(path), 0) << path;
        TheSoundSystem.Stop(path);  // the next pass ends them, the same pass starts them again
    }
    // The test output's recording of what was heard grows as it plays; it is not the client's.
    backend_.audio.played.reserve(backend_.audio.played.size() + kPasses * 2 * 44100 / 50);
    const long before = testing_support::AllocationsOnThisThread();
    Passes(kPasses);
    EXPECT_EQ(testing_support::AllocationsOnThisThread() - before, 0);
    for (const char* path : restarted) EXPECT_GT(VoicesOf(path), 0) << path;
    EXPECT_EQ(ScreenFunction, GameScreenFrame);
}

}  // namespace
}  // namespace game_test
