// The keyboard and mouse on DirectInput 7, in exclusive foreground mode and read as whole device
// states. Acquisition and the lost-device rules are DirectInput's own: the results map one to one.
#pragma once

#include "platform/input_devices.h"
#include "platform/win32/win32_state.h"

struct IDirectInput7A;
struct IDirectInputDevice7A;

namespace platform::win32 {

class Win32InputDevices : public InputDevices {
public:
    explicit Win32InputDevices(SharedWindow& shared) : shared_(shared) {}
    ~Win32InputDevices() override;
    void Open(WindowHandle window) override;
    void Close() override;
    DeviceResult Acquire(Device device) override;
    void Unacquire(Device device) override;
    DeviceResult ReadKeyboard(uint8_t (&keys)[kKeyCount]) override;
    DeviceResult ReadMouse(MouseState& mouse) override;
    // Gives the keyboard and the mouse back to the system (for a message box); the client's next
    // read finds them not acquired and acquires them again.
    void UnacquireAll();

private:
    IDirectInputDevice7A* DeviceOf(Device device) const;

    SharedWindow& shared_;
    IDirectInput7A* directInput_ = nullptr;
    IDirectInputDevice7A* keyboard_ = nullptr;
    IDirectInputDevice7A* mouse_ = nullptr;
};

}  // namespace platform::win32
