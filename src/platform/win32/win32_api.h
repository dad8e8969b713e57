// The Win32 headers as the backend includes them: after the platform layer's own headers (whose
// message and key constants share the system's names and values), with the system's A/W switch
// macros that would rename the window system's methods taken away. The backend calls the ANSI
// functions by their full names (RegisterClassA, PeekMessageA, MessageBoxA...).
#pragma once

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#undef RegisterClass
#undef UnregisterClass
#undef CreateWindow
#undef PeekMessage
#undef DispatchMessage
#undef DefWindowProc
#undef SendMessage
#undef PostMessage
#undef MessageBox
// The message, button and key names the platform layer shares with the system are the system's
// macros from here on, with the same values.
