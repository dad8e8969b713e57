// Agents: the moving things of the game, a player's vehicle or a missile. Each owns its motion
// model and refers to its sprite strips in the display's sprite cache.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "net/wire/game_layouts.h"
#include "present/rect.h"
#include "world/motion_model.h"
#include "world/sprites.h"

// The vehicle kinds as the server numbers them.
enum VehicleKind : int32_t {
    VehicleBuggy = 0,
    VehicleHumvee = 1,
    VehicleTank = 2,
};

// Agents with ids above this one are flown by the client itself (missiles).
constexpr uint32_t LastUnsteppedAgentId = 19;

// How many characters of a name an agent keeps.
constexpr size_t AgentNameKept = 20;

struct WeaponState {
    int32_t ownerTeam = 0;
    int32_t armed = 1;
    int32_t ammoKind = 0;  // 0 none, 2 tank, 3 humvee
    int32_t ammoMax = 0;
    int32_t ammoCount = 0;
    int32_t ammoPercent = 0;  // 100 when ammoMax is not 0
};

struct CargoState {
    float cargoCapacity = 10.0f;
    float cargo = 0.0f;  // carried, from the player record
};

class Agent {
public:
    Agent();
    Agent(const Agent&) = delete;
    Agent& operator=(const Agent&) = delete;

    // Moves the agent on by one frame; true for a vehicle, false for a missile.
    virtual bool Update(int32_t controls, float turretHeading) = 0;
    virtual ~Agent();
    // Makes the agent a vehicle of a kind and team at (x, y): images, box, presets and a new model.
    // 1 on success; -1 (after storing team and kind, changing nothing else) for a team other
    // than 0 or 1 or a kind outside 0..2.
    virtual int Setup(int32_t team, int32_t kind, int32_t x, int32_t y, int32_t unused);
    virtual int IsVehicle() const { return 0; }
    virtual int GetHealth() const { return 1; }

    // Copies a player's state from the server into the agent, running Setup first (with the
    // agent's own team) when the kind changed. Always true.
    bool UpdateFromRecord(const wire::PlayerStateRecord& record);
    // Copies kills and deaths (their low 16 bits) and the total cargo from a player's scores.
    void SetStats(const wire::PlayerScoreRecord& record);

    // Keeps at most AgentNameKept characters; the rest of the field stays zero.
    void SetName(std::string_view text);

    void GetPosition(int32_t& x, int32_t& y) const;
    int32_t GetX() const { return model->x; }
    int32_t GetY() const { return model->y; }
    void SetPosition(int32_t x, int32_t y);
    void SetX(int32_t x) { model->x = x; }
    void SetY(int32_t y) { model->y = y; }

    // True when the agent's box (its cell from its position) meets r; touching counts.
    bool Overlaps(const RECT& r) const;

    Agent* next = nullptr;  // the following agent in the AgentList
    int32_t controlFlags = 0;
    int16_t maxHealth = 2000;
    int16_t health = 2000;
    int32_t team = 0;
    int32_t kind = 0;
    WeaponState weapons;
    CargoState cargo;
    SpritePair sprites;
    uint32_t id = 0;
    char name[24] = {};
    float turret = 0.0f;
    int32_t cellWidth = 48;
    int32_t cellHeight = 48;
    bool underFire = false;
    std::unique_ptr<VehicleModel> model;
    float cargoTotal = 0.0f;
    uint16_t deaths = 0;
    uint16_t kills = 0;
    bool firing = false;
};

// A player's vehicle: moved by the server's records; has no images until Setup.
class Vehicle : public Agent {
public:
    // Steps the model with the bits, stores the turret heading; true.
    bool Update(int32_t controls, float turretHeading) override;
    int Setup(int32_t team, int32_t kind, int32_t x, int32_t y, int32_t unused) override;
    int IsVehicle() const override { return 1; }
};

// A missile: announced once by the server and flown by the client along its fixed heading.
class Missile : public Agent {
public:
    // Images only for team 0 or 1: a missile of any other team exists but is never drawn.
    Missile(float heading, int32_t team);
    // Steps the model with ControlForward; false.
    bool Update(int32_t controls, float turretHeading) override;
    // Does nothing; 0.
    int Setup(int32_t team, int32_t kind, int32_t x, int32_t y, int32_t unused) override;
    int GetHealth() const override { return 0; }
};
