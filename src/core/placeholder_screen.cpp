// PLACEHOLDER until the main menu exists: the drifting star field, the cursor, and Escape to quit.
#include "core/placeholder_screen.h"

#include "core/entry.h"
#include "core/frame_clock.h"
#include "core/screens.h"
#include "platform/platform.h"
#include "present/display.h"
#include "present/input.h"

namespace {

constexpr float kDriftPerSecond = 40.0f;
float drift = 0.0f;

int PlaceholderEnter() {
    ResetFrameClock();
    TheInput.cursorVisible = true;
    return 0;
}

int PlaceholderLeave() {
    TheInput.cursorVisible = false;
    return 0;
}

// The menu's Quit: stop the per-frame work, shut the subsystems down, close the window.
void Quit() {
    QuitRequested = true;
    PlaceholderLeave();
    ShutdownSystems();
    platform::Current().Window().PostMessage(TheDisplay.window, platform::WM_CLOSE, 0, 0);
    platform::Current().Time().Sleep(10);
}

int PlaceholderFrame() {
    if (TheInput.KeyPressed(platform::DIK_ESCAPE)) {
        Quit();
        return 0;
    }
    drift += kDriftPerSecond * FrameDelta;
    TheDisplay.DrawStarField(static_cast<int>(drift), static_cast<int>(drift / 2));
    TheInput.DrawCursor();
    TheDisplay.Flip();
    return 0;
}

}  // namespace

void RegisterPlaceholderScreen() {
    drift = 0.0f;
    RegisterScreen(Screen::Menu,
                   ScreenOperations{PlaceholderEnter, PlaceholderLeave, PlaceholderFrame});
}
