// What the Win32 backend's services share: the one native window, as the HWND the DirectX
// interfaces are bound to, and the input devices a message box must release.
#pragma once

namespace platform::win32 {

class Win32InputDevices;

struct SharedWindow {
    void* window = nullptr;    // the HWND; null while there is none
    void* instance = nullptr;  // the program's HINSTANCE
    // The exclusive keyboard and mouse, released while a message box waits for the person.
    Win32InputDevices* devices = nullptr;
};

}  // namespace platform::win32
