// The real clock on Windows: the performance counter, clock() milliseconds and Sleep at a one
// millisecond timer resolution.
#pragma once

#include "platform/clock.h"

namespace platform::win32 {

class Win32Clock : public Clock {
public:
    Win32Clock();
    ~Win32Clock() override;
    bool QueryFrequency(int64_t& frequency) override;
    int64_t QueryCounter() override;
    uint32_t ClockMillis() override;
    void Sleep(uint32_t milliseconds) override;
    double Seconds() override;

private:
    int64_t start_ = 0;
    int64_t frequency_ = 0;  // 0 when the machine has no performance counter
};

}  // namespace platform::win32
