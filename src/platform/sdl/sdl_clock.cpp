// SDL2 time sources.
#include "platform/sdl/sdl_clock.h"

#include <SDL.h>

namespace platform::sdl {

// The counter at construction is the zero point for both ClockMillis and Seconds.
SdlClock::SdlClock() : start_(static_cast<int64_t>(SDL_GetPerformanceCounter())) {}

// False when SDL reports a frequency of zero.
bool SdlClock::QueryFrequency(int64_t& frequency) {
    frequency = static_cast<int64_t>(SDL_GetPerformanceFrequency());
    return frequency != 0;
}

int64_t SdlClock::QueryCounter() {
    return static_cast<int64_t>(SDL_GetPerformanceCounter());
}

// Multiplying before dividing keeps the milliseconds; 2,500,000 ticks at 1,000,000 Hz gives 2500.
// The uint32_t cast wraps on long runs.
uint32_t SdlClock::ClockMillis() {
    return static_cast<uint32_t>((QueryCounter() - start_) * 1000 /
                                 static_cast<int64_t>(SDL_GetPerformanceFrequency()));
}

void SdlClock::Sleep(uint32_t milliseconds) {
    SDL_Delay(milliseconds);
}

double SdlClock::Seconds() {
    return static_cast<double>(QueryCounter() - start_) /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

}  // namespace platform::sdl
