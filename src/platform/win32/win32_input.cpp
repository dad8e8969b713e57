// DirectInput 7 keyboard and mouse.
#include "platform/win32/win32_input.h"

#include <cstring>

#include "platform/win32/win32_api.h"

namespace platform::win32 {

namespace {

// Key presses buffered between two reads: a tap shorter than a frame still reads as down once.
constexpr DWORD kKeyBufferSize = 64;

// Codes not listed here, including every other failure, read as not acquired.
DeviceResult ResultOf(HRESULT result) {
    switch (result) {
        case DI_OK:
        case S_FALSE:  // already acquired
            return DeviceResult::Ok;
        case DIERR_INPUTLOST:
            return DeviceResult::InputLost;
        case DIERR_OTHERAPPHASPRIO:
            return DeviceResult::OtherAppHasPriority;
        case E_PENDING:
            return DeviceResult::Pending;
        default:
            return DeviceResult::NotAcquired;
    }
}

// Creates one device on the window; null when the system refuses any step.
IDirectInputDevice7A* CreateDevice(IDirectInput7A* directInput, REFGUID which,
                                   const DIDATAFORMAT& format, HWND window) {
    void* created = nullptr;
    if (FAILED(directInput->CreateDeviceEx(which, IID_IDirectInputDevice7A, &created, nullptr))) {
        return nullptr;
    }
    auto* device = static_cast<IDirectInputDevice7A*>(created);
    // On failure the device is released here, so a caller gets either null or a device that is
    // ready to acquire.
    if (FAILED(device->SetDataFormat(&format)) ||
        FAILED(device->SetCooperativeLevel(window, DISCL_EXCLUSIVE | DISCL_FOREGROUND))) {
        device->Release();
        return nullptr;
    }
    return device;
}

}  // namespace

Win32InputDevices::~Win32InputDevices() {
    Close();
}

void Win32InputDevices::Open(WindowHandle) {
    // Opening again first releases the earlier interfaces.
    Close();
    // The argument is not used; the window comes from the shared state.
    HWND window = static_cast<HWND>(shared_.window);
    void* created = nullptr;
    if (window == nullptr ||
        FAILED(DirectInputCreateEx(static_cast<HINSTANCE>(shared_.instance), DIRECTINPUT_VERSION,
                                   IID_IDirectInput7A, &created, nullptr))) {
        return;
    }
    directInput_ = static_cast<IDirectInput7A*>(created);
    keyboard_ = CreateDevice(directInput_, GUID_SysKeyboard, c_dfDIKeyboard, window);
    // Either device may be null while the other works; every later call checks for null.
    mouse_ = CreateDevice(directInput_, GUID_SysMouse, c_dfDIMouse, window);
    if (keyboard_ != nullptr) {
        DIPROPDWORD size{};
        size.diph.dwSize = sizeof size;
        size.diph.dwHeaderSize = sizeof size.diph;
        size.diph.dwHow = DIPH_DEVICE;
        size.dwData = kKeyBufferSize;
        // The buffer size must be set before the keyboard is acquired, or the device keeps no
        // buffered presses for ReadKeyboard; the result is not checked.
        keyboard_->SetProperty(DIPROP_BUFFERSIZE, &size.diph);
    }
}

void Win32InputDevices::Close() {
    // Each device is unacquired before it is released.
    for (IDirectInputDevice7A** device : {&keyboard_, &mouse_}) {
        if (*device == nullptr) continue;
        (*device)->Unacquire();
        (*device)->Release();
        *device = nullptr;
    }
    if (directInput_ != nullptr) directInput_->Release();
    directInput_ = nullptr;
}

void Win32InputDevices::UnacquireAll() {
    Unacquire(Device::Keyboard);
    Unacquire(Device::Mouse);
}

IDirectInputDevice7A* Win32InputDevices::DeviceOf(Device device) const {
    // Any value other than Keyboard selects the mouse.
    return device == Device::Keyboard ? keyboard_ : mouse_;
}

DeviceResult Win32InputDevices::Acquire(Device device) {
    IDirectInputDevice7A* target = DeviceOf(device);
    if (target == nullptr) return DeviceResult::NotAcquired;
    HRESULT result = target->Acquire();
    // Only a fresh DI_OK acquire flushes; S_FALSE means the keyboard was already held and its
    // buffered presses are kept.
    if (result == DI_OK && device == Device::Keyboard) {
        // Presses from before the acquire do not count.
        DWORD count = INFINITE;
        // A null buffer with an INFINITE count empties the buffer without reading it.
        target->GetDeviceData(sizeof(DIDEVICEOBJECTDATA), nullptr, &count, 0);
    }
    return ResultOf(result);
}

void Win32InputDevices::Unacquire(Device device) {
    if (IDirectInputDevice7A* target = DeviceOf(device)) target->Unacquire();
}

DeviceResult Win32InputDevices::ReadKeyboard(uint8_t (&keys)[kKeyCount]) {
    if (keyboard_ == nullptr) return DeviceResult::NotAcquired;
    // The state gives each key's current up or down flag.
    DeviceResult result = ResultOf(keyboard_->GetDeviceState(sizeof keys, keys));
    if (result != DeviceResult::Ok) return result;
    DIDEVICEOBJECTDATA pressed[kKeyBufferSize];
    DWORD count = kKeyBufferSize;
    // Presses buffered since the last read are then ORed in, so a key pressed and released between
    // two reads still shows as down.
    if (SUCCEEDED(keyboard_->GetDeviceData(sizeof pressed[0], pressed, &count, 0))) {
        // The bound also holds the loop inside the array if a larger count is returned.
        for (DWORD i = 0; i < count && i < kKeyBufferSize; ++i) {
            // The key offset is masked to its low byte before it indexes keys.
            if ((pressed[i].dwData & kDownBit) != 0) keys[pressed[i].dwOfs & 0xFF] |= kDownBit;
        }
    }
    return result;
}

DeviceResult Win32InputDevices::ReadMouse(MouseState& mouse) {
    if (mouse_ == nullptr) return DeviceResult::NotAcquired;
    DIMOUSESTATE state{};
    DeviceResult result = ResultOf(mouse_->GetDeviceState(sizeof state, &state));
    if (result != DeviceResult::Ok) return result;
    mouse.lX = state.lX;
    mouse.lY = state.lY;
    mouse.lZ = state.lZ;
    // The button bytes are copied by the destination's size.
    std::memcpy(mouse.rgbButtons, state.rgbButtons, sizeof mouse.rgbButtons);
    return result;
}

}  // namespace platform::win32
