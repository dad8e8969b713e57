// The whole client on the scripted backend, in a fresh working folder with the generated assets:
// virtual time, scripted keys and mouse, and a loopback peer in the server's place.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/scripted/scripted_backend.h"
#include "support/temp_dir.h"
#include "support/test_peer.h"

namespace frontend_test {

class FrontEndTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Creates the window, starts the subsystems and enters the menu, as the entry point does.
    void StartClient();
    // One main-loop pass (10 ms of virtual time and the frame's own sleeps).
    bool Pass();
    void Passes(int count);
    // A key held for one pass and released in the next.
    void Tap(uint8_t code);
    // Types letters, digits, '.', ' ' and '>' (with Shift), one key per pass.
    void Type(const std::string& text);
    // Moves the cursor onto (x, y) (multiples of the sensitivity, 4) and clicks the left button.
    void Click(int x, int y);
    // Connects through the join page to `address` (IPv4, host byte order) as `name`.
    void JoinServer(const std::string& name, uint32_t address);
    // Connects through the join page to the peer as `name` and takes the client's join message.
    void JoinPeer(const std::string& name);
    // Waits for the bytes to cross the loopback, then runs the lobby's passes that read them.
    void Deliver();

    uint32_t FramePixel(int x, int y) const;

    testing_support::TempDir folder_;
    platform::ScriptedBackend backend_;
    testing_support::TestPeer peer_;
    bool quitDone_ = false;
};

// The DirectInput code of a character as the text entry reads it (lower case).
uint8_t KeyOf(char c);

}  // namespace frontend_test
