// Agents: construction, vehicle set-up by kind and team, copying server records in, and stepping.
#include "world/agent.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "core/frame_clock.h"
#include "world/geometry.h"

namespace {

// Holds one row per vehicle kind; body and turret hold one image each for team 0 and team 1.
struct KindPreset {
    uint8_t motionType;
    std::array<const char*, 2> body;  // by team
    std::array<const char*, 2> turret;
    int32_t cell;
    int16_t health;
    float cargoCapacity;
    int32_t ammoKind;
    int32_t ammoMax;
};

// Setup indexes this table by the kind value, so the rows must stay in the order buggy 0, humvee
// 1, tank 2.
constexpr std::array<KindPreset, 3> kKinds = {{
    {MotionBuggy,
     {"bitmaps/game/mor_buggy.bmp", "bitmaps/game/ruk_buggy.bmp"},
     {"bitmaps/game/buggy_turret.bmp", "bitmaps/game/buggy_turret.bmp"},
     32,
     2000,
     10.0f,
     0,
     0},
    {MotionHumvee,
     {"bitmaps/game/mor_humvee_chassis.bmp", "bitmaps/game/ruk_humvee_chassis.bmp"},
     {"bitmaps/game/mor_humvee_turret.bmp", "bitmaps/game/ruk_humvee_turret.bmp"},
     40,
     5000,
     20.0f,
     3,
     10},
    {MotionTank,
     {"bitmaps/game/mor_tank_chassis.bmp", "bitmaps/game/ruk_tank_chassis.bmp"},
     {"bitmaps/game/mor_tank_turret.bmp", "bitmaps/game/ruk_tank_turret.bmp"},
     48,
     10000,
     40.0f,
     2,
     10},
}};

constexpr const char* kMissileBody = "bitmaps\\game\\missile.bmp";
constexpr const char* kMissileTurret = "bitmaps/game/buggy_turret.bmp";
constexpr int32_t kMissileCell = 20;
constexpr int32_t kMissileStart = 1600;

bool ValidTeam(int32_t team) {
    return team == 0 || team == 1;
}

}  // namespace

// The default buggy model means model is never null, so position calls work even before Setup.
Agent::Agent() : model(std::make_unique<VehicleModel>(MotionBuggy)) {}

Agent::~Agent() = default;

// team and kind are stored before they are checked, so a rejected call still changes those two
// fields. A new model replaces the old one, so heading and velocity start afresh and only the
// position is carried over. The last argument is ignored.
int Agent::Setup(int32_t newTeam, int32_t newKind, int32_t x, int32_t y, int32_t) {
    team = newTeam;
    kind = newKind;
    if (!ValidTeam(newTeam) || newKind < VehicleBuggy || newKind > VehicleTank) return -1;
    const KindPreset& preset = kKinds[newKind];
    const Image* body = AcquireSprite(preset.body[newTeam]);
    const Image* turretImage = AcquireSprite(preset.turret[newTeam]);
    cellWidth = cellHeight = preset.cell;
    cargo.cargoCapacity = preset.cargoCapacity;
    cargo.cargo = 0.0f;
    maxHealth = health = preset.health;
    model = std::make_unique<VehicleModel>(preset.motionType);
    // Ammo starts full, and ammoPercent is 100 only for kinds that carry ammo. For example, a
    // humvee gets ammo kind 3, 10 of 10 rounds and 100 percent.
    weapons = WeaponState{
        newTeam, 1, preset.ammoKind, preset.ammoMax, preset.ammoMax, preset.ammoMax != 0 ? 100 : 0};
    sprites = SpritePair{body, turretImage};
    SetPosition(x, y);
    return 1;
}

bool Agent::UpdateFromRecord(const wire::PlayerStateRecord& record) {
    // A kind change rebuilds the agent with its own team. The result of Setup is not checked, and
    // the rest of the record is copied either way.
    if (record.kind != kind) Setup(team, record.kind, record.x, record.y, 0);
    cargo.cargo = record.cargo;
    underFire = record.underFire != 0;
    health = static_cast<int16_t>(record.health & 0xFFFF);
    model->heading = record.heading;
    turret = static_cast<float>(record.turret);
    model->vx = record.speed;
    model->vy = record.events;
    SetPosition(record.x, record.y);
    firing = record.firing != 0;
    weapons.ammoCount = record.ammo;
    return true;
}

void Agent::SetStats(const wire::PlayerScoreRecord& record) {
    kills = static_cast<uint16_t>(record.kills & 0xFFFF);
    deaths = static_cast<uint16_t>(record.deaths & 0xFFFF);
    cargoTotal = record.cargoTotal;
}

void Agent::SetName(std::string_view text) {
    std::memset(name, 0, sizeof name);
    // name is 24 bytes and zeroed first, while at most 20 characters are copied, so it always ends
    // in zeros. For example, a 30-character name keeps its first 20.
    text.copy(name, std::min(text.size(), AgentNameKept));
}

void Agent::GetPosition(int32_t& x, int32_t& y) const {
    x = model->x;
    y = model->y;
}

void Agent::SetPosition(int32_t x, int32_t y) {
    model->x = x;
    model->y = y;
}

bool Agent::Overlaps(const RECT& r) const {
    // The far edges saturate instead of overflowing for positions at the end of the range.
    auto farEdge = [](int32_t start, int32_t size) {
        // For example, x = INT32_MAX - 10 with a 48-wide cell gives a far edge of INT32_MAX
        // instead of wrapping around.
        return static_cast<int>(std::clamp<int64_t>(int64_t{start} + size, INT32_MIN, INT32_MAX));
    };
    const RECT box{model->x, model->y, farEdge(model->x, cellHeight), farEdge(model->y, cellWidth)};
    return RectsOverlap(box, r);
}

// Steps the model by one frame of FrameDelta.
bool Vehicle::Update(int32_t controls, float turretHeading) {
    model->Step(controls, FrameDelta);
    turret = turretHeading;
    return true;
}

int Vehicle::Setup(int32_t newTeam, int32_t newKind, int32_t x, int32_t y, int32_t unused) {
    return Agent::Setup(newTeam, newKind, x, y, unused);
}

// A missile starts at a fixed position until the caller moves it. Its heading is truncated to a
// whole number for the model.
Missile::Missile(float heading, int32_t newTeam) {
    cellWidth = cellHeight = kMissileCell;
    model = std::make_unique<VehicleModel>(MotionMissile);
    model->heading = TruncToInt(heading);
    SetPosition(kMissileStart, kMissileStart);
    SetName("Missile");
    team = newTeam;
    kind = VehicleBuggy;
    if (!ValidTeam(newTeam)) return;
    sprites = SpritePair{AcquireSprite(kMissileBody), AcquireSprite(kMissileTurret)};
    weapons.ownerTeam = newTeam;
}

bool Missile::Update(int32_t, float) {
    model->Step(ControlForward, FrameDelta);
    return false;
}

int Missile::Setup(int32_t, int32_t, int32_t, int32_t, int32_t) {
    return 0;
}
