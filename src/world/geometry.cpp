// The rectangle test and the aiming angle.
#include "world/geometry.h"

#include <cmath>
#include <cstdlib>

namespace {

// pi / 2, pi and 2 pi as single-precision values.
constexpr float kHalfPi = 1.5707962513f;
constexpr float kPi = 3.1415925026f;
constexpr float kTwoPi = 6.2831854820f;

}  // namespace

bool RectsOverlap(const RECT& a, const RECT& b) {
    return a.right >= b.left && b.right >= a.left && a.top <= b.bottom && b.top <= a.bottom;
}

float AngleBetween(float* result, int32_t fromX, int32_t fromY, int32_t toX, int32_t toY) {
    // 64-bit differences: the points may lie anywhere in the 32-bit world.
    const int64_t dx = int64_t{toX} - fromX;
    const int64_t dy = int64_t{toY} - fromY;
    const float ax = static_cast<float>(std::llabs(dx));
    const float ay = static_cast<float>(std::llabs(dy));
    float angle;
    if (dx > 0 && dy <= 0) {
        angle = std::atan2(ay, ax);
    } else if (dx <= 0 && dy <= 0) {
        angle = std::atan2(ax, ay) + kHalfPi;
    } else if (dx <= 0) {
        angle = std::atan2(ay, ax) - kPi;
    } else {
        angle = std::atan2(ax, ay) - kHalfPi;
    }
    while (angle >= kTwoPi) angle -= kTwoPi;
    while (angle < 0.0f) angle += kTwoPi;
    if (result != nullptr) *result = angle;
    return angle;
}
