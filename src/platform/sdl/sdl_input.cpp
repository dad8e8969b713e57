// SDL2 keyboard and mouse read as device states.
#include "platform/sdl/sdl_input.h"

#include <SDL.h>

#include <cstring>

#include "platform/sdl/sdl_keys.h"

namespace platform::sdl {

namespace {
constexpr int kWheelStep = 120;  // motion per wheel notch, as the client's mouse reports it
}

SdlInputDevices::~SdlInputDevices() {
    Close();
}

// The watch flag keeps repeated opens from registering the same watch twice.
void SdlInputDevices::Open(WindowHandle window) {
    FocusedInputDevices::Open(window);
    if (!watching_) {
        SDL_AddEventWatch(&SdlInputDevices::Watch, this);
        watching_ = true;
    }
}

// Removing the watch stops SDL from calling Watch with this object once it is gone; the destructor
// relies on this.
void SdlInputDevices::Close() {
    FocusedInputDevices::Close();
    if (watching_) {
        SDL_DelEventWatch(&SdlInputDevices::Watch, this);
        watching_ = false;
    }
}

// Flipped wheels are negated so a positive notch count means the same direction on every device;
// two notches add 240 to the gathered wheel.
int SdlInputDevices::Watch(void* self, SDL_Event* event) {
    auto* devices = static_cast<SdlInputDevices*>(self);
    if (event->type == SDL_MOUSEWHEEL) {
        int notches =
            event->wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event->wheel.y : event->wheel.y;
        devices->wheel_ += notches * kWheelStep;
    } else if (event->type == SDL_WINDOWEVENT &&
               event->window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        devices->focusLost_ = true;
    }
    return 0;
}

bool SdlInputDevices::HasFocus() {
    return shared_.window != nullptr &&
           (SDL_GetWindowFlags(shared_.window) & SDL_WINDOW_INPUT_FOCUS) != 0;
}

// Pumping first lets any pending focus loss reach Watch before the flag is read; clearing it
// reports each loss once.
bool SdlInputDevices::TakeFocusLoss() {
    SDL_PumpEvents();
    bool lost = focusLost_;
    focusLost_ = false;
    return lost;
}

// Only the mouse needs starting; the keyboard is read from SDL's state array. The wheel count
// gathered before the start is dropped.
void SdlInputDevices::StartDevice(Device device) {
    if (device != Device::Mouse) return;
    SDL_SetRelativeMouseMode(SDL_TRUE);
    SDL_GetRelativeMouseState(nullptr, nullptr);  // motion from before the acquire is dropped
    wheel_ = 0;
}

void SdlInputDevices::StopDevice(Device device) {
    if (device == Device::Mouse) SDL_SetRelativeMouseMode(SDL_FALSE);
}

// Every entry is cleared and then only held keys are marked; scancodes without a DirectInput code
// are skipped, so index 0 is never set.
void SdlInputDevices::SampleKeyboard(uint8_t (&keys)[kKeyCount]) {
    SDL_PumpEvents();
    int count = 0;
    const Uint8* state = SDL_GetKeyboardState(&count);
    std::memset(keys, 0, sizeof keys);
    for (int scancode = 0; scancode < count; ++scancode) {
        if (state[scancode] == 0) continue;
        uint8_t code = DirectInputKeyCode(scancode);
        if (code != 0) keys[code] = kDownBit;
    }
}

// Gives the motion since the previous read and the wheel gathered since then, which is zeroed so
// each notch is reported once; buttons fill slots 0 to 3 as left, right, middle and X1.
void SdlInputDevices::SampleMouse(MouseState& mouse) {
    SDL_PumpEvents();
    int dx = 0;
    int dy = 0;
    Uint32 buttons = SDL_GetRelativeMouseState(&dx, &dy);
    mouse.lX = dx;
    mouse.lY = dy;
    mouse.lZ = wheel_;
    wheel_ = 0;
    constexpr int kButtons[4] = {SDL_BUTTON_LEFT, SDL_BUTTON_RIGHT, SDL_BUTTON_MIDDLE,
                                 SDL_BUTTON_X1};
    for (int i = 0; i < 4; ++i) {
        mouse.rgbButtons[i] = (buttons & SDL_BUTTON(kButtons[i])) != 0 ? kDownBit : 0;
    }
}

}  // namespace platform::sdl
