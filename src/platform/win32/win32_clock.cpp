// Win32 time sources.
#include "platform/win32/win32_clock.h"

#include <ctime>

#include "platform/win32/win32_api.h"

namespace platform::win32 {

Win32Clock::Win32Clock() {
    LARGE_INTEGER value;
    // A failed or zero frequency leaves frequency_ at 0, so QueryCounter returns 0 and Seconds
    // falls back to clock().
    if (QueryPerformanceFrequency(&value) && value.QuadPart > 0) frequency_ = value.QuadPart;
    // Taken after frequency_ is set, because QueryCounter returns 0 while it is still 0.
    start_ = QueryCounter();
    // Sleep(10) of the main loop must mean about 10 ms, not the default 15.6 ms timer tick.
    timeBeginPeriod(1);
}

Win32Clock::~Win32Clock() {
    timeEndPeriod(1);
}

bool Win32Clock::QueryFrequency(int64_t& frequency) {
    frequency = frequency_;
    return frequency_ != 0;
}

int64_t Win32Clock::QueryCounter() {
    LARGE_INTEGER value;
    if (frequency_ == 0 || !QueryPerformanceCounter(&value)) return 0;
    return value.QuadPart;
}

uint32_t Win32Clock::ClockMillis() {
    // The product is formed in 64 bits before the division; the result wraps once it passes the
    // range of uint32_t.
    return static_cast<uint32_t>(static_cast<int64_t>(std::clock()) * 1000 / CLOCKS_PER_SEC);
}

void Win32Clock::Sleep(uint32_t milliseconds) {
    ::Sleep(milliseconds);
}

double Win32Clock::Seconds() {
    if (frequency_ == 0) return static_cast<double>(std::clock()) / CLOCKS_PER_SEC;
    // Seconds since construction.
    return static_cast<double>(QueryCounter() - start_) / static_cast<double>(frequency_);
}

}  // namespace platform::win32
