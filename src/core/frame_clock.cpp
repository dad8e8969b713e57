// Frame clock on the high-resolution counter, or on the millisecond clock when there is none.
#include "core/frame_clock.h"

#include "platform/platform.h"

float FrameDelta = 0.0f;
bool counterAvailable = false;
int64_t counterFrequency = 0;
int64_t lastCounter = 0;
uint32_t lastClock = 0;

void ResetFrameClock() {
    platform::Clock& clock = platform::Current().Time();
    // The counter is used only when its frequency is known and nonzero, because MeasureFrameDelta
    // divides by it.
    if (clock.QueryFrequency(counterFrequency) && counterFrequency != 0) {
        counterAvailable = true;
        lastCounter = clock.QueryCounter();
    } else {
        counterAvailable = false;
        lastClock = clock.ClockMillis();
    }
}

void MeasureFrameDelta() {
    platform::Clock& clock = platform::Current().Time();
    if (counterAvailable) {
        int64_t now = clock.QueryCounter();
        // For example, a frequency of 10,000,000 and a counter difference of 166,667 give about
        // 0.0167 seconds.
        FrameDelta = static_cast<float>(static_cast<long double>(now - lastCounter) /
                                        static_cast<long double>(counterFrequency));
        lastCounter = now;
    } else {
        uint32_t now = clock.ClockMillis();
        // Unsigned subtraction survives the millisecond clock wrapping: a last value of 4294967290
        // and a now of 6 give 12 ms.
        FrameDelta = static_cast<float>(now - lastClock) * 0.001f;
        lastClock = now;
    }
}
