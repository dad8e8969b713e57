// The client run on the scripted backend for the front end's scenarios.
#include "front_end_fixture.h"

#include <chrono>
#include <thread>

#include "core/entry.h"
#include "core/frame_clock.h"
#include "core/main_loop.h"
#include "core/screens.h"
#include "frontend/front_end.h"
#include "frontend/lobby_screen.h"
#include "frontend/menu_screen.h"
#include "net/connection.h"
#include "net/lobby_messages.h"
#include "net/pumps.h"
#include "net/roster.h"
#include "platform/key_codes.h"
#include "present/display.h"
#include "present/input.h"
#include "present/sound_system.h"

namespace frontend_test {

// Each row's scan codes are taken as consecutive from the row's first key, so a character's code
// is that first key plus its place in the row: 'e', third in "qwertyuiop", gives DIK_Q + 2. '.'
// and '>' share the period key, and Type adds Shift for '>'.
uint8_t KeyOf(char c) {
    static const char* const rows[] = {"1234567890", "qwertyuiop", "asdfghjkl", "zxcvbnm"};
    static const uint8_t starts[] = {platform::DIK_1, platform::DIK_Q, platform::DIK_A,
                                     platform::DIK_Z};
    if (c == '.' || c == '>') return platform::DIK_PERIOD;
    if (c == ' ') return platform::DIK_SPACE;
    char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (int row = 0; row < 4; ++row) {
        for (int i = 0; rows[row][i] != '\0'; ++i) {
            if (rows[row][i] == lower) return static_cast<uint8_t>(starts[row] + i);
        }
    }
    // A character with no key fails the test but still returns the space key, so the typing goes
    // on and later checks still run.
    ADD_FAILURE() << "no key for '" << c << "'";
    return platform::DIK_SPACE;
}

// Resets the globals one test could leave behind for the next (quit flag, roster, lobbyClosed,
// keep-alive time). The scripted backend is installed before any client code runs, and the peer
// must already listen so a later join can reach it.
void FrontEndTest::SetUp() {
    folder_.LinkAssets();
    platform::Install(&backend_);
    QuitRequested = false;
    ThePlayerRoster = PlayerRoster();
    lobbyClosed = false;
    keepAliveTime = 0.0f;
    ASSERT_TRUE(peer_.Listening());
}

// quitDone_ marks a client that already shut itself down; only otherwise are the open screens left
// and the subsystems stopped here. The backend is uninstalled last, after the connection is
// closed.
void FrontEndTest::TearDown() {
    if (!quitDone_) {
        // Whatever screen is shown is left, as a quit would leave it, and the subsystems stop.
        if (TheLobbyScreen.items != nullptr) LeaveLobbyScreen();
        if (TheMenuScreen.items != nullptr) LeaveMenuScreen();
        ShutdownSystems();
    }
    TheConnection.Close();
    ScreenFunction = nullptr;
    QuitRequested = false;
    platform::Install(nullptr);
}

// The window class must register with result 0 before the window is made; the screens get
// ShutdownSystems as their shutdown step, and the menu is entered last.
void FrontEndTest::StartClient() {
    ASSERT_EQ(RegisterWindowClass(WindowProcedure, "Veldrun"), 0);
    platform::WindowHandle window = backend_.window.CreateWindow("Veldrun", "Veldrun");
    InitializeSystems(window);
    RegisterFrontEndScreens(ShutdownSystems);
    EnterFirstScreen(Screen::Menu);
}

// The loop's exit code is dropped; the result is only whether the pass asked to go on.
bool FrontEndTest::Pass() {
    uintptr_t code = 0;
    return MainLoopPass(code);
}

void FrontEndTest::Passes(int count) {
    for (int i = 0; i < count; ++i) Pass();
}

void FrontEndTest::Tap(uint8_t code) {
    backend_.devices.Press(code);
    Pass();
    backend_.devices.Release(code);
    Pass();
}

void FrontEndTest::Type(const std::string& text) {
    for (char c : text) {
        bool shift = c == '>' || std::isupper(static_cast<unsigned char>(c));
        if (shift) backend_.devices.Press(platform::DIK_LSHIFT);
        Tap(KeyOf(c));
        if (shift) backend_.devices.Release(platform::DIK_LSHIFT);
    }
}

// The large negative move pins the cursor at the corner, so the second move of x/4, y/4 lands
// exactly on (x, y) wherever the cursor was; (276, 348) is a move of 69, 87. The asserts catch
// coordinates that are not multiples of 4.
void FrontEndTest::Click(int x, int y) {
    backend_.devices.Move(-10000, -10000);  // the cursor stops at (0, 0)
    Pass();
    backend_.devices.Move(x / 4, y / 4);
    Pass();
    ASSERT_EQ(TheInput.cursorX, x);
    ASSERT_EQ(TheInput.cursorY, y);
    backend_.devices.SetButton(0, true);
    Pass();
    backend_.devices.SetButton(0, false);
    Pass();
}

// Each box is emptied with Delete, typed and confirmed with Return before the next; the connect
// button comes last.
void FrontEndTest::JoinServer(const std::string& name, uint32_t address) {
    Click(400, 448);  // "Join a Veldrun game server"
    Click(400, 448);  // the name box
    Tap(platform::DIK_DELETE);
    Type(name);
    Tap(platform::DIK_RETURN);
    Click(400, 480);  // the address box
    Tap(platform::DIK_DELETE);
    Type(testing_support::DottedQuad(address));
    Tap(platform::DIK_RETURN);
    Click(460, 532);  // "Attempt to connect to the server"
}

// The peer accepts only after the connect click, then reads exactly the 36-byte join message so
// later reads start at the client's next message.
void FrontEndTest::JoinPeer(const std::string& name) {
    JoinServer(name, peer_.Address());
    ASSERT_TRUE(peer_.Accept());
    ASSERT_EQ(peer_.Read(36).size(), 36u);  // the join message
}

// The sleep is real time, since the loopback does not follow the virtual clock; the two passes
// then read what arrived.
void FrontEndTest::Deliver() {
    std::this_thread::sleep_for(std::chrono::milliseconds(40));
    Passes(2);
}

// The frame is 800 pixels wide, row by row; the top byte is masked off so only the 24 colour bits
// compare.
uint32_t FrontEndTest::FramePixel(int x, int y) const {
    return backend_.video.LastFrame()[static_cast<size_t>(y) * 800 + static_cast<size_t>(x)] &
           0xFFFFFF;
}

}  // namespace frontend_test
