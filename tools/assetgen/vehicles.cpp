// The vehicle and missile rotation strips: buggies, humvees and tanks of both teams, their turrets,
// and the missile. Kinds differ by outline (open frame on four wheels, a boxy body, a hull on
// tracks); teams by paint (Moren blue with pale chevrons, Ruk red with dark bands).
#include "vehicles.h"

#include "asset_set.h"
#include "style.h"

namespace assetgen {

namespace {

// Fixed colours for parts that look alike on every team (tyres, tread blocks, gun metal, glass);
// team colour comes only from the Livery.
constexpr Rgb kRubber = 0x1C1E22;
constexpr Rgb kTread = 0x3A3D42;
constexpr Rgb kGunmetal = 0x4A525C;
constexpr Rgb kGunLight = 0x8C96A2;
constexpr Rgb kGlass = 0x1A2E44;

// Places four wheels mirrored at (±x, ±y). Each is a rubber box w by h with a tread box 40% as
// wide and half as tall on top. For the buggy (7.5, 6.5, 6.0, 3.6), the centres are (±7.5, ±6.5)
// and each tread is 2.4 by 1.8.
void Wheels(Sketch& s, const Placement& at, double x, double y, double w, double h) {
    for (double sx : {-x, x}) {
        for (double sy : {-y, y}) {
            s.Box(sx, sy, w, h, at, kRubber, 1.5);
            s.Box(sx, sy, w * 0.4, h * 0.5, at, kTread, 1.8);
        }
    }
}

// Moren carry two pale chevrons pointing forward, Ruk two dark bands across: a second cue besides
// the colour.
void TeamMark(Sketch& s, const Placement& at, double x, double halfWidth, const Livery& livery,
              double height) {
    // Only teams 0 and 1 get a mark; any other team value, such as the neutral -1, draws none.
    // Each chevron's tip sits at x+dx+1.6 on the centre line, and its arms run back to ±halfWidth
    // with a thickness of 1.2 along x. The second chevron repeats 2.6 behind the first.
    if (livery.team == 0) {
        for (double dx : {0.0, -2.6}) {
            s.Polygon({{x + dx + 1.6, 0},
                       {x + dx - 0.4, -halfWidth},
                       {x + dx - 1.6, -halfWidth},
                       {x + dx + 0.4, 0},
                       {x + dx - 1.6, halfWidth},
                       {x + dx - 0.4, halfWidth}},
                      at, livery.light, height);
        }
    } else if (livery.team == 1) {
        // Two bands 1.2 long that span the full width, at x and at x-2.6.
        for (double dx : {0.0, -2.6}) s.Box(x + dx, 0, 1.2, halfWidth * 2, at, livery.dark, height);
    }
}

void Buggy(Sketch& s, const Placement& at, const Livery& l) {
    // The wheel x of ±7.5 matches the axle boxes below. Each axle spans y -6..6, so its ends reach
    // under the wheels, which cover 4.7..8.3.
    Wheels(s, at, 7.5, 6.5, 6.0, 3.6);
    // Axles.
    s.Box(7.5, 0, 1.2, 12, at, kGunmetal, 1.6);
    s.Box(-7.5, 0, 1.2, 12, at, kGunmetal, 1.6);
    s.Polygon({{11, 0}, {8, -3.6}, {-8, -4.4}, {-10, -3.4}, {-10, 3.4}, {-8, 4.4}, {8, 3.6}}, at,
              l.main, 2.2);
    s.Box(-3, 0, 7, 5.6, at, kRubber, 2.0);              // open cockpit
    // The four lines form a rectangle from x -8 to 2 and y ±4. It encloses the cockpit box, which
    // covers -6.5..0.5 by ±2.8.
    s.Line({2, -4}, {-8, -4}, 1.1, at, kGunLight, 3.2);  // roll cage
    s.Line({2, 4}, {-8, 4}, 1.1, at, kGunLight, 3.2);
    s.Line({2, -4}, {2, 4}, 1.1, at, kGunLight, 3.2);
    s.Line({-8, -4}, {-8, 4}, 1.1, at, kGunLight, 3.2);
    // The mark sits on the nose at x 8.5, inside the body's half width of about 3.6 there.
    TeamMark(s, at, 8.5, 2.2, l, 2.6);
    s.Box(10.6, 0, 1.0, 5, at, l.light, 2.4);  // bumper
}

void Humvee(Sketch& s, const Placement& at, const Livery& l) {
    Wheels(s, at, 9.5, 8.0, 7.0, 4.0);
    s.Polygon({{16, -6}, {14, -8}, {-14, -8}, {-15.5, -7}, {-15.5, 7}, {-14, 8}, {14, 8}, {16, 6}},
              at, l.main, 2.0);
    // The hood spans x 6..15, in front of the windscreen at 3..6.
    s.Box(10.5, 0, 9, 12.4, at, Shade(l.main, 1.12), 2.3);  // hood
    s.Line({14, -4}, {7, -4}, 0.6, at, l.dark, 2.4);        // hood grooves
    s.Line({14, 4}, {7, 4}, 0.6, at, l.dark, 2.4);
    s.Box(4.5, 0, 3, 13, at, kGlass, 2.6);    // windscreen
    s.Box(-2.5, 0, 11, 14, at, l.main, 3.4);  // roof
    // The mark goes on the roof (half width 7) with a halfWidth of 5, so it stays inside the
    // roof's edges.
    TeamMark(s, at, -0.5, 5, l, 3.6);
    s.Box(-12, 0, 6.5, 13, at, l.dark, 2.2);  // rear bed
    s.Line({-9, -5}, {-15, -5}, 0.6, at, kRubber, 2.3);
    s.Line({-9, 5}, {-15, 5}, 0.6, at, kRubber, 2.3);
    s.Box(15.6, 0, 1.0, 10, at, kGunLight, 2.4);  // bumper
}

void Tank(Sketch& s, const Placement& at, const Livery& l) {
    // The tracks sit at y ±10.3, outside the hull's half width of 8.6. The 12 tread blocks at x =
    // -16.5 + 3k run from -16.5 to 16.5, within the track's span of -18..18.
    for (double side : {-1.0, 1.0}) {
        s.Box(0, side * 10.3, 36, 4.6, at, kRubber, 1.5);
        for (int k = 0; k < 12; ++k) {
            s.Box(-16.5 + k * 3.0, side * 10.3, 1.2, 4.2, at, kTread, 1.7);
        }
    }
    s.Polygon(
        {{19, -7}, {17, -8.6}, {-16, -8.6}, {-18, -7}, {-18, 7}, {-16, 8.6}, {17, 8.6}, {19, 7}},
        at, l.main, 2.4);
    s.Box(0, -7.4, 30, 1.6, at, l.light, 2.6);  // fenders
    s.Box(0, 7.4, 30, 1.6, at, l.light, 2.6);
    s.Box(-13, 0, 8, 11, at, l.dark, 2.6);  // engine deck
    // Four slats at x -16, -14, -12 and -10 lie across the engine deck, which spans -17..-9.
    for (int k = 0; k < 4; ++k) s.Box(-16 + k * 2.0, 0, 0.8, 9, at, kRubber, 2.7);
    TeamMark(s, at, 13.5, 4.5, l, 2.8);
}

}  // namespace

Livery TeamLivery(int team) {
    // Any team other than 0 gets the Ruk paint and team 1, so TeamMark draws bands for it.
    if (team == 0) return {0x2F6FC8, 0xA8D0FF, 0x163262, 0};
    return {0xC23A28, 0xFF9C7A, 0x4A140C, 1};
}

Livery NeutralLivery() {
    // The team of -1 means TeamMark draws no mark on neutral drawings.
    return {0x9A8F72, 0xD8CCA8, 0x4A4436, -1};
}

void SketchChassis(Sketch& sketch, const Placement& at, VehicleShape shape, const Livery& livery) {
    // There is no default case, so a shape outside the three enumerators draws nothing.
    switch (shape) {
        case VehicleShape::Buggy:
            Buggy(sketch, at, livery);
            break;
        case VehicleShape::Humvee:
            Humvee(sketch, at, livery);
            break;
        case VehicleShape::Tank:
            Tank(sketch, at, livery);
            break;
    }
}

void SketchTurret(Sketch& s, const Placement& at, VehicleShape shape, const Livery& l) {
    switch (shape) {
        // This case ignores the livery, which lets MakeVehicles build one buggy turret strip for
        // both teams.
        case VehicleShape::Buggy:  // a pintle gun, the same for both teams
            s.Circle(0, 0, 3.0, at, kGunmetal, 4);
            s.Box(3.2, 0, 5.6, 1.8, at, kGunLight, 4.5);
            s.Box(5.5, 0, 1.0, 2.4, at, kGunmetal, 4.6);
            break;
        case VehicleShape::Humvee:  // a launcher pod of four tubes
            s.Circle(-1, 0, 3.6, at, kGunmetal, 4);
            // The main box is inset in the dark one, leaving a 0.5 by 0.7 border. The four tubes
            // sit at (5, ±2) and (2, ±2).
            s.Box(1.5, 0, 10, 9, at, l.dark, 4.6);
            s.Box(1.5, 0, 9, 7.6, at, l.main, 4.9);
            for (double y : {-2.0, 2.0}) {
                for (double x : {5.0, 2.0}) s.Circle(x, y, 1.2, at, kRubber, 5.0);
            }
            break;
        case VehicleShape::Tank:  // a round turret with a long gun
            // The barrel covers x 3..10.2, so it starts inside the turret circles and reaches past
            // their radius of 7. It is drawn first and passed lower values than the circles.
            s.Box(6.6, 0, 7.2, 2.4, at, kGunLight, 4.6);
            s.Box(9.5, 0, 1.4, 3.2, at, kGunmetal, 4.8);
            s.Circle(0, 0, 7.0, at, l.dark, 4);
            s.Circle(0, 0, 6.0, at, l.main, 4.6);
            s.Circle(-2, 2.6, 2.2, at, kGunmetal, 5.2);
            s.Box(3.8, 0, 2.6, 3.0, at, l.light, 5.0);
            break;
    }
}

namespace {

Picture ChassisStrip(VehicleShape shape, int size, int team) {
    return RotationStrip(size, [&](Sketch& s, const Placement& at) {
        // The livery is rebuilt from team inside the callback each time RotationStrip invokes it.
        SketchChassis(s, at, shape, TeamLivery(team));
    });
}

Picture TurretStrip(VehicleShape shape, int size, const Livery& livery) {
    return RotationStrip(
        size, [&](Sketch& s, const Placement& at) { SketchTurret(s, at, shape, livery); });
}

Picture MissileStrip() {
    // The missile runs from its exhaust tip at x -8.5 to its warhead point at 8.5. The inner,
    // paler flame triangle is passed a higher value than the outer one.
    return RotationStrip(20, [](Sketch& s, const Placement& at) {
        s.Polygon({{-8.5, 0}, {-6, -1.8}, {-6, 1.8}}, at, 0xFFB040, 1);  // exhaust
        s.Polygon({{-7.8, 0}, {-6, -1}, {-6, 1}}, at, 0xFFF0A0, 1.2);
        s.Polygon({{-6, -3.8}, {-3, -1.4}, {-3, 1.4}, {-6, 3.8}}, at, kGunmetal, 2);  // fins
        s.Box(0, 0, 12, 3.2, at, 0xE6E6E0, 2.5);
        s.Polygon({{6, -1.6}, {8.5, 0}, {6, 1.6}}, at, 0xD83020, 2.6);  // warhead
    });
}

}  // namespace

void MakeVehicles(AssetSet& set) {
    // Each turret strip is half its chassis size: buggy 32/16, humvee 40/20, tank 48/24. Chassis
    // files go per team (team 0 for mor, team 1 for ruk), but the buggy turret is a single file.
    set.AddBitmap("bitmaps/game/mor_buggy.bmp", ChassisStrip(VehicleShape::Buggy, 32, 0));
    set.AddBitmap("bitmaps/game/ruk_buggy.bmp", ChassisStrip(VehicleShape::Buggy, 32, 1));
    set.AddBitmap("bitmaps/game/buggy_turret.bmp",
                  TurretStrip(VehicleShape::Buggy, 16, NeutralLivery()));
    set.AddBitmap("bitmaps/game/mor_humvee_chassis.bmp", ChassisStrip(VehicleShape::Humvee, 40, 0));
    set.AddBitmap("bitmaps/game/ruk_humvee_chassis.bmp", ChassisStrip(VehicleShape::Humvee, 40, 1));
    set.AddBitmap("bitmaps/game/mor_humvee_turret.bmp",
                  TurretStrip(VehicleShape::Humvee, 20, TeamLivery(0)));
    set.AddBitmap("bitmaps/game/ruk_humvee_turret.bmp",
                  TurretStrip(VehicleShape::Humvee, 20, TeamLivery(1)));
    set.AddBitmap("bitmaps/game/mor_tank_chassis.bmp", ChassisStrip(VehicleShape::Tank, 48, 0));
    set.AddBitmap("bitmaps/game/ruk_tank_chassis.bmp", ChassisStrip(VehicleShape::Tank, 48, 1));
    set.AddBitmap("bitmaps/game/mor_tank_turret.bmp",
                  TurretStrip(VehicleShape::Tank, 24, TeamLivery(0)));
    set.AddBitmap("bitmaps/game/ruk_tank_turret.bmp",
                  TurretStrip(VehicleShape::Tank, 24, TeamLivery(1)));
    set.AddBitmap("bitmaps\\game\\missile.bmp", MissileStrip());
}

}  // namespace assetgen
