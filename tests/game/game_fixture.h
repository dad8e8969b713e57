// The whole client on the scripted backend in a fresh folder with the generated assets, connected
// to a loopback test peer and put into the game screen.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "net/wire/game_layouts.h"
#include "net/wire/layout.h"
#include "platform/scripted/scripted_backend.h"
#include "support/temp_dir.h"
#include "support/test_peer.h"

class Agent;

namespace game_test {

class GameTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Starts the client, connects it to the peer and enters the game from the lobby, as the
    // server's game start would. Messages sent before this are handled by the set-up's pumps.
    void StartGame();
    // Connects without entering the game yet.
    void StartClient();
    void EnterGame();
    // One main-loop pass.
    void Pass();
    void Passes(int count);
    void Tap(uint8_t code);
    // Sends a message and waits until the client's system holds it.
    template <class M>
    void Send(const M& message) {
        ASSERT_TRUE(peer_.SendMessage(message));
        ASSERT_TRUE(peer_.WaitDelivered());
    }
    // The controls messages the client sent since the last call.
    std::vector<wire::ControlsMessage> TakeControls();
    // A player-state message with the local player present at (x, y) in slot 0.
    static wire::PlayerStatesMessage LocalAt(int32_t x, int32_t y);
    // Sends the local player's state and runs the passes that create and follow its vehicle.
    void ShowLocalVehicle(int32_t x, int32_t y);
    int VoicesOf(const char* path) const;
    uint32_t FramePixel(int x, int y) const;

    testing_support::TempDir folder_;
    platform::ScriptedBackend backend_;
    testing_support::TestPeer peer_;
};

constexpr const char* kLocalName = "Pilot";

}  // namespace game_test
