// The Win32 and DirectX headers as the backend includes them. The platform layer's window and
// key headers come first: their message, button and key constants share the system's names and
// values, and from here on those names are the system's macros. The system's A/W switch macros
// that would rename the window system's methods are taken away; the backend calls the ANSI
// functions by their full names (RegisterClassA, PeekMessageA, MessageBoxA...).
#pragma once

#include "platform/key_codes.h"
#include "platform/window.h"

// The system's headers need windows.h first.
// clang-format off
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#include <mmsystem.h>
#include <mmreg.h>
#include <ddraw.h>
#include <dsound.h>
#define DIRECTINPUT_VERSION 0x0700
#include <dinput.h>
// clang-format on

#undef RegisterClass
#undef UnregisterClass
#undef CreateWindow
#undef PeekMessage
#undef DispatchMessage
#undef DefWindowProc
#undef SendMessage
#undef PostMessage
#undef MessageBox
