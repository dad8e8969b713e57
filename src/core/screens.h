// The three screens and the switch between them: leave the old one, enter the new one, and store
// the new frame function for the main loop's next pass.
#pragma once

#include "platform/lock.h"

using ScreenFrameFunction = int (*)();

// The active screen's frame function; called once per main-loop pass.
extern ScreenFrameFunction ScreenFunction;
// Set by the menu's Quit: from then on the main loop runs no per-frame work.
extern bool QuitRequested;
// Held by the sound system while it changes its voice list.
extern platform::CriticalSection SoundLock;

enum class Screen { Menu = 0, Lobby = 1, Game = 2 };

struct ScreenOperations {
    int (*enter)() = nullptr;
    int (*leave)() = nullptr;
    int (*frame)() = nullptr;
};

// Called by the client at start-up, once per screen, before the first switch.
void RegisterScreen(Screen screen, ScreenOperations operations);
// The first screen: enter it and make its frame function the active one.
void EnterFirstScreen(Screen screen);
// A switch: the old screen's leave, the new screen's enter, the new frame function. A screen that
// is not registered is skipped; the switch is still recorded.
void SwitchScreen(Screen from, Screen to);

// The switches made so far and the last of them, for the code that watches the client run.
struct ScreenSwitchRecord {
    Screen from = Screen::Menu;
    Screen to = Screen::Menu;
};
extern int ScreenSwitchCount;
extern ScreenSwitchRecord LastScreenSwitch;
