// SDL scancodes translated into DirectInput key codes.
#pragma once

#include <cstdint>

namespace platform::sdl {

// The DirectInput code of an SDL scancode; 0 for a key that has none.
uint8_t DirectInputKeyCode(int sdlScancode);

}  // namespace platform::sdl
