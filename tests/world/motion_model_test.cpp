// The motion model: the step rule, the throttle, brake, coast, turn and bounce rules, the tables.
#include "world/motion_model.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

constexpr float kStep = 0.05f;  // long enough that every frame steps

// Missiles flying along heading 0 from x = 0 under various frame sequences.
struct TimingCase {
    const char* name;
    std::vector<float> frames;
    double speed;    // after the frames
    int32_t x;       // after the frames
    float stepTime;  // left accumulated
};

void PrintTo(const TimingCase& c, std::ostream* os) {
    *os << c.name;
}

class StepTiming : public ::testing::TestWithParam<TimingCase> {};

// Step adds each frame to stepTime and moves the model only once the total exceeds 0.025 s, then
// uses up all of it. The missile starts at speed 100 and gains 10 per step. It then moves
// trunc(time times new speed) along +x, because heading 0 has a sine of 0 and leaves y unchanged.
TEST_P(StepTiming, StepsOnlyOnceMoreThanAFortiethOfASecondHasGathered) {
    const TimingCase& c = GetParam();
    VehicleModel missile(MotionMissile);
    missile.heading = 0;
    missile.x = 0;
    missile.y = 0;
    for (float frame : c.frames) missile.Step(ControlForward, frame);
    EXPECT_DOUBLE_EQ(missile.speed, c.speed);
    EXPECT_EQ(missile.x, c.x);
    EXPECT_EQ(missile.y, 0);
    EXPECT_FLOAT_EQ(missile.stepTime, c.stepTime);
}

INSTANTIATE_TEST_SUITE_P(
    MotionModel, StepTiming,
    ::testing::Values(
        TimingCase{"OneShortFrameDoesNotStep", {0.02f}, 100.0, 0, 0.02f},
        TimingCase{"TwoShortFramesStepOnceWithTheirSum", {0.02f, 0.02f}, 110.0, 4, 0.0f},
        TimingCase{"ThreeHundredthsStepOnTheThird", {0.01f, 0.01f, 0.01f}, 110.0, 3, 0.0f},
        TimingCase{"TwoHundredthsThenOneDoNotStep", {0.01f, 0.01f}, 100.0, 0, 0.02f},
        // 0.025 in single precision lies just above 0.025 in double precision.
        TimingCase{"SinglePrecisionFortiethSteps", {0.025f}, 110.0, 2, 0.0f},
        TimingCase{"MissileAtFiveHundredthsMovesFive", {0.05f}, 110.0, 5, 0.0f},
        TimingCase{"EveryLongFrameSteps", {0.05f, 0.05f}, 120.0, 11, 0.0f}),
    [](const auto& info) { return std::string(info.param.name); });

// One model stepped `steps` times with the same bits at 0.05 s.
struct ActionCase {
    const char* name;
    uint8_t type;
    double speed;
    bool reversing;
    int32_t heading;
    int32_t controls;
    int steps;
    double expectedSpeed;
    bool expectedReversing;
    int32_t expectedHeading;
};

void PrintTo(const ActionCase& c, std::ostream* os) {
    *os << c.name;
}

class Actions : public ::testing::TestWithParam<ActionCase> {};

TEST_P(Actions, ThrottleBrakeCoastAndTurn) {
    const ActionCase& c = GetParam();
    VehicleModel model(c.type);
    model.speed = c.speed;
    model.reversing = c.reversing;
    model.heading = c.heading;
    for (int i = 0; i < c.steps; ++i) model.Step(c.controls, kStep);
    EXPECT_DOUBLE_EQ(model.speed, c.expectedSpeed);
    EXPECT_EQ(model.reversing, c.expectedReversing);
    EXPECT_EQ(model.heading, c.expectedHeading);
    // No bounce bit is set in any of these cases, so the slide must stay 0 throughout.
    EXPECT_EQ(model.slide, 0);
}

constexpr int32_t kFwd = ControlForward;
constexpr int32_t kBack = ControlBackward;
constexpr int32_t kLeft = ControlTurnLeft;
constexpr int32_t kRight = ControlTurnRight;

