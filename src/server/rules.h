// The numbers of the game rules (docs/server-rules.md): vehicles, weapons, items and timers.
#pragma once

#include <array>
#include <cstdint>

namespace server {

// Tick length in seconds: every tick steps every model once (the model needs more than 0.025 s).
constexpr double TickSeconds = 0.030;

inline constexpr int Ticks(double seconds) {
    return static_cast<int>(seconds / TickSeconds + 0.5);
}

struct KindRules {
    int32_t health;
    int32_t cell;    // box size in pixels
    float capacity;  // cargo
    int8_t ammoMax;
    int32_t roundDamage;  // missile or shell; 0 when the right button does nothing
    int reloadTicks;
    int32_t fireEvent;  // event bit of the record when the round is fired
};

constexpr int KindCount = 3;
constexpr std::array<KindRules, KindCount> Kinds = {{
    {2000, 32, 10.0f, 0, 0, 0, 0},                // buggy
    {5000, 40, 20.0f, 10, 1500, Ticks(0.5), 0},   // humvee: missiles
    {10000, 48, 40.0f, 10, 3000, Ticks(1.2), 4},  // tank: cannon
}};

constexpr int32_t EventCrash = 1;
constexpr int32_t EventCannon = 4;
constexpr int32_t EventMissileExploded = 8;

constexpr uint32_t MovementBits = 0x0F;  // the bits of MsgControls that reach the model
constexpr uint32_t GunButton = 0x40;
constexpr uint32_t RoundButton = 0x80;

constexpr int32_t GunRange = 320;
constexpr int32_t GunStep = 8;
constexpr int32_t GunDamagePerTick = 15;  // 500 a second
constexpr int UnderFireTicks = Ticks(0.2);

constexpr int32_t MissileCell = 20;
constexpr int32_t MissileLaunchDistance = 30;
constexpr int MissileLifeTicks = Ticks(2.5);
constexpr int32_t FirstMissileId = 20;

constexpr int32_t CrashSpeed = 60;
constexpr int RespawnTicks = Ticks(3.0);

constexpr int32_t ItemCargo = 2;
constexpr int32_t ItemHealthPack = 3;
constexpr int32_t ItemCell = 32;
constexpr float CrateAmount = 10.0f;
constexpr int CrateCount = 12;
constexpr int CrateRespawnTicks = Ticks(5.0);
constexpr int HealthPackCount = 4;
constexpr int HealthPackRespawnTicks = Ticks(15.0);
constexpr int32_t HealthPackHeal = 2500;
constexpr int32_t CargoFieldReach = 4;  // crates lie within this many tiles of a field's middle

constexpr int32_t StationRadius = 96;         // depot and repair point reach
constexpr int32_t RepairPerTick = 30;         // 1000 a second
constexpr int AmmoRefillTicks = Ticks(0.5);   // a round at the own repair point
constexpr int AmmoTrickleTicks = Ticks(4.0);  // a round anywhere else

constexpr int ScoresEveryTicks = Ticks(0.5);

}  // namespace server
