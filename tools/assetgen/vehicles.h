// The shapes of the vehicles and missiles, drawn in their own coordinates (nose along +x, centre at
// the origin), so the rotation strips and the vehicle buttons share one drawing.
#pragma once

#include "sketch.h"

namespace assetgen {

enum class VehicleShape { Buggy, Humvee, Tank };

// The team's paint; the buttons use a neutral one.
struct Livery {
    Rgb main;
    Rgb light;
    Rgb dark;
    int team;  // 0 Moren, 1 Ruk, -1 neutral: decides the team mark
};

Livery TeamLivery(int team);
Livery NeutralLivery();

void SketchChassis(Sketch& sketch, const Placement& at, VehicleShape shape, const Livery& livery);
void SketchTurret(Sketch& sketch, const Placement& at, VehicleShape shape, const Livery& livery);

}  // namespace assetgen
