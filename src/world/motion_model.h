// The kinematic model of one moving thing (buggy, tank, humvee, missile): position, heading, speed
// and velocity advanced in discrete steps by the control bits. Shared by the client and the server;
// it needs no platform service, draws nothing and allocates nothing once constructed.
#pragma once

#include <cstdint>

// The control bit set of a vehicle (the low byte is what the model reads).
enum ControlFlags : int32_t {
    ControlForward = 0x01,
    ControlBackward = 0x02,
    ControlTurnLeft = 0x04,
    ControlTurnRight = 0x08,
    ControlBounce1 = 0x10,
    ControlBounce2 = 0x20,
    ControlLeftButton = 0x40,
    ControlRightButton = 0x80,
};

enum MotionType : uint8_t {
    MotionBuggy = 1,
    MotionTank = 2,
    MotionHumvee = 3,
    MotionMissile = 4,
};

// Truncates toward zero into a signed 32-bit value; values beyond the range saturate and NaN
// gives 0, so that no conversion is ever undefined.
int32_t TruncToInt(double value);

// The angle brought into 0..359 by whole turns of 360.
int32_t WrapAngle(int32_t angle);

class VehicleModel {
public:
    explicit VehicleModel(uint8_t type);

    // Loads the preset of a motion type; any other code changes nothing.
    void SetType(uint8_t type);

    // The per-frame update: accumulates frameDelta and steps once the accumulated time exceeds
    // 0.025 s, using the whole accumulated time as the step's length.
    void Step(int32_t controls, float frameDelta);

    void Forward();
    void Backward();
    void Coast();
    // Direction 1 turns left, direction 2 right (mirrored while reversing).
    void Turn(int direction);
    void Bounce();
    int32_t Momentum() const;
    void UpdateVelocity();
    void Move();

    // Table look-up in whole degrees; never calls a trigonometric function.
    static double Sin(int32_t angle);
    static double Cos(int32_t angle);

    uint8_t motionType = 0;
    int32_t x = 350;
    int32_t y = 350;
    int32_t dx = 0;
    int32_t dy = 0;
    double vx = 0.0;
    double vy = 0.0;
    double speed = 0.0;
    int32_t topSpeed = 0;
    int32_t heading = 180;
    float stepTime = 0.0f;
    double turnRate = 0.0;
    int32_t momentumShift = 0;
    int32_t acceleration = 0;
    bool reversing = false;
    int32_t slide = 0;
};
