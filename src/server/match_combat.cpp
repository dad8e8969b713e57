// A game's moving parts: vehicles stepped by the motion model against the map's tiles, the gun,
// missiles and cannon shells, damage and destruction.
#include <algorithm>
#include <cmath>

#include "net/wire/layout.h"
#include "server/match.h"

namespace server {
namespace {

// Half-open test: a point on the box's left or top edge is inside, but one at boxTopLeft + size is
// not. With x 100 and size 32, x from 100 to 131 counts.
bool Inside(Point p, Point boxTopLeft, int32_t size) {
    return p.x >= boxTopLeft.x && p.x < boxTopLeft.x + size && p.y >= boxTopLeft.y &&
           p.y < boxTopLeft.y + size;
}

// Strict overlap of two square boxes: boxes that only touch edge to edge do not meet. For example,
// a at x 0 with size 20 and b at x 20.
bool BoxesMeet(Point a, int32_t sizeA, Point b, int32_t sizeB) {
    return a.x < b.x + sizeB && b.x < a.x + sizeA && a.y < b.y + sizeB && b.y < a.y + sizeA;
}

// Offsets `from` by `distance` pixels along a heading in whole degrees. Each offset is truncated
// to a whole pixel, so a short step at a slant can lose up to a pixel per axis.
Point Along(Point from, int32_t heading, int32_t distance) {
    return {from.x + TruncToInt(VehicleModel::Cos(heading) * distance),
            from.y + TruncToInt(VehicleModel::Sin(heading) * distance)};
}

}  // namespace

// Called once per tick per slot. Only the movement bits of the player's latest controls reach the
// model.
void Match::StepVehicle(int slot) {
    SlotVehicle& vehicle = vehicles_[static_cast<size_t>(slot)];
    const Player& player = players_[static_cast<size_t>(slot)];
    const int32_t cell = vehicle.Cell();
    int32_t bits = static_cast<int32_t>(player.controls & MovementBits);
    // A bounce requested on the previous tick is fed to the model for exactly one step, then
    // cleared.
    if (vehicle.bounceNext) bits |= ControlBounce1;
    vehicle.bounceNext = false;
    const Point before{vehicle.model.x, vehicle.model.y};
    const double speedBefore = vehicle.model.speed;
    vehicle.model.Step(bits, static_cast<float>(TickSeconds));
    VehicleModel& model = vehicle.model;
    // The model has already moved. If its new box touches a blocked tile, the move is undone on
    // one axis or both.
    if (arena_.BoxBlocked(model.x, model.y, cell)) {
        // Met at a slant, a wall lets the vehicle go on along it; met head on, it bounces.
        if (!arena_.BoxBlocked(model.x, before.y, cell)) {
            model.y = before.y;
        } else if (!arena_.BoxBlocked(before.x, model.y, cell)) {
            model.x = before.x;
        } else {
            model.x = before.x;
            model.y = before.y;
            // The bounce can only take effect next tick, since this tick's step is done. A crash
            // is reported only when the speed before the step was at least CrashSpeed, and only
            // for a head-on stop, not a slide.
            vehicle.bounceNext = true;
            if (speedBefore >= CrashSpeed) vehicle.events |= EventCrash;
        }
    }
    // The turret follows the aim, truncated to a whole degree and wrapped.
    vehicle.turret = WrapAngle(TruncToInt(player.aim));
    vehicle.firing = (player.controls & GunButton) != 0;
    // Reload counts down before the round button is checked. A humvee firing on tick t gets
    // reloadTicks = Ticks(0.5) = 17, which reaches 0 on tick t+17, when it may fire again.
    if (vehicle.reloadTicks > 0) --vehicle.reloadTicks;
    if ((player.controls & RoundButton) != 0) FireRound(slot);
}

void Match::FireGun(int slot) {
    const SlotVehicle& vehicle = vehicles_[static_cast<size_t>(slot)];
    if (!vehicle.firing) return;
    const int team = TeamOf(slot);
    const Point centre = vehicle.CentrePoint();
    // Hitscan sampled every GunStep (8) pixels out to GunRange (320), 40 points. The first blocked
    // point ends the beam. The first enemy vehicle containing a point takes GunDamagePerTick and
    // also ends it, so at most one vehicle is hit per tick. Team mates, the shooter included, are
    // passed through.
    for (int32_t distance = GunStep; distance <= GunRange; distance += GunStep) {
        const Point p = Along(centre, vehicle.turret, distance);
        if (arena_.PointBlocked(p.x, p.y)) return;
        for (int target = 0; target < SlotCount; ++target) {
            const SlotVehicle& other = vehicles_[static_cast<size_t>(target)];
            if (!other.Alive() || TeamOf(target) == team) continue;
            if (Inside(p, {other.model.x, other.model.y}, other.Cell())) {
                Damage(target, slot, GunDamagePerTick);
                return;
            }
        }
    }
}

void Match::FireRound(int slot) {
    SlotVehicle& vehicle = vehicles_[static_cast<size_t>(slot)];
    const KindRules& kind = Kinds[static_cast<size_t>(vehicle.kind)];
    // Nothing happens for a dead vehicle, a kind with no round (the buggy's roundDamage is 0), an
    // empty magazine or a reload still running.
    if (!vehicle.Alive() || kind.roundDamage == 0 || vehicle.ammo <= 0 || vehicle.reloadTicks > 0) {
        return;
    }
    --vehicle.ammo;
    vehicle.reloadTicks = kind.reloadTicks;
    vehicle.events |= kind.fireEvent;

    Missile missile;
    missile.id = nextMissileId_;
    // Ids run upward and wrap back to FirstMissileId after INT32_MAX rather than overflowing.
    nextMissileId_ = nextMissileId_ == INT32_MAX ? FirstMissileId : nextMissileId_ + 1;
    missile.heading = players_[static_cast<size_t>(slot)].aim;
    missile.team = static_cast<uint8_t>(TeamOf(slot));
    missile.owner = slot;
    missile.damage = kind.roundDamage;
    missile.ticksLeft = MissileLifeTicks;
    missile.model.heading = WrapAngle(TruncToInt(missile.heading));
    // The launch point is centred on the missile's box. For a humvee (cell 40) it is 20 + 30 - 10
    // = 40 px from the vehicle's centre, so the box's near edge starts 10 px beyond the hull.
    const Point launch = Along(vehicle.CentrePoint(), missile.model.heading,
                               kind.cell / 2 + MissileLaunchDistance - MissileCell / 2);
    missile.model.x = launch.x - MissileCell / 2;
    missile.model.y = launch.y - MissileCell / 2;
    // Recomputed after heading and position are set so the first Step moves along the aim.
    missile.model.UpdateVelocity();
    missiles_.push_back(missile);

    wire::MissileSpawnMessage message;
    message.x = missile.model.x;
    message.y = missile.model.y;
    message.heading = missile.heading;
    message.team = missile.team;
    message.id = missile.id;
    channel_.ToGame(wire::Encode(message));
}

// The index advances only when the missile survives. An exploded one is replaced in place, so the
// same index is examined again.
void Match::StepMissiles() {
    for (size_t i = 0; i < missiles_.size();) {
        Missile& missile = missiles_[i];
        missile.model.Step(ControlForward, static_cast<float>(TickSeconds));
        const Point at{missile.model.x, missile.model.y};
        // The missile steps before its checks. It lives MissileLifeTicks = Ticks(2.5) = 83 steps
        // and explodes early if its box touches a blocked tile.
        if (--missile.ticksLeft <= 0 || arena_.BoxBlocked(at.x, at.y, MissileCell)) {
            ExplodeMissile(i, -1);
            continue;
        }
        int hit = -1;
        // The first live enemy slot in index order whose box meets the missile takes the hit;
        // others in the same overlap are spared.
        for (int slot = 0; slot < SlotCount && hit < 0; ++slot) {
            const SlotVehicle& vehicle = vehicles_[static_cast<size_t>(slot)];
            if (!vehicle.Alive() || TeamOf(slot) == missile.team) continue;
            if (BoxesMeet(at, MissileCell, {vehicle.model.x, vehicle.model.y}, vehicle.Cell())) {
                hit = slot;
            }
        }
        if (hit >= 0) {
            ExplodeMissile(i, hit);
            continue;
        }
        ++i;
    }
}

void Match::ExplodeMissile(size_t index, int hitSlot) {
    const Missile& missile = missiles_[index];
    // With a hit, the victim records the explosion event. Otherwise the owner does, and only while
    // its slot still has a vehicle.
    if (hitSlot >= 0) {
        Damage(hitSlot, missile.owner, missile.damage);
        vehicles_[static_cast<size_t>(hitSlot)].events |= EventMissileExploded;
    } else if (vehicles_[static_cast<size_t>(missile.owner)].present) {
        vehicles_[static_cast<size_t>(missile.owner)].events |= EventMissileExploded;
    }
    wire::AgentRemoveMessage message;
    message.id = missile.id;
    channel_.ToGame(wire::Encode(message));
    // Swap-and-pop removal is constant time but reorders missiles_. Any reference or index to the
    // last missile is stale afterwards.
    missiles_[index] = missiles_.back();
    missiles_.pop_back();
}

// Health is clamped at 0 but the vehicle is not destroyed here. DestroyWrecks does that later, so
// every hit in a tick lands first and the latest attacker is the one remembered.
void Match::Damage(int victim, int attacker, int32_t amount) {
    SlotVehicle& vehicle = vehicles_[static_cast<size_t>(victim)];
    vehicle.health = std::max<int32_t>(0, vehicle.health - amount);
    vehicle.underFireTicks = UnderFireTicks;
    vehicle.lastHitBy = attacker;
}

void Match::DestroyWrecks() {
    for (int slot = 0; slot < SlotCount; ++slot) {
        SlotVehicle& vehicle = vehicles_[static_cast<size_t>(slot)];
        // Only live vehicles at zero health are wrecked, so an already destroyed one is not
        // counted twice.
        if (!vehicle.Alive() || vehicle.health > 0) continue;
        vehicle.destroyed = true;
        vehicle.firing = false;
        vehicle.model.speed = 0.0;
        vehicle.model.slide = 0;
        vehicle.model.UpdateVelocity();
        vehicle.respawnTicks = RespawnTicks;
        ++vehicle.deaths;
        const int killer = vehicle.lastHitBy;
        // A kill is credited only to another slot that still has a vehicle. Self-inflicted or
        // orphaned deaths give no kill.
        if (killer >= 0 && killer != slot && vehicles_[static_cast<size_t>(killer)].present) {
            ++vehicles_[static_cast<size_t>(killer)].kills;
        }
        // The cargo falls around the wreck, one crate for every 10 carried.
        const Point centre = vehicle.CentrePoint();
        // Cargo converts to whole crates, truncating: 25 carried gives 2 crates and the 5 left
        // over are lost. Below 10, none.
        const int crates = static_cast<int>(vehicle.cargo / CrateAmount);
        for (int i = 0; i < crates; ++i) {
            // Crates are spread evenly in angle, 36 px from the centre. With 3 crates, at 0, 120
            // and 240 degrees. A single crate lies on the centre. A crate whose spot is blocked
            // falls back to the centre, and none return once taken.
            const Point at = Along(centre, i * 360 / std::max(crates, 1), crates > 1 ? 36 : 0);
            const Point box{at.x - ItemCell / 2, at.y - ItemCell / 2};
            SpawnItem(ItemCargo,
                      arena_.BoxBlocked(box.x, box.y, ItemCell)
                          ? Point{centre.x - ItemCell / 2, centre.y - ItemCell / 2}
                          : box,
                      false);
        }
        vehicle.cargo = 0.0f;
        scoresChanged_ = true;
    }
}

}  // namespace server
