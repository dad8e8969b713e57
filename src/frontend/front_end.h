// The menu's and the lobby's enter, leave and frame operations, their registration with the
// screen switch, and their exit actions.
#pragma once

int EnterMenuScreen();
int LeaveMenuScreen();
int MenuScreenFrame();
int EnterLobbyScreen();
int LeaveLobbyScreen();
int LobbyScreenFrame();

// Registers the menu and the lobby with the screen switch. `shutdownSystems` is the client's
// subsystem shutdown, which the menu's Quit runs.
void RegisterFrontEndScreens(int (*shutdownSystems)());

// The end of the menu's Quit, once QuitRequested is set: leave the menu, shut the subsystems down
// and ask the window to close.
void RunMenuQuit();

// Exit actions: the screens' item lists, if they still exist.
void DeleteMenuItems();
void DeleteLobbyItems();
