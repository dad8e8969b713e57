// FrameDelta from the high-resolution counter and from the millisecond fallback.
#include "core/frame_clock.h"

#include <gtest/gtest.h>

#include "platform/scripted/scripted_backend.h"

namespace {

class FrameClock : public ::testing::Test {
protected:
    void SetUp() override { platform::Install(&backend_); }
    void TearDown() override { platform::Install(nullptr); }
    platform::ScriptedBackend backend_;
};

TEST_F(FrameClock, CounterGivesTheElapsedSeconds) {
    ResetFrameClock();
    EXPECT_TRUE(counterAvailable);
    backend_.clock.Advance(0.016);
    MeasureFrameDelta();
    EXPECT_FLOAT_EQ(FrameDelta, 0.016f);
    backend_.clock.Advance(2.5);  // a long stall is not cut short
    MeasureFrameDelta();
    EXPECT_FLOAT_EQ(FrameDelta, 2.5f);
    MeasureFrameDelta();
    EXPECT_EQ(FrameDelta, 0.0f);
}

TEST_F(FrameClock, FallbackCountsWholeMilliseconds) {
    backend_.clock.counterAvailable = false;
    backend_.clock.Advance(0.0101);
    ResetFrameClock();
    EXPECT_FALSE(counterAvailable);
    backend_.clock.Advance(0.0003);  // still within the same millisecond
    MeasureFrameDelta();
    EXPECT_EQ(FrameDelta, 0.0f);
    backend_.clock.Advance(0.0118);  // from 10.4 ms to 22.2 ms: 12 whole ticks
    MeasureFrameDelta();
    EXPECT_EQ(FrameDelta, 12.0f * 0.001f);
}

TEST_F(FrameClock, ResetRebasesTheNextDelta) {
    ResetFrameClock();
    backend_.clock.Advance(1.0);
    ResetFrameClock();
    backend_.clock.Advance(0.25);
    MeasureFrameDelta();
    EXPECT_FLOAT_EQ(FrameDelta, 0.25f);
}

}  // namespace
