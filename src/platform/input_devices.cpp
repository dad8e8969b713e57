// The acquisition rules shared by the backends' keyboard and mouse.
#include "platform/input_devices.h"

namespace platform {

void FocusedInputDevices::Open(WindowHandle) {
    open_ = true;
    // The window handle is not used. Both devices restart unacquired and not lost.
    keyboard_ = mouse_ = State{};
}

void FocusedInputDevices::Close() {
    // Unacquire runs before open_ is cleared, so StopDevice is called for each device still
    // acquired.
    Unacquire(Device::Keyboard);
    Unacquire(Device::Mouse);
    open_ = false;
}

DeviceResult FocusedInputDevices::Acquire(Device device) {
    if (!open_) return DeviceResult::NotAcquired;
    State& state = StateOf(device);
    // An acquired device answers Ok here even without the focus. Check catches the loss on the
    // next read.
    if (state.acquired) return DeviceResult::Ok;
    if (!HasFocus()) return DeviceResult::OtherAppHasPriority;
    // A focus loss since the last look loses the devices still acquired, not this one.
    if (TakeFocusLoss()) LoseDevices();
    // This clears any lost flag left on this device, so its next read is Ok rather than InputLost.
    state = State{true, false};
    StartDevice(device);
    return DeviceResult::Ok;
}

void FocusedInputDevices::Unacquire(Device device) {
    State& state = StateOf(device);
    // StopDevice is called at most once per acquisition.
    if (!state.acquired) return;
    state.acquired = false;
    StopDevice(device);
}

void FocusedInputDevices::LoseDevices() {
    for (Device device : {Device::Keyboard, Device::Mouse}) {
        State& state = StateOf(device);
        if (!state.acquired) continue;
        Unacquire(device);
        // The flag is set after Unacquire so that the next Check reports InputLost once.
        state.lost = true;
    }
}

DeviceResult FocusedInputDevices::Check(Device device) {
    // The focus is checked only when this device is acquired. Example: with both devices acquired
    // and the focus gone, ReadKeyboard loses both and says InputLost. ReadMouse then also says
    // InputLost, and later reads say NotAcquired.
    if (StateOf(device).acquired && (TakeFocusLoss() || !HasFocus())) LoseDevices();
    State& state = StateOf(device);
    if (state.lost) {
        state.lost = false;
        return DeviceResult::InputLost;
    }
    return state.acquired ? DeviceResult::Ok : DeviceResult::NotAcquired;
}

DeviceResult FocusedInputDevices::ReadKeyboard(uint8_t (&keys)[kKeyCount]) {
    DeviceResult result = Check(Device::Keyboard);
    // `keys` is left untouched unless the device is Ok.
    if (result == DeviceResult::Ok) SampleKeyboard(keys);
    return result;
}

DeviceResult FocusedInputDevices::ReadMouse(MouseState& mouse) {
    DeviceResult result = Check(Device::Mouse);
    if (result == DeviceResult::Ok) SampleMouse(mouse);
    return result;
}

}  // namespace platform