// The buggy is capped at 500 going forward and at 250 in reverse. Braking costs 16 with Backward
// and 8 with Forward, and it stops at 0 without flipping into reverse in the same step. Coasting
// costs 4 per step for the buggy and 1 for the tank, never going below 0. The turn comments use
// 600 minus the speed after the step: 100 gives 500, and 76 gives 524.
INSTANTIATE_TEST_SUITE_P(
    MotionModel, Actions,
    ::testing::Values(
        // From rest one forward step adds the acceleration twice.
        ActionCase{"BuggyForwardFromRest", MotionBuggy, 0, false, 180, kFwd, 1, 16, false, 180},
        ActionCase{"BuggyForwardToTopSpeed", MotionBuggy, 0, false, 180, kFwd, 80, 500, false, 180},
        ActionCase{"BuggyBackwardFromRest", MotionBuggy, 0, false, 180, kBack, 1, 8, true, 180},
        ActionCase{"BuggyBackwardStopsAtHalfTop", MotionBuggy, 0, false, 180, kBack, 40, 250, true,
                   180},
        // Backward runs first (reversing from rest), then Forward brakes the reverse travel.
        ActionCase{"ForwardAndBackwardTogether", MotionBuggy, 0, false, 180, kFwd | kBack, 1, 0,
                   true, 180},
        ActionCase{"BackwardBrakesForwardTravel", MotionBuggy, 100, false, 180, kBack, 1, 84, false,
                   180},
        ActionCase{"BrakingStopsAtZero", MotionBuggy, 10, false, 180, kBack, 1, 0, false, 180},
        ActionCase{"ForwardBrakesReverseTravel", MotionBuggy, 100, true, 180, kFwd, 1, 92, true,
                   180},
        ActionCase{"CoastLosesFourPerStep", MotionBuggy, 12, false, 180, 0, 2, 4, false, 180},
        ActionCase{"CoastEndsAtExactlyZero", MotionBuggy, 12, false, 180, 0, 5, 0, false, 180},
        ActionCase{"CoastNeverBelowZero", MotionBuggy, 10, false, 180, 0, 3, 0, false, 180},
        ActionCase{"TankCoastsByOne", MotionTank, 10, false, 180, 0, 1, 9, false, 180},
        // t = trunc(500 * 6.28) >> 8 = 12; 180 - 12 * 0.5.
        ActionCase{"ForwardTurnLeftLowersHeading", MotionBuggy, 92, false, 180, kFwd | kLeft, 1,
                   100, false, 174},
        ActionCase{"ForwardTurnRightRaisesHeading", MotionBuggy, 92, false, 180, kFwd | kRight, 1,
                   100, false, 186},
        // Backward brakes to 76; t = trunc(524 * 6.28) >> 8 = 12.
        ActionCase{"BrakeTurnLeft", MotionBuggy, 92, false, 180, kBack | kLeft, 1, 76, false, 174},
        // Reversing at 60 + 8: t = trunc(532 * 6.28) >> 7 = 26, mirrored: 180 + 26 * 0.5.
        ActionCase{"ReverseTurnLeftRaisesHeading", MotionBuggy, 60, true, 180, kBack | kLeft, 1, 68,
                   true, 193},
        // At speed 4: t = trunc(596 * 6.28) >> 8 = 14; 180 - 14 * 1.2 = 163.2.
        ActionCase{"SlowTankTurn", MotionTank, 2, false, 180, kFwd | kLeft, 1, 4, false, 163},
        ActionCase{"LeftAndRightInOneStepCancel", MotionBuggy, 92, false, 180,
                   kFwd | kLeft | kRight, 1, 100, false, 180},
        ActionCase{"TurnWrapsBelowZero", MotionBuggy, 92, false, 2, kFwd | kLeft, 1, 100, false,
                   356},
        ActionCase{"TankTurnsOnTheSpot", MotionTank, 0, false, 180, kLeft, 1, 0, false, 185},
        ActionCase{"TankTurnsOnTheSpotTwice", MotionTank, 0, false, 180, kLeft, 2, 0, false, 190},
        ActionCase{"TankTurnsRightOnTheSpot", MotionTank, 0, false, 180, kRight, 1, 0, false, 175},
        ActionCase{"BuggyAtRestDoesNotTurn", MotionBuggy, 0, false, 180, kLeft, 3, 0, false, 180},
        ActionCase{"MissileAcceleratesByTen", MotionMissile, 100, false, 0, kFwd, 3, 130, false, 0},
        ActionCase{"MissileStopsAtSevenHundred", MotionMissile, 100, false, 0, kFwd, 80, 700, false,
                   0},
        ActionCase{"UnknownTypeNeverAccelerates", 9, 0, false, 180, kFwd | kLeft, 3, 0, false,
                   180}),
    [](const auto& info) { return std::string(info.param.name); });

