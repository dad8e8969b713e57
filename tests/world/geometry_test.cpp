// The rectangle test and the aiming angle.
#include "world/geometry.h"

#include <gtest/gtest.h>

namespace {

// Edges count as overlap: a shared corner at 10, or a right edge at 0 meeting a left edge at 0,
// overlaps, while a gap of one pixel (11) does not. Containment overlaps in either order.
TEST(Geometry, RectsOverlapIncludingTouchingEdges) {
    const struct {
        RECT a;
        RECT b;
        bool overlap;
    } cases[] = {
        {{0, 0, 10, 10}, {10, 10, 20, 20}, true},  // corners touch
        {{0, 0, 10, 10}, {11, 0, 20, 10}, false},
        {{0, 0, 10, 10}, {0, 11, 10, 20}, false},
        {{0, 0, 10, 10}, {-5, -5, -1, -1}, false},
        {{0, 0, 10, 10}, {2, 2, 3, 3}, true},  // inside
        {{2, 2, 3, 3}, {0, 0, 10, 10}, true},
        {{0, 0, 10, 10}, {-5, 3, 0, 4}, true},  // left edge touches
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RectsOverlap(c.a, c.b), c.overlap)
            << c.a.left << "," << c.a.top << " / " << c.b.left << "," << c.b.top;
    }
}

// From (100, 100), with y growing downward on the screen: a target above gives pi/2, left gives pi
// and below gives 3pi/2. Results stay in [0, 2pi), so (200, 101), just below the right, gives
// about 6.273 rather than a negative angle.
TEST(Geometry, AngleBetweenMeasuresCounterClockwiseOnTheScreen) {
    const struct {
        int32_t toX;
        int32_t toY;
        float angle;
    } cases[] = {
        {200, 100, 0.0f},       {100, 0, 1.5707962513f},   {0, 100, 3.1415925026f},
        {100, 200, 4.712389f},  {100, 100, 1.5707962513f}, {200, 0, 0.7853982f},
        {0, 0, 2.3561945f},     {0, 200, 3.9269907f},      {200, 200, 5.497787f},
        {200, 101, 6.2731853f},
    };
    for (const auto& c : cases) {
        float stored = -1.0f;
        // The angle is also stored through the pointer; the final check passes nullptr instead.
        const float angle = AngleBetween(&stored, 100, 100, c.toX, c.toY);
        EXPECT_NEAR(angle, c.angle, 2e-6) << c.toX << "," << c.toY;
        EXPECT_EQ(stored, angle);
        EXPECT_GE(angle, 0.0f);
        EXPECT_LT(angle, 6.2831854820f);
    }
    // Points at opposite ends of the range do not overflow.
    EXPECT_NEAR(AngleBetween(nullptr, -2147483647 - 1, 0, 2147483647, 0), 0.0f, 1e-6);
}

}  // namespace
