// The real clock: SDL's performance counter, wall milliseconds and sleep.
#pragma once

#include "platform/clock.h"

namespace platform::sdl {

class SdlClock : public Clock {
public:
    SdlClock();
    bool QueryFrequency(int64_t& frequency) override;
    int64_t QueryCounter() override;
    uint32_t ClockMillis() override;
    void Sleep(uint32_t milliseconds) override;
    double Seconds() override;

private:
    int64_t start_;
};

}  // namespace platform::sdl
