// The client run on the scripted backend for the game's scenarios.
#include "game_fixture.h"

#include <cstring>
#include <string>

#include "core/entry.h"
#include "core/frame_clock.h"
#include "core/main_loop.h"
#include "core/screens.h"
#include "frontend/front_end.h"
#include "frontend/lobby_screen.h"
#include "frontend/menu_screen.h"
#include "game/game_screen.h"
#include "net/connection.h"
#include "net/lobby_messages.h"
#include "net/local_player.h"
#include "net/message_receiver.h"
#include "net/pumps.h"
#include "net/roster.h"
#include "present/display.h"
#include "present/sound_system.h"

namespace game_test {

// Installs the scripted backend and resets globals a previous test may have changed, so every test
// starts from the same client state. The peer must be listening before any connect.
void GameTest::SetUp() {
    folder_.LinkAssets();
    platform::Install(&backend_);
    QuitRequested = false;
    ThePlayerRoster = PlayerRoster();
    lobbyClosed = false;
    keepAliveTime = 0.0f;
    ASSERT_TRUE(peer_.Listening());
}

void GameTest::TearDown() {
    // Leaves whichever screens are still up before shutting the systems down. The backend is
    // uninstalled only after everything that ran on it.
    if (ScreenFunction == GameScreenFrame) LeaveGameScreen();
    if (TheLobbyScreen.items != nullptr) LeaveLobbyScreen();
    if (TheMenuScreen.items != nullptr) LeaveMenuScreen();
    ShutdownSystems();
    TheConnection.Close();
    TheMessageReceiver = MessageReceiver();
    ScreenFunction = nullptr;
    platform::Install(nullptr);
}

void GameTest::StartClient() {
    ASSERT_EQ(RegisterWindowClass(WindowProcedure, "Veldrun"), 0);
    platform::WindowHandle window = backend_.window.CreateWindow("Veldrun", "Veldrun");
    InitializeSystems(window);
    RegisterFrontEndScreens(ShutdownSystems);
    RegisterGameScreen();
    EnterFirstScreen(Screen::Menu);
    std::strcpy(LocalPlayerName, kLocalName);  // after the menu has read its saved name
    // Connects straight to the peer rather than through the menu's join page.
    ASSERT_EQ(TheConnection.Connect(peer_.Address()), 0);
    ASSERT_TRUE(peer_.Accept());
    // Consuming the 36-byte join message keeps it out of the bytes TakeControls parses later.
    ASSERT_EQ(peer_.Read(36).size(), 36u);  // the join message
    // The lobby is entered directly, as after a successful join.
    SwitchScreen(Screen::Menu, Screen::Lobby);
}

void GameTest::EnterGame() {
    SwitchScreen(Screen::Lobby, Screen::Game);
    ASSERT_EQ(ScreenFunction, GameScreenFrame);
}

void GameTest::StartGame() {
    StartClient();
    EnterGame();
}

void GameTest::Pass() {
    // The pass's code output is not used here.
    uintptr_t code = 0;
    MainLoopPass(code);
}

void GameTest::Passes(int count) {
    for (int i = 0; i < count; ++i) Pass();
}

void GameTest::Tap(uint8_t code) {
    // The key is down for exactly one pass; only the next pass sees the release.
    backend_.devices.Press(code);
    Pass();
    backend_.devices.Release(code);
}

std::vector<wire::ControlsMessage> GameTest::TakeControls() {
    std::vector<char> bytes = peer_.ReadAvailable();
    std::vector<wire::ControlsMessage> found;
    size_t at = 0;
    // The client sends controls (12 bytes) and now and then a keep-alive (4 bytes).
    while (at + 4 <= bytes.size()) {
        int32_t type = 0;
        std::memcpy(&type, bytes.data() + at, 4);
        // The 4-byte type decides how far to step. For example, a controls message followed by a
        // keep-alive is 16 bytes and yields one entry.
        if (type == wire::MsgControls) {
            wire::ControlsMessage message;
            EXPECT_TRUE(wire::Decode(std::span<const char>(bytes).subspan(at), message));
            found.push_back(message);
            at += wire::ControlsMessage::Size;
        } else if (type == wire::MsgKeepAlive) {
            at += 4;
        } else if (type == wire::MsgChat) {
            at += 104;
        } else if (type == wire::MsgVehicleChoice) {
            at += wire::VehicleChoiceMessage::Size;
        } else {
            // An unknown type leaves no way to find the next message, so parsing stops there.
            ADD_FAILURE() << "unexpected message " << type << " at " << at << " of "
                          << bytes.size();
            break;
        }
    }
    // Fewer than four trailing bytes are left unread.
    return found;
}

wire::PlayerStatesMessage GameTest::LocalAt(int32_t x, int32_t y) {
    wire::PlayerStatesMessage message;
    wire::PlayerStateRecord& record = message.players[0];
    record.present = 1;
    record.kind = 1;
    record.x = x;
    record.y = y;
    record.health = 2000;
    // The local name makes the client take this record as its own.
    std::strcpy(record.name, kLocalName);
    return message;
}

void GameTest::ShowLocalVehicle(int32_t x, int32_t y) {
    Send(LocalAt(x, y));
    // The first pass finds the vehicle, and the second runs a frame with it.
    Passes(2);
}

int GameTest::VoicesOf(const char* path) const {
    int count = 0;
    for (const SoundVoice* voice = TheSoundSystem.voiceHead; voice != nullptr;
         voice = voice->next) {
        // Voices without a sample are skipped rather than compared.
        if (voice->sample != nullptr && std::strcmp(voice->sample->name, path) == 0) ++count;
    }
    return count;
}

uint32_t GameTest::FramePixel(int x, int y) const {
    // Frames are 800 pixels wide, stored row by row; the mask keeps only the low 24 colour bits.
    return backend_.video.LastFrame()[static_cast<size_t>(y) * 800 + static_cast<size_t>(x)] &
           0xFFFFFF;
}

}  // namespace game_test
