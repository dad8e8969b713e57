// The menu's and the lobby's wrappers: images, frame clock, set-up and cursor on the way in, the
// reverse on the way out, and one frame with its drawing.
#include "frontend/front_end.h"

#include "core/frame_clock.h"
#include "core/screens.h"
#include "frontend/lobby_screen.h"
#include "frontend/menu_screen.h"
#include "net/lobby_messages.h"
#include "net/pumps.h"
#include "platform/platform.h"
#include "present/display.h"
#include "present/input.h"

namespace {
// The client's subsystem shutdown, stored at registration and run by RunMenuQuit when it is set.
int (*shutdownClient)() = nullptr;
}

int EnterMenuScreen() {
    TheDisplay.LoadMenuImages();
    // The clock is reset after the images load, so the first FrameDelta leaves out the loading
    // time.
    ResetFrameClock();
    TheMenuScreen.Setup();
    TheInput.cursorVisible = true;
    return 0;
}

int LeaveMenuScreen() {
    // Undoes EnterMenuScreen: the cursor, then the images, then the screen's own set-up.
    TheInput.cursorVisible = false;
    TheDisplay.ReleaseMenuImages();
    TheMenuScreen.Teardown();
    return 0;
}

int MenuScreenFrame() {
    // When Update returns false, nothing is drawn or flipped this frame.
    if (TheMenuScreen.Update()) {
        TheMenuScreen.Draw();
        TheInput.DrawCursor();
        TheDisplay.Flip();
    }
    return 0;
}

int EnterLobbyScreen() {
    TheDisplay.LoadLobbyImages();
    ResetFrameClock();
    TheLobbyScreen.Setup();
    TheInput.cursorVisible = true;
    return 0;
}

int LeaveLobbyScreen() {
    TheInput.cursorVisible = false;
    TheDisplay.ReleaseLobbyImages();
    TheLobbyScreen.Teardown();
    return 0;
}

int LobbyScreenFrame() {
    // Server messages are handled before the lobby's own update, and lobbyClosed is checked only
    // after the pump.
    PumpLobbyMessages();
    // The game may have replaced the lobby during the pump.
    if (!lobbyClosed && TheLobbyScreen.Update()) {
        TheLobbyScreen.Draw();
        TheInput.DrawCursor();
        TheDisplay.Flip();
    }
    return 0;
}

void RegisterFrontEndScreens(int (*shutdownSystems)()) {
    shutdownClient = shutdownSystems;
    RegisterScreen(Screen::Menu,
                   ScreenOperations{EnterMenuScreen, LeaveMenuScreen, MenuScreenFrame});
    RegisterScreen(Screen::Lobby,
                   ScreenOperations{EnterLobbyScreen, LeaveLobbyScreen, LobbyScreenFrame});
}

void RunMenuQuit() {
    // The handle is read first, before the leave and the shutdown run, and the close is posted to
    // it.
    const platform::WindowHandle window = TheDisplay.window;
    LeaveMenuScreen();
    if (shutdownClient != nullptr) shutdownClient();
    platform::Current().Window().PostMessage(window, platform::WM_CLOSE, 0, 0);
    // A short 10 ms sleep after posting the close.
    platform::Current().Time().Sleep(10);
}

void DeleteMenuItems() {
    // reset on an already empty pointer does nothing, so this exit action is harmless when the
    // list is gone.
    TheMenuScreen.items.reset();
}
void DeleteLobbyItems() {
    TheLobbyScreen.items.reset();
}
