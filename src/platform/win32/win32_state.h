// What the Win32 backend's services share: the one native window, as the HWND the DirectX
// interfaces are bound to.
#pragma once

namespace platform::win32 {

struct SharedWindow {
    void* window = nullptr;  // the HWND; null while there is none
    void* instance = nullptr;  // the program's HINSTANCE
};

}  // namespace platform::win32
