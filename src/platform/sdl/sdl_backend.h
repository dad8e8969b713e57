// The real backend: an SDL2 window, video, clock; the machine the players run the client on.
#pragma once

#include <memory>

#include "platform/platform.h"

namespace platform {

// Creates the SDL backend. Returns null, after one line on standard error, when SDL cannot start.
std::unique_ptr<Backend> CreateSdlBackend();

// True when a display can be opened, which it then keeps open for the window with the video driver
// found pinned; false (with the reason in `why`) when there is none or SDL could only draw off screen.
bool SdlDisplayAvailable(std::string& why);

}  // namespace platform
