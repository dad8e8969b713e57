// The main loop's pass.
#include "core/main_loop.h"

#include "core/frame_clock.h"
#include "core/screens.h"
#include "platform/platform.h"
#include "present/input.h"
#include "present/sound_system.h"

bool MainLoopPass(uintptr_t& exitCode) {
    platform::Backend& backend = platform::Current();
    platform::WindowSystem& window = backend.Window();
    platform::WindowMessage message;
    // Takes at most one window message per pass; the quit message ends the loop before any frame
    // work, and its wParam becomes the exit code.
    if (window.PeekMessage(message)) {
        if (message.message == platform::WM_QUIT) {
            exitCode = message.wParam;
            return false;
        }
        window.DispatchMessage(message);
    }
    MeasureFrameDelta();
    // After a quit request the loop still takes messages and sleeps until the quit message
    // arrives.
    if (!QuitRequested) {
        TheInput.Poll();
        TheSoundSystem.Update();
        if (ScreenFunction != nullptr) ScreenFunction();
    }
    backend.Time().Sleep(10);
    return true;
}
