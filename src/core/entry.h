// The client's entry point: the window, the subsystems' start-up and shutdown, and the main loop.
#pragma once

#include <cstdint>

#include "platform/window.h"

// The whole run of the client on the installed backend; returns the quit message's code, 0 when
// the window class cannot be registered, or 1 when the window cannot be created.
int ClientMain();

// Registers the window class with only its procedure set; 0 or -1.
int RegisterWindowClass(platform::WindowProcedure procedure, const char* className);

intptr_t WindowProcedure(platform::WindowHandle window, uint32_t message, uintptr_t wParam,
                         intptr_t lParam);

// Starts every subsystem in order; returns 0, or -1 when the socket system cannot start: then the
// box has been shown, the systems are shut down, the quit is requested and the window destroyed.
int InitializeSystems(platform::WindowHandle window);
// Stops every subsystem in order; called by the menu's Quit, never by the entry point.
int ShutdownSystems();
