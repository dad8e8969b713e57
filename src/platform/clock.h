// The frame clock's time sources: a high-resolution counter, a millisecond clock, and sleep.
#pragma once

#include <cstdint>

namespace platform {

class Clock {
public:
    virtual ~Clock() = default;
    // Counter ticks per second; false when the machine has no high-resolution counter.
    virtual bool QueryFrequency(int64_t& frequency) = 0;
    virtual int64_t QueryCounter() = 0;
    // Milliseconds of wall time since the process started (the counterpart of clock()).
    virtual uint32_t ClockMillis() = 0;
    virtual void Sleep(uint32_t milliseconds) = 0;
    // Seconds since an arbitrary fixed start, for time stamps that must not jump.
    virtual double Seconds() = 0;
};

}  // namespace platform
