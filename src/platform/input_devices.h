// The keyboard and the mouse read as whole device states, the way the client was built to read
// them: a 256-byte key state indexed by DirectInput key codes, relative mouse motion with four
// buttons, and devices that must be acquired and are lost when the window loses the focus.
#pragma once

#include <cstdint>

#include "platform/key_codes.h"
#include "platform/window.h"

namespace platform {

// Bit 7 of a key or button byte means down.
constexpr uint8_t kDownBit = 0x80;
constexpr int kKeyCount = 256;

struct MouseState {
    int32_t lX = 0;  // motion since the previous read
    int32_t lY = 0;
    int32_t lZ = 0;              // wheel, 120 per notch
    uint8_t rgbButtons[4] = {};  // 0 left, 1 right, 2 middle, 3 the first side button
};

enum class Device { Keyboard, Mouse };

// The outcome of an acquire or a read, named after the errors the client tells apart.
enum class DeviceResult {
    Ok,
    InputLost,    // the device was taken away (the window lost the focus) since the last read
    NotAcquired,  // the device has not been acquired
    OtherAppHasPriority,  // it cannot be acquired now: the window does not have the focus
    Pending,              // no data yet
};

class InputDevices {
  public:
    virtual ~InputDevices() = default;
    // Prepares both devices for the window; they start unacquired.
    virtual void Open(WindowHandle window) = 0;
    virtual void Close() = 0;
    virtual DeviceResult Acquire(Device device) = 0;
    virtual void Unacquire(Device device) = 0;
    virtual DeviceResult ReadKeyboard(uint8_t (&keys)[kKeyCount]) = 0;
    virtual DeviceResult ReadMouse(MouseState& mouse) = 0;
};

// The acquisition rules both backends share: a device is read only while acquired; losing the
// window's focus loses every acquired device (the next read says InputLost, later ones
// NotAcquired); acquiring needs the focus. A backend supplies the focus and the raw samples.
class FocusedInputDevices : public InputDevices {
  public:
    void Open(WindowHandle window) override;
    void Close() override;
    DeviceResult Acquire(Device device) override;
    void Unacquire(Device device) override;
    DeviceResult ReadKeyboard(uint8_t (&keys)[kKeyCount]) override;
    DeviceResult ReadMouse(MouseState& mouse) override;

  protected:
    virtual bool HasFocus() = 0;
    // True once after the window lost the focus (even if it has it again by now).
    virtual bool TakeFocusLoss() = 0;
    // Called when a device becomes acquired, so that what happened before does not count.
    virtual void StartDevice(Device device) = 0;
    virtual void StopDevice(Device device) = 0;
    virtual void SampleKeyboard(uint8_t (&keys)[kKeyCount]) = 0;
    // Motion since the previous sample.
    virtual void SampleMouse(MouseState& mouse) = 0;

  private:
    // Checks the focus and the acquisition before a read; Ok when the device may be read.
    DeviceResult Check(Device device);
    // Every acquired device is lost: its next read says InputLost.
    void LoseDevices();
    struct State {
        bool acquired = false;
        bool lost = false;  // taken away since the last read
    };
    State& StateOf(Device device) { return device == Device::Keyboard ? keyboard_ : mouse_; }

    bool open_ = false;
    State keyboard_;
    State mouse_;
};

}  // namespace platform
