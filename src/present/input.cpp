// The snapshots, the key tests and the cursor.
#include "present/input.h"

#include <cstring>
#include <utility>

#include "platform/platform.h"
#include "present/display.h"

Input TheInput;

namespace {
constexpr const char* kCursorFile = "bitmaps\\mouse\\mouse_01.bmp";
}

// keys and previousKeys start on the two halves of keyStates, and Poll only swaps which half each
// points at, so no snapshot is ever copied.
Input::Input()
    : keys(&keyStates[0]),
      previousKeys(&keyStates[1]),
      mouse(&mouseStates[0]),
      previousMouse(&mouseStates[1]) {
    // With both key snapshots zeroed, the first Poll compares against an all-up previous state, so
    // every key down at that time counts as newly pressed.
    std::memset(keyStates, 0, sizeof keyStates);
}

int Input::Init(platform::WindowHandle window) {
    platform::InputDevices& devices = platform::Current().Devices();
    devices.Open(window);
    devices.Acquire(platform::Device::Keyboard);
    devices.Acquire(platform::Device::Mouse);
    return 0;
}

int Input::Shutdown() {
    platform::InputDevices& devices = platform::Current().Devices();
    devices.Unacquire(platform::Device::Keyboard);
    devices.Unacquire(platform::Device::Mouse);
    devices.Close();
    return 0;
}

template <typename Read>
int Input::ReadDevice(platform::Device device, Read read) {
    using platform::DeviceResult;
    DeviceResult result = read();
    if (result == DeviceResult::Ok) return 0;
    if (result == DeviceResult::Pending) return -1;
    // A lost or unacquired device gets one re-acquire and then one more read. When another
    // application holds priority the poll gives up with -1. Any other re-acquire result returns 0.
    if (result == DeviceResult::InputLost || result == DeviceResult::NotAcquired) {
        DeviceResult acquired = platform::Current().Devices().Acquire(device);
        if (acquired == DeviceResult::OtherAppHasPriority) return -1;
        if (acquired == DeviceResult::Ok) read();
    }
    return 0;
}

int Input::Poll() {
    platform::InputDevices& devices = platform::Current().Devices();
    // After the swap, the buffer read last time becomes the previous snapshot and the new read
    // overwrites the older one. A -1 here returns before the mouse is swapped.
    std::swap(keys, previousKeys);
    if (ReadDevice(platform::Device::Keyboard, [&] { return devices.ReadKeyboard(*keys); }) != 0) {
        return -1;
    }

    std::swap(mouse, previousMouse);
    if (ReadDevice(platform::Device::Mouse, [&] { return devices.ReadMouse(*mouse); }) != 0) {
        return -1;
    }
    // Sensitivity scales the relative motion before it moves the cursor. The cast truncates toward
    // zero, so with 0.5 a move of 3 becomes 1 and a move of -1 becomes 0.
    mouse->lX = static_cast<int32_t>(static_cast<float>(mouse->lX) * sensitivity);
    mouse->lY = static_cast<int32_t>(static_cast<float>(mouse->lY) * sensitivity);

    const RECT& bounds = TheDisplay.screenRect;
    // The cursor is clamped with right and bottom exclusive: with left 0 and right 640, cursorX
    // 700 becomes 639 and -5 becomes 0.
    cursorX += mouse->lX;
    if (cursorX < bounds.left) cursorX = bounds.left;
    if (cursorX >= bounds.right) cursorX = bounds.right - 1;
    cursorY += mouse->lY;
    if (cursorY < bounds.top) cursorY = bounds.top;
    if (cursorY >= bounds.bottom) cursorY = bounds.bottom - 1;
    return 0;
}

bool Input::KeyDown(int code) const {
    // Codes outside the snapshot read as up instead of indexing past it.
    if (code < 0 || code >= platform::kKeyCount) return false;
    return ((*keys)[code] & platform::kDownBit) != 0;
}

bool Input::KeyPressed(int code) const {
    if (!KeyDown(code)) return false;
    // The XOR keeps only bits that changed since the previous poll. Since the key is down now, a
    // changed down bit means it was up before.
    return (((*keys)[code] ^ (*previousKeys)[code]) & platform::kDownBit) != 0;
}

bool Input::ButtonDown(int button) const {
    // Only indices 0 to 3 are tested; any other button reads as up.
    if (button < 0 || button >= 4) return false;
    return (mouse->rgbButtons[button] & platform::kDownBit) != 0;
}

bool Input::ButtonPressed(int button) const {
    if (!ButtonDown(button)) return false;
    return ((mouse->rgbButtons[button] ^ previousMouse->rgbButtons[button]) & platform::kDownBit) !=
           0;
}

bool Input::LoadCursor() {
    // Repeated calls load the cursor only once, while no surface is held.
    if (cursorImage.surface == nullptr) {
        TheDisplay.LoadImage(&cursorImage, kCursorFile);
        TheDisplay.SetColorKey(cursorImage);
    }
    return true;
}

bool Input::ReleaseCursor() {
    if (cursorImage.surface != nullptr) TheDisplay.ReleaseImage(&cursorImage);
    return true;
}

void Input::DrawCursor() {
    // Nothing is drawn until LoadCursor has produced a surface, nor while the cursor is hidden.
    if (cursorImage.surface != nullptr && cursorVisible) {
        TheDisplay.DrawImage(&cursorImage, cursorX, cursorY, true);
    }
}
