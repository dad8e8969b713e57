// The frame clock: FrameDelta, the seconds between two main-loop passes.
#pragma once

#include <cstdint>

extern float FrameDelta;
extern bool counterAvailable;
extern int64_t counterFrequency;
extern int64_t lastCounter;
extern uint32_t lastClock;

// Re-bases the clock so that the next FrameDelta is measured from now. Called at start-up and by
// every screen's enter operation.
void ResetFrameClock();

// Sets FrameDelta to the time since the previous call (or since ResetFrameClock). No bound is
// applied: a long stall becomes one long FrameDelta.
void MeasureFrameDelta();
