// The backend of the machine the program runs on: SDL2 on Linux, Win32 with DirectX on Windows.
#pragma once

#include <memory>
#include <string>

#include "platform/platform.h"

namespace platform {

// Creates the machine's backend; null, with the reason in `why`, when it cannot start (no
// display, for one).
std::unique_ptr<Backend> CreateNativeBackend(std::string& why);

}  // namespace platform