// WrapAngle returns a value in 0 to 359 for any int. At the extremes, 2147483647 leaves a
// remainder of 127 after 5965232 turns, and INT_MIN gives -128, which wraps to 232, with no
// overflow from negating it.
TEST(MotionModel, WrapAngleBringsAnyAngleIntoOneTurn) {
    struct {
        int32_t angle;
        int32_t wrapped;
    } cases[] = {{365, 5},   {-1, 359}, {360, 0},    {720, 0},          {0, 0},
                 {359, 359}, {-360, 0}, {-721, 359}, {2147483647, 127}, {-2147483647 - 1, 232}};
    for (const auto& c : cases) EXPECT_EQ(WrapAngle(c.angle), c.wrapped) << c.angle;
}

// The comparison is exact, so the table entries must be built from this very constant. Negative
// angles and angles beyond one turn read the same entries as their wrapped values.
TEST(MotionModel, SineTableUsesTheModelsOwnDegreeConstant) {
    for (int angle : {0, 1, 30, 45, 89, 90, 180, 271, 359})
        EXPECT_EQ(VehicleModel::Sin(angle), std::sin(angle * 0.017453292519444445)) << angle;
    EXPECT_EQ(VehicleModel::Sin(-90), VehicleModel::Sin(270));
    EXPECT_EQ(VehicleModel::Sin(450), VehicleModel::Sin(90));
    // The cosine of 270 reads entry 0, exactly 0.
    EXPECT_EQ(VehicleModel::Cos(270), 0.0);
    // Cos reads the sine entry 90 degrees further on and wraps it. So Cos(0) is Sin(90), and
    // Cos(270) wraps to entry 0.
    EXPECT_EQ(VehicleModel::Cos(0), VehicleModel::Sin(90));
}

// A buggy starts at (350, 350) facing 180 at rest, with a top speed of 500. A missile starts at
// speed 100, and its velocity is already set from its heading.
TEST(MotionModel, ConstructionAndPresets) {
    VehicleModel buggy(MotionBuggy);
    EXPECT_EQ(buggy.motionType, MotionBuggy);
    EXPECT_EQ(buggy.x, 350);
    EXPECT_EQ(buggy.y, 350);
    EXPECT_EQ(buggy.heading, 180);
    EXPECT_EQ(buggy.speed, 0.0);
    EXPECT_EQ(buggy.topSpeed, 500);

    VehicleModel missile(MotionMissile);
    EXPECT_EQ(missile.speed, 100.0);
    EXPECT_DOUBLE_EQ(missile.vx, VehicleModel::Cos(180) * 100.0);
    EXPECT_DOUBLE_EQ(missile.vy, VehicleModel::Sin(180) * 100.0);

    // Another preset keeps the speed; an unknown code changes nothing.
    missile.SetType(MotionTank);
    EXPECT_EQ(missile.speed, 100.0);
    EXPECT_EQ(missile.topSpeed, 120);
    EXPECT_EQ(missile.momentumShift, 3);
    missile.SetType(0);
    EXPECT_EQ(missile.topSpeed, 120);
    EXPECT_EQ(missile.motionType, MotionMissile);
}

// Momentum is the truncated speed shifted left by the preset's momentumShift. For the humvee that
// is 249 << 2 = 996.
TEST(MotionModel, MomentumShiftsTheTruncatedSpeed) {
    VehicleModel humvee(MotionHumvee);
    humvee.speed = 249.9;
    EXPECT_EQ(humvee.Momentum(), 249 << 2);
}

struct BounceCase {
    const char* name;
    uint8_t type;
    double speed;
    int32_t controls;
    double expectedSpeed;
    bool expectedReversing;
    int32_t expectedSlide;
};

void PrintTo(const BounceCase& c, std::ostream* os) {
    *os << c.name;
}

class Bounces : public ::testing::TestWithParam<BounceCase> {};

// A bounce flips the reversing flag and adds 8 times the speed to the slide, less trunc(0.05 times
// speed). The speed loses 5% that step.
TEST_P(Bounces, BounceBackOrStopDead) {
    const BounceCase& c = GetParam();
    VehicleModel model(c.type);
    model.speed = c.speed;
    model.Step(c.controls, kStep);
    EXPECT_NEAR(model.speed, c.expectedSpeed, 1e-4);
    EXPECT_EQ(model.reversing, c.expectedReversing);
    EXPECT_EQ(model.slide, c.expectedSlide);
}

