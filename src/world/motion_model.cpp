// The vehicle motion model: presets, the step rule and the throttle, brake, turn and bounce
// actions.
#include "world/motion_model.h"

#include <array>
#include <cmath>
#include <limits>

namespace {

// Degrees to radians as the model has always used it: 3.1415926535 / 180, not the library's pi.
constexpr double kDegreesToRadians = 0.017453292519444445;

// Steps happen only once more than this much time has been accumulated.
constexpr double kMinimumStepTime = 0.025;

struct Preset {
    int32_t topSpeed;
    int32_t acceleration;
    double turnRate;
    int32_t momentumShift;
};

// Indexed by MotionType - 1.
constexpr std::array<Preset, 4> kPresets = {{
    {500, 8, 0.5, 1},    // MotionBuggy
    {120, 2, 1.2, 3},    // MotionTank
    {240, 4, 0.7, 2},    // MotionHumvee
    {700, 10, 1.65, 1},  // MotionMissile
}};

constexpr double kMissileStartSpeed = 100.0;
constexpr int32_t kTankSpotTurn = 5;
constexpr int32_t kBounceMomentum = 1000;

// One sine table for every model, filled the first time a model is constructed.
const std::array<double, 360>& SineTable() {
    // Built once on first use; the constructor calls SineTable so the table exists before any
    // step.
    static const std::array<double, 360> table = [] {
        std::array<double, 360> values{};
        for (int i = 0; i < 360; ++i) values[i] = std::sin(i * kDegreesToRadians);
        return values;
    }();
    return table;
}

// Adds without the undefined behaviour of a signed overflow (positions wrap around instead).
int32_t WrappingAdd(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

int32_t WrappingSub(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}

}  // namespace

int32_t TruncToInt(double value) {
    if (std::isnan(value)) return 0;
    if (value >= 2147483647.0) return std::numeric_limits<int32_t>::max();
    if (value <= -2147483648.0) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

int32_t WrapAngle(int32_t angle) {
    // % keeps the dividend's sign, so -30 stays -30 and is then lifted to 330.
    int32_t wrapped = angle % 360;
    return wrapped < 0 ? wrapped + 360 : wrapped;
}

VehicleModel::VehicleModel(uint8_t type) {
    SineTable();
    // SetType does not store the type, so it is set here; an invalid type leaves every preset
    // value zero.
    motionType = type;
    SetType(type);
}

void VehicleModel::SetType(uint8_t type) {
    if (type < MotionBuggy || type > MotionMissile) return;
    const Preset& preset = kPresets[type - 1];
    topSpeed = preset.topSpeed;
    acceleration = preset.acceleration;
    turnRate = preset.turnRate;
    momentumShift = preset.momentumShift;
    // A missile starts already moving: at the default heading of 180, Cos gives about -1, so vx is
    // about -100.
    if (type == MotionMissile) {
        speed = kMissileStartSpeed;
        UpdateVelocity();
    }
}

void VehicleModel::Step(int32_t controls, float frameDelta) {
    stepTime += frameDelta;
    // With 0.016 s frames the first call only accumulates, and the second steps with 0.032 s.
    if (static_cast<double>(stepTime) <= kMinimumStepTime) return;

    // Coast runs only when no forward, backward or bounce bit is set; with both bounce bits set,
    // Bounce runs twice.
    bool otherAction = false;
    if (controls & ControlBounce1) {
        Bounce();
        otherAction = true;
    }
    if (controls & ControlBounce2) {
        Bounce();
        otherAction = true;
    }
    if (controls & ControlBackward) {
        otherAction = true;
        Backward();
    }
    if (controls & ControlForward) {
        Forward();
    } else if (!otherAction) {
        Coast();
    }
    if (controls & ControlTurnLeft) Turn(1);
    if (controls & ControlTurnRight) Turn(2);

    // While sliding, slide shrinks by the distance covered and speed decays by the step time:
    // speed 200 over 0.05 s takes 10 from slide and leaves 190.
    if (slide != 0) {
        slide = WrappingSub(slide, TruncToInt(stepTime * speed));
        speed = speed - stepTime * speed;
        if (slide < 0) slide = 0;
    }
    heading = WrapAngle(heading);
    UpdateVelocity();
    // Displacements are truncated, so fractions of a pixel are dropped rather than carried into
    // the next step.
    dx = TruncToInt(stepTime * vx);
    dy = TruncToInt(stepTime * vy);
    Move();
    stepTime = 0.0f;
}

void VehicleModel::Forward() {
    // From rest the acceleration is added twice, here and below: a buggy goes from 0 to 16 in one
    // step.
    if (speed == 0.0) {
        reversing = false;
        speed += acceleration;
    }
    if (!reversing) {
        speed += acceleration;
        if (!(speed < topSpeed)) speed = topSpeed;
    } else if (slide == 0) {
        speed -= acceleration;
        if (speed < 0.0) speed = 0.0;
    }
}

void VehicleModel::Backward() {
    if (speed == 0.0) {
        reversing = true;
        speed += acceleration;
        return;
    }
    if (!reversing) {
        // Backward while moving forward brakes at twice the acceleration without switching to
        // reverse.
        speed -= 2 * acceleration;
        if (speed < 0.0) speed = 0.0;
        return;
    }
    speed += acceleration;
    if (slide == 0) {
        // Reverse is capped at half the top speed (250 for a buggy), but at twice the top speed
        // during a slide.
        const int32_t limit = topSpeed >> 1;
        if (!(speed < limit)) speed = limit;
    } else {
        const int32_t limit = static_cast<int32_t>(static_cast<uint32_t>(topSpeed) << 1);
        if (speed > limit) speed = limit;
    }
}

void VehicleModel::Coast() {
    if (slide != 0 || speed == 0.0) return;
    // No drag while sliding; otherwise half the acceleration is lost per step, 4 for a buggy.
    speed -= acceleration >> 1;
    if (speed < 0.0) speed = 0.0;
}

void VehicleModel::Turn(int direction) {
    if (speed == 0.0) {
        // At rest only a tank turns, 5 degrees per step.
        if (motionType != MotionTank) return;
        if (direction == 1) heading = WrappingAdd(heading, kTankSpotTurn);
        if (direction == 2) heading = WrappingSub(heading, kTankSpotTurn);
        return;
    }
    // The turn shrinks as speed grows: a buggy going forward at 100 gets (600 - 100) * 6.28 =
    // 3140, shifted down to 12, so heading changes by 12 * 0.5 = 6.
    int32_t t = TruncToInt((600.0 - speed) * 6.28);
    if (!reversing) {
        t >>= 8;
        if (t > 15) t = 15;
    } else {
        t >>= 7;
    }
    const bool raises = (direction == 1 && reversing) || (direction == 2 && !reversing);
    const bool lowers = (direction == 1 && !reversing) || (direction == 2 && reversing);
    if (raises) heading = TruncToInt(heading + t * turnRate);
    if (lowers) heading = TruncToInt(heading - t * turnRate);
}

void VehicleModel::Bounce() {
    // A buggy needs speed 500 to reach 1000 and bounce back; a tank at its top speed of 120 gives
    // 960 and simply stops.
    if (Momentum() < kBounceMomentum) {
        speed = 0.0;
        slide = 0;
        return;
    }
    slide = WrappingAdd(slide, static_cast<int32_t>(8u * static_cast<uint32_t>(topSpeed)));
    reversing = !reversing;
}

int32_t VehicleModel::Momentum() const {
    return static_cast<int32_t>(static_cast<uint32_t>(TruncToInt(speed)) << (momentumShift & 31));
}

void VehicleModel::UpdateVelocity() {
    if (speed == 0.0) {
        vx = 0.0;
        vy = 0.0;
        return;
    }
    vy = Sin(heading) * speed;
    vx = Cos(heading) * speed;
}

void VehicleModel::Move() {
    // Reversing subtracts the displacement, so heading stays the facing direction while backing.
    if (reversing) {
        x = WrappingSub(x, dx);
        y = WrappingSub(y, dy);
    } else {
        x = WrappingAdd(x, dx);
        y = WrappingAdd(y, dy);
    }
}

double VehicleModel::Sin(int32_t angle) {
    return SineTable()[WrapAngle(angle)];
}

double VehicleModel::Cos(int32_t angle) {
    // WrapAngle keeps the argument below 450, and Sin wraps it again.
    return Sin(WrapAngle(angle) + 90);
}
