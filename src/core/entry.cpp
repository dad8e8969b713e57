// The entry point, the window procedure, and the start-up and shutdown orders.
#include "core/entry.h"

#include <cstdlib>
#include <ctime>

#include "core/frame_clock.h"
#include "core/main_loop.h"
#include "core/screens.h"
#include "frontend/front_end.h"
#include "game/game_screen.h"
#include "net/connection.h"
#include "platform/platform.h"
#include "present/bitmap_font.h"
#include "present/display.h"
#include "present/input.h"
#include "present/sound_system.h"

namespace {
constexpr const char* kClassName = "Veldrun";
}

int RegisterWindowClass(platform::WindowProcedure procedure, const char* className) {
    return platform::Current().Window().RegisterClass(className, procedure) ? 0 : -1;
}

intptr_t WindowProcedure(platform::WindowHandle window, uint32_t message, uintptr_t wParam,
                         intptr_t lParam) {
    platform::WindowSystem& windows = platform::Current().Window();
    switch (message) {
        case platform::WM_CREATE:
            return 0;
        case platform::WM_DESTROY:
            windows.PostQuitMessage(0);
            return 0;
        case platform::WM_CLOSE:
            windows.DestroyWindow(window);
            return 0;
        case platform::WM_KEYDOWN:
        case platform::WM_CHAR:
            return 0;  // keys are read from the keyboard device, not from messages
        default:
            return windows.DefWindowProc(window, message, wParam, lParam);
    }
}

int InitializeSystems(platform::WindowHandle window) {
    TheDisplay.window = window;
    TheDisplay.width = 800;
    TheDisplay.height = 600;
    TheDisplay.Init();
    TheBitmapFont.Load();
    TheSoundSystem.Init(window);
    TheInput.Init(window);
    TheInput.LoadCursor();
    ResetFrameClock();
    if (TheConnection.Startup(ShutdownSystems) != 0) {
        // Without the socket system there is nothing to play: the box has been shown and the
        // systems shut down, so the client ends here, its window gone and the quit posted.
        QuitRequested = true;
        platform::Current().Window().DestroyWindow(window);
        return -1;
    }
    return 0;
}

int ShutdownSystems() {
    TheInput.ReleaseCursor();
    TheBitmapFont.Unload();
    TheDisplay.Shutdown();
    TheSoundSystem.Shutdown();
    TheInput.Shutdown();
    TheConnection.Close();
    return 0;
}

int ClientMain() {
    platform::WindowSystem& windows = platform::Current().Window();
    if (RegisterWindowClass(WindowProcedure, kClassName) == -1) {
        windows.MessageBox("Critical Error: RegisterClass Failed", kClassName, platform::MB_OK);
        return 0;
    }
    platform::WindowHandle window = windows.CreateWindow(kClassName, kClassName);
    if (window == 0) {
        // Without its window the client could show nothing and read no input: it would run
        // unseen until killed. It says so and ends instead.
        windows.MessageBox("Critical Error: CreateWindow Failed", kClassName, platform::MB_OK);
        windows.UnregisterClass(kClassName);
        return 1;
    }
    windows.HideSystemCursor();
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    QuitRequested = false;
    if (InitializeSystems(window) == 0) {
        RegisterFrontEndScreens(ShutdownSystems);
        RegisterGameScreen();
        EnterFirstScreen(Screen::Menu);
    }

    uintptr_t exitCode = 0;
    while (MainLoopPass(exitCode)) {
    }
    windows.UnregisterClass(kClassName);
    return static_cast<int>(exitCode);
}
