// One game: the vehicles of the players in it, the missiles in flight, the items on the map and
// the scores, advanced one tick at a time and told to the players' clients.
#pragma once

#include <cstdint>
#include <random>
#include <span>
#include <vector>

#include "net/wire/game_layouts.h"
#include "server/arena.h"
#include "server/players.h"
#include "server/rules.h"
#include "world/motion_model.h"

namespace server {

// Where the match's messages go: the host knows which clients are in the game.
class GameChannel {
public:
    virtual ~GameChannel() = default;
    // Every person in the game.
    virtual void ToGame(std::span<const char> bytes) = 0;
    // One player (nothing for a bot).
    virtual void ToPlayer(int slot, std::span<const char> bytes) = 0;
};

struct SlotVehicle {
    bool present = false;
    VehicleModel model{MotionHumvee};
    int32_t kind = 1;
    int32_t health = 0;
    int8_t ammo = 0;
    float cargo = 0.0f;
    int32_t turret = 0;
    int32_t events = 0;
    bool destroyed = true;
    bool firing = false;
    bool bounceNext = false;
    int respawnTicks = 0;
    int underFireTicks = 0;
    int reloadTicks = 0;
    int refillTicks = 0;
    int lastHitBy = -1;
    // Scores of this game.
    int32_t kills = 0;
    int32_t deaths = 0;
    int32_t deliveries = 0;
    float cargoTotal = 0.0f;

    int32_t Cell() const { return Kinds[static_cast<size_t>(kind)].cell; }
    Point CentrePoint() const { return {model.x + Cell() / 2, model.y + Cell() / 2}; }
    bool Alive() const { return present && !destroyed; }
};

struct Missile {
    int32_t id = 0;
    VehicleModel model{MotionMissile};
    float heading = 0.0f;
    uint8_t team = 0;
    int owner = 0;
    int32_t damage = 0;
    int ticksLeft = 0;
};

struct Item {
    int32_t id = 0;
    int32_t kind = ItemCargo;
    Point at;             // top-left of the item's box
    bool returns = true;  // the map's own items come back after being taken; a wreck's do not
};

class Match {
public:
    Match(const Arena& arena, PlayerTable& players, GameChannel& channel, std::mt19937& random,
          int scoreTotal);

    // A fresh game: even scores, the items laid out, no vehicles yet.
    void Begin();
    // The slot's player joins the game with a vehicle, spawned at once.
    void Enter(int slot);
    // The slot's vehicle leaves the game (its player left or the game is over for it).
    void Leave(int slot);
    // Tells a newcomer what is already on the map: every item and every missile in flight.
    void SendWorldTo(int slot);
    // One tick: vehicles, weapons, missiles, items, scores; then the states (and scores) go out.
    void Tick();
    // The scores, marking the winner (-1: none) when `final`.
    void SendScores(bool final, int winner);

    // A team's score reached the total.
    bool Decided() const { return teamScore_[0] >= scoreTotal_ || teamScore_[1] >= scoreTotal_; }
    // The team with the higher score, or -1 on equal scores.
    int Leader() const;
    int ElapsedTicks() const { return elapsedTicks_; }
    float TeamScore(int team) const { return teamScore_[team]; }
    float SecondScore(int team) const { return secondScore_[team]; }

    const SlotVehicle& Vehicle(int slot) const { return vehicles_[static_cast<size_t>(slot)]; }
    SlotVehicle& MutableVehicle(int slot) { return vehicles_[static_cast<size_t>(slot)]; }
    const std::vector<Missile>& Missiles() const { return missiles_; }
    const std::vector<Item>& Items() const { return items_; }
    const Arena& Map() const { return arena_; }
    int TeamOf(int slot) const { return players_[static_cast<size_t>(slot)].team; }

    // Adds an item at a position (top-left of its box) and tells the game.
    void SpawnItem(int32_t kind, Point at, bool returns = true);
    // Fires a round from a slot's vehicle as if its right button were pressed (tests, benchmarks).
    void FireRound(int slot);

private:
    // match_combat.cpp
    void StepVehicle(int slot);
    void FireGun(int slot);
    void StepMissiles();
    void ExplodeMissile(size_t index, int hitSlot);
    void Damage(int victim, int attacker, int32_t amount);
    void DestroyWrecks();
    // match.cpp
    void Respawn(int slot);
    Point SpawnPoint(int team, int32_t cell);
    // A place for a box of `cell` pixels on a free tile away from the depots; for cargo, near a
    // cargo field when the map has them.
    Point FreeItemSpot(int32_t cell, bool inCargoField);
    void TakeItems(int slot);
    void UseStations(int slot);
    void RemoveItem(size_t index);
    void ReplaceItems();
    void UpdateSecondScores();
    void SendStates();

    const Arena& arena_;
    PlayerTable& players_;
    GameChannel& channel_;
    std::mt19937& random_;
    int scoreTotal_;

    std::array<SlotVehicle, SlotCount> vehicles_{};
    std::vector<Missile> missiles_;
    std::vector<Item> items_;
    std::vector<int> crateTimers_;  // ticks until a taken crate returns
    std::vector<int> packTimers_;   // ticks until a taken health pack returns
    float teamScore_[2] = {0.0f, 0.0f};
    float secondScore_[2] = {0.0f, 0.0f};
    int32_t nextItemId_ = 1;
    int32_t nextMissileId_ = FirstMissileId;
    int elapsedTicks_ = 0;
    bool scoresChanged_ = false;
    wire::PlayerStatesMessage states_;
    wire::ScoresMessage scores_;
};

}  // namespace server
