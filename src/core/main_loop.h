// One pass of the main loop: one window message, the frame clock, the frame's work, a short sleep.
#pragma once

#include <cstdint>

// Runs one pass. Returns false when the pass took the quit message, whose code is then in exitCode.
bool MainLoopPass(uintptr_t& exitCode);
