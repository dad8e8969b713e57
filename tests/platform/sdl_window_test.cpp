// The SDL window's events as window messages, on SDL's dummy video driver: a close request is
// answered ahead of queued input, and a held key's repeats do not pile up in the queue.
#include "platform/sdl/sdl_window.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace {

// Events are put on SDL's own queue with SDL_PushEvent and read back through TakeEvent, so no real
// keyboard or display is needed.
class SdlWindowEvents : public ::testing::Test {
protected:
    void SetUp() override {
        // The driver is chosen when the video subsystem starts, so the variable must be set before
        // SDL_InitSubSystem.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
        // Anything queued by start-up or an earlier test would otherwise be counted in the message
        // totals.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    void TearDown() override { SDL_QuitSubSystem(SDL_INIT_VIDEO); }

    // A real key press yields a key-down and a text-input event, so both are pushed; `repeat`
    // marks the key-down as an auto-repeat of a held key.
    static void PushKey(SDL_Scancode code, bool repeat) {
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.keysym.scancode = code;
        event.key.repeat = repeat ? 1 : 0;
        SDL_PushEvent(&event);
        SDL_Event text{};
        text.type = SDL_TEXTINPUT;
        text.text.text[0] = 'w';
        SDL_PushEvent(&text);
    }
    static void PushQuit() {
        SDL_Event event{};
        event.type = SDL_QUIT;
        SDL_PushEvent(&event);
    }
    // Every message the window hands out until it has none.
    std::vector<platform::WindowMessage> TakeAll() {
        std::vector<platform::WindowMessage> taken;
        platform::WindowMessage message;
        while (window_.TakeEvent(message)) taken.push_back(message);
        return taken;
    }

    platform::sdl::SharedWindow shared_;
    platform::sdl::SdlNativeWindow window_{shared_};
};

// One press of W, fifty repeats and one press of A: four messages mean every repeat and the text
// event behind it were dropped, leaving a press and a character for each key.
TEST_F(SdlWindowEvents, AHeldKeyGivesOnePressAndOneCharacter) {
    PushKey(SDL_SCANCODE_W, false);
    for (int i = 0; i < 50; ++i) PushKey(SDL_SCANCODE_W, true);
    PushKey(SDL_SCANCODE_A, false);
    std::vector<platform::WindowMessage> taken = TakeAll();
    ASSERT_EQ(taken.size(), 4u);
    EXPECT_EQ(taken[0].message, platform::WM_KEYDOWN);
    EXPECT_EQ(taken[0].lParam, SDL_SCANCODE_W);
    EXPECT_EQ(taken[1].message, platform::WM_CHAR);
    EXPECT_EQ(taken[2].message, platform::WM_KEYDOWN);
    EXPECT_EQ(taken[2].lParam, SDL_SCANCODE_A);
    EXPECT_EQ(taken[3].message, platform::WM_CHAR);
}

// Twenty keys give forty queued events, and the quit is pushed after them, yet it must come out
// first.
TEST_F(SdlWindowEvents, ACloseRequestGoesAheadOfQueuedInput) {
    for (int i = 0; i < 20; ++i) PushKey(static_cast<SDL_Scancode>(SDL_SCANCODE_A + i), false);
    PushQuit();
    platform::WindowMessage message;
    ASSERT_TRUE(window_.TakeEvent(message));
    EXPECT_EQ(message.message, platform::WM_SYSCOMMAND);
    EXPECT_EQ(message.wParam, platform::SC_CLOSE);
    // 40 is the twenty keys times a WM_KEYDOWN and a WM_CHAR each, so the close request skipped
    // ahead without dropping any input.
    EXPECT_EQ(TakeAll().size(), 40u) << "the input behind it is still handed out";
}

}  // namespace
