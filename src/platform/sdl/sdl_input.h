// The keyboard and mouse on SDL2: the keyboard state array translated to DirectInput codes, the
// mouse in relative mode, the wheel gathered from events, and focus loss as lost devices.
#pragma once

#include "platform/input_devices.h"
#include "platform/sdl/sdl_state.h"

union SDL_Event;

namespace platform::sdl {

class SdlInputDevices : public FocusedInputDevices {
  public:
    explicit SdlInputDevices(SharedWindow& shared) : shared_(shared) {}
    ~SdlInputDevices() override;
    void Open(WindowHandle window) override;
    void Close() override;

  protected:
    bool HasFocus() override;
    bool TakeFocusLoss() override;
    void StartDevice(Device device) override;
    void StopDevice(Device device) override;
    void SampleKeyboard(uint8_t (&keys)[kKeyCount]) override;
    void SampleMouse(MouseState& mouse) override;

  private:
    // Sees every event as SDL queues it: wheel motion and focus loss, which the window's message
    // pump would otherwise consume.
    static int Watch(void* self, SDL_Event* event);

    SharedWindow& shared_;
    bool watching_ = false;
    int wheel_ = 0;
    bool focusLost_ = false;
};

}  // namespace platform::sdl
