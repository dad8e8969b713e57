// PLACEHOLDER until the display and the main menu exist: opens the screen and fills it plainly.
#include "core/placeholder_screen.h"

#include <algorithm>

#include "core/frame_clock.h"
#include "core/screens.h"
#include "platform/platform.h"

namespace {

int PlaceholderEnter() {
    ResetFrameClock();
    return 0;
}

int PlaceholderLeave() { return 0; }

int PlaceholderFrame() {
    platform::Video& video = platform::Current().Screen();
    platform::PixelBuffer back = video.BackBuffer();
    for (int y = 0; y < back.height; ++y) {
        std::fill_n(back.pixels + y * back.pitch, back.width, 0x102030u);
    }
    video.Present();
    return 0;
}

}  // namespace

void PlaceholderDisplayInit() { platform::Current().Screen().Open(800, 600); }

void PlaceholderDisplayShutdown() { platform::Current().Screen().Close(); }

void RegisterPlaceholderScreen() {
    RegisterScreen(Screen::Menu, ScreenOperations{PlaceholderEnter, PlaceholderLeave,
                                                  PlaceholderFrame});
}