// With both bits set the flag flips twice, back to false, and the slide grows twice: 8000 - 25 =
// 7975. Below top speed, and always for the tank, the model stops dead with no slide. The missile
// bounces at 500 even though its cap is 700.
INSTANTIATE_TEST_SUITE_P(
    MotionModel, Bounces,
    ::testing::Values(
        // Slide 8 x 500, less trunc(0.05 x 500); the speed decays by the step's fraction.
        BounceCase{"BuggyAtTopSpeedBounces", MotionBuggy, 500, ControlBounce1, 475, true, 3975},
        BounceCase{"SecondBitBouncesToo", MotionBuggy, 500, ControlBounce2, 475, true, 3975},
        BounceCase{"BothBitsBounceTwice", MotionBuggy, 500, ControlBounce1 | ControlBounce2, 475,
                   false, 7975},
        BounceCase{"BuggyBelowTopSpeedStopsDead", MotionBuggy, 499, ControlBounce1, 0, false, 0},
        BounceCase{"TankAlwaysStopsDead", MotionTank, 120, ControlBounce1, 0, false, 0},
        BounceCase{"MissileBouncesAtFiveHundred", MotionMissile, 500, ControlBounce1, 475, true,
                   5575}),
    [](const auto& info) { return std::string(info.param.name); });

// After the bounce, Forward neither accelerates nor brakes while slide is positive. Each step the
// speed loses kStep times itself, and x falls although the heading points along +x, because
// reversing flips the direction of travel. The slide falls by trunc(0.05 times speed) each step
// and stays above 0 for all 20 steps.
TEST(MotionModel, ForwardHasNoEffectWhileSliding) {
    VehicleModel buggy(MotionBuggy);
    buggy.heading = 0;
    buggy.x = 1000;
    buggy.speed = 500;
    buggy.Step(ControlBounce1, kStep);
    ASSERT_TRUE(buggy.reversing);
    for (int i = 0; i < 20; ++i) {
        const double before = buggy.speed;
        const int32_t x = buggy.x;
        buggy.Step(ControlForward, kStep);
        // Travelling the other way: the heading still points along +x, the buggy moves back.
        EXPECT_LT(buggy.x, x);
        EXPECT_DOUBLE_EQ(buggy.speed, before - kStep * before);
        EXPECT_GT(buggy.slide, 0);
    }
}

// The spent slide is clamped to 0, and that step still only decays the speed to 285. On the next
// step Forward again brakes the reverse travel by 8, giving 277.
TEST(MotionModel, ForwardBrakesAgainOnceTheSlideIsSpent) {
    VehicleModel buggy(MotionBuggy);
    buggy.speed = 300;
    buggy.reversing = true;
    buggy.slide = 10;
    buggy.Step(ControlForward, kStep);  // slide 10 - trunc(0.05 x 300) ends below 0: 0
    EXPECT_EQ(buggy.slide, 0);
    EXPECT_DOUBLE_EQ(buggy.speed, 300 - kStep * 300.0);
    buggy.Step(ControlForward, kStep);
    EXPECT_DOUBLE_EQ(buggy.speed, 300 - kStep * 300.0 - 8);
}

// Backward while reversing adds 8, giving 108. Since cos 90 is tiny, dx truncates to 0. Reversing
// moves y from 350 down to 340.
TEST(MotionModel, StepMovesByTheTruncatedVelocityAndReversesTheMove) {
    VehicleModel buggy(MotionBuggy);
    buggy.heading = 90;
    buggy.speed = 100;
    buggy.reversing = true;
    buggy.Step(ControlBackward, 0.1f);
    // 108 along +y (sin 90 is a hair below 1): dy = trunc(0.1 x 108 x sin 90) = 10.
    EXPECT_EQ(buggy.dy, 10);
    EXPECT_EQ(buggy.dx, 0);
    EXPECT_EQ(buggy.y, 340);
    EXPECT_EQ(buggy.x, 350);
}

// At speed 0, UpdateVelocity clears any stale components rather than keeping them.
TEST(MotionModel, UpdateVelocityAtRestIsZero) {
    VehicleModel buggy(MotionBuggy);
    buggy.vx = 12.0;
    buggy.vy = -3.0;
    buggy.UpdateVelocity();
    EXPECT_EQ(buggy.vx, 0.0);
    EXPECT_EQ(buggy.vy, 0.0);
}

// A huge heading, x near INT_MAX and a 1e30 s frame must still leave the heading inside one turn.
// TruncToInt maps NaN to 0, truncates toward zero and saturates at INT_MAX.
TEST(MotionModel, ExtremeValuesFromOutsideStayDefined) {
    VehicleModel buggy(MotionBuggy);
    buggy.heading = 2147483647;
    buggy.x = 2147483600;
    buggy.speed = 400;
    buggy.Step(ControlForward | ControlTurnRight, 1e30f);
    EXPECT_GE(buggy.heading, 0);
    EXPECT_LT(buggy.heading, 360);
    EXPECT_EQ(TruncToInt(std::nan("")), 0);
    EXPECT_EQ(TruncToInt(-3.9), -3);
    EXPECT_EQ(TruncToInt(1e12), 2147483647);
}

}  // namespace
