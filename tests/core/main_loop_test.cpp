// The main loop: one window message per pass, the frame clock every pass, no frame work once
// quitting, and the entry point's way in and out.
#include "core/main_loop.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/entry.h"
#include "core/frame_clock.h"
#include "core/screens.h"
#include "platform/scripted/scripted_backend.h"
#include "present/display.h"
#include "present/input.h"
#include "present/sound_system.h"
#include "support/bmp_fixture.h"
#include "support/temp_dir.h"

namespace {

int framesRun = 0;
std::vector<float> deltas;

int CountingFrame() {
    ++framesRun;
    deltas.push_back(FrameDelta);
    return 0;
}

// What the menu's Quit does: quit, shut down, ask the window to close.
int QuittingFrame() {
    ++framesRun;
    QuitRequested = true;
    ShutdownSystems();
    platform::WindowSystem& windows = platform::Current().Window();
    windows.PostMessage(windows.Handle(), platform::WM_CLOSE, 0, 0);
    platform::Current().Time().Sleep(10);
    return 0;
}

class MainLoop : public ::testing::Test {
protected:
    void SetUp() override {
        platform::Install(&backend_);
        framesRun = 0;
        deltas.clear();
        QuitRequested = false;
    }
    void TearDown() override {
        ShutdownSystems();  // a run ended by the system's close leaves the subsystems started
        ScreenFunction = nullptr;
        QuitRequested = false;
        platform::Install(nullptr);
    }
    void OpenWindow() {
        ASSERT_EQ(RegisterWindowClass(WindowProcedure, "Veldrun"), 0);
        ASSERT_NE(backend_.window.CreateWindow("Veldrun", "Veldrun"), 0u);
        ResetFrameClock();
    }
    // The pictures the start-up loads (the star field, the font and the cursor) and those of the
    // first screen, the menu.
    void WriteStartupBitmaps() {
        for (const char* name :
             {"bitmaps/game/star_back.bmp", "bitmaps/game/star_p0.bmp", "bitmaps/game/star_p1.bmp",
              "bitmaps/font/font_00.bmp", "bitmaps/mouse/mouse_01.bmp", "bitmaps/menu/m_back.bmp",
              "bitmaps/menu/m1_back.bmp", "bitmaps/menu/m_pop_back.bmp",
              "bitmaps/interface/join_button.bmp", "bitmaps/interface/conf_button.bmp",
              "bitmaps/interface/quit_button.bmp", "bitmaps/interface/canc_button.bmp",
              "bitmaps/interface/ip_textbox.bmp", "bitmaps/interface/conn_button.bmp",
              "bitmaps/interface/ok_button.bmp"}) {
            folder_.WriteFile(name, testing_support::MakeSolidBmp(16, 16, 0x204060));
        }
    }
    testing_support::TempDir folder_;
    platform::ScriptedBackend backend_;
};

TEST_F(MainLoop, TakesOneMessagePerPassAndRunsAWholeFrameEachTime) {
    OpenWindow();
    for (int i = 0; i < 3; ++i) backend_.native.events.push_back({0, platform::WM_MOUSEMOVE, 0, 0});
    ScreenFunction = CountingFrame;
    uintptr_t code = 0;
    for (int pass = 1; pass <= 3; ++pass) {
        ASSERT_TRUE(MainLoopPass(code));
        EXPECT_EQ(backend_.native.events.size(), static_cast<size_t>(3 - pass));
    }
    EXPECT_EQ(framesRun, 3);
    ASSERT_EQ(deltas.size(), 3u);
    EXPECT_FLOAT_EQ(deltas[0], 0.0f);    // nothing passed since the reset
    EXPECT_FLOAT_EQ(deltas[1], 0.010f);  // the previous pass's sleep
    EXPECT_FLOAT_EQ(deltas[2], 0.010f);
}

TEST_F(MainLoop, AfterQuitOnlyMessagesAndTheClockRunUntilTheQuitMessage) {
    OpenWindow();
    ScreenFunction = QuittingFrame;
    uintptr_t code = 99;
    int passes = 0;
    while (MainLoopPass(code)) {
        ++passes;
        ASSERT_LT(passes, 20);
        backend_.clock.Advance(0.005);
    }
    EXPECT_EQ(framesRun, 1);
    EXPECT_EQ(code, 0u);
    EXPECT_FALSE(backend_.native.created);
    EXPECT_EQ(passes, 2);  // the quitting frame's pass, then the WM_CLOSE pass
    // The last pass (the quit message) still measured the clock: two sleeps and the advance.
    EXPECT_FLOAT_EQ(FrameDelta, 0.025f);
}

TEST_F(MainLoop, ClosingTheWindowFromTheSystemEndsTheClient) {
    WriteStartupBitmaps();
    backend_.native.events.push_back({0, platform::WM_MOUSEMOVE, 0, 0});
    backend_.native.events.push_back({0, platform::WM_SYSCOMMAND, platform::SC_CLOSE, 0});
    EXPECT_EQ(ClientMain(), 0);
    EXPECT_FALSE(backend_.native.created);
    EXPECT_FALSE(backend_.native.registered);
    EXPECT_FALSE(backend_.native.systemCursorShown);
    EXPECT_GE(backend_.video.presentCount, 2);
    EXPECT_TRUE(backend_.native.messageBoxes.empty());
}

TEST_F(MainLoop, PollsTheInputBeforeTheScreenFunction) {
    OpenWindow();
    platform::Current().Devices().Open(1);
    ASSERT_EQ(backend_.devices.Acquire(platform::Device::Keyboard), platform::DeviceResult::Ok);
    backend_.devices.Press(platform::DIK_W);
    static bool seenDown = false;
    seenDown = false;
    ScreenFunction = [] {
        seenDown = TheInput.KeyPressed(platform::DIK_W);
        return 0;
    };
    uintptr_t code = 0;
    ASSERT_TRUE(MainLoopPass(code));
    EXPECT_TRUE(seenDown);
    platform::Current().Devices().Close();
}

TEST_F(MainLoop, RefusedWindowClassShowsTheBoxAndReturnsZero) {
    backend_.native.refuseRegister = true;
    EXPECT_EQ(ClientMain(), 0);
    ASSERT_EQ(backend_.native.messageBoxes.size(), 1u);
    EXPECT_EQ(backend_.native.messageBoxes[0].text, "Critical Error: RegisterClass Failed");
    EXPECT_EQ(backend_.native.messageBoxes[0].caption, "Veldrun");
    EXPECT_FALSE(backend_.native.created);
}

// A display that turns the window away (an X server resetting as it is reached) must not leave
// the client running unseen.
TEST_F(MainLoop, RefusedWindowShowsTheBoxAndEndsWithOne) {
    backend_.native.refuseCreate = true;
    EXPECT_EQ(ClientMain(), 1);
    ASSERT_EQ(backend_.native.messageBoxes.size(), 1u);
    EXPECT_EQ(backend_.native.messageBoxes[0].text, "Critical Error: CreateWindow Failed");
    EXPECT_FALSE(backend_.native.registered);
}

}  // namespace
