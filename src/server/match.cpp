// A game's life outside combat: beginning, entering and leaving, respawns, items, depots and
// repair points, scores, and the states sent every tick.
#include "server/match.h"

#include <algorithm>
#include <cmath>

#include "net/wire/layout.h"

namespace server {
namespace {

// Box overlap with strict comparisons, so boxes that only touch do not meet: a box at x 0 of size
// 10 and one at x 10 do not.
bool BoxesMeet(Point a, int32_t sizeA, Point b, int32_t sizeB) {
    return a.x < b.x + sizeB && b.x < a.x + sizeA && a.y < b.y + sizeB && b.y < a.y + sizeA;
}

// Computed in 64 bits so the squares of large coordinate differences do not overflow.
int64_t DistanceSquared(Point a, Point b) {
    const int64_t dx = static_cast<int64_t>(a.x) - b.x;
    const int64_t dy = static_cast<int64_t>(a.y) - b.y;
    return dx * dx + dy * dy;
}

// True when the point lies within StationRadius of the middle of any station's tile.
bool Near(Point centre, const std::vector<Point>& stations) {
    for (Point station : stations) {
        const Point middle = Arena::TileMiddle(station);
        if (DistanceSquared(centre, middle) <= int64_t{StationRadius} * StationRadius) return true;
    }
    return false;
}

}  // namespace

Match::Match(const Arena& arena, PlayerTable& players, GameChannel& channel, std::mt19937& random,
             int scoreTotal)
    : arena_(arena),
      players_(players),
      channel_(channel),
      random_(random),
      scoreTotal_(scoreTotal) {
    missiles_.reserve(256);
    items_.reserve(128);
    crateTimers_.reserve(CrateCount);
    packTimers_.reserve(HealthPackCount);
}

void Match::Begin() {
    for (SlotVehicle& vehicle : vehicles_) vehicle = SlotVehicle{};
    for (wire::PlayerStateRecord& record : states_.players) {
        record = wire::PlayerStateRecord{};
        record.destroyed = 1;  // what the client assumes for a slot it has not seen
    }
    missiles_.clear();
    items_.clear();
    crateTimers_.clear();
    packTimers_.clear();
    // Each team starts with half the score total, rounded down: 101 gives 50 to each team.
    // Deliveries only move score between the two teams, so the sum stays as set here.
    teamScore_[0] = teamScore_[1] = static_cast<float>(scoreTotal_ / 2);
    secondScore_[0] = secondScore_[1] = 0.0f;
    nextItemId_ = 1;
    elapsedTicks_ = 0;
    scoresChanged_ = true;
    // Crates start in the cargo fields and health packs anywhere, away from depots where possible.
    for (int i = 0; i < CrateCount; ++i) SpawnItem(ItemCargo, FreeItemSpot(ItemCell, true));
    for (int i = 0; i < HealthPackCount; ++i)
        SpawnItem(ItemHealthPack, FreeItemSpot(ItemCell, false));
}

void Match::Enter(int slot) {
    SlotVehicle& vehicle = vehicles_[static_cast<size_t>(slot)];
    // The fresh vehicle clears the kills, deaths and deliveries of the slot's previous game.
    vehicle = SlotVehicle{};
    vehicle.present = true;
    Respawn(slot);
    scoresChanged_ = true;
}

void Match::Leave(int slot) {
    SlotVehicle& vehicle = vehicles_[static_cast<size_t>(slot)];
    vehicle.present = false;
    // Cargo carried by a leaving vehicle is lost rather than dropped, while its kills and deaths
    // remain for the scores until its next Enter.
    vehicle.cargo = 0.0f;
    states_.players[static_cast<size_t>(slot)].present = 0;
    scoresChanged_ = true;
}

// Sends one spawn message for each item and missile to that player alone, for a client that
// entered a game already in progress.
void Match::SendWorldTo(int slot) {
    for (const Item& item : items_) {
        wire::ItemSpawnMessage message;
        message.kind = item.kind;
        message.x = item.at.x;
        message.y = item.at.y;
        message.id = item.id;
        channel_.ToPlayer(slot, wire::Encode(message));
    }
    for (const Missile& missile : missiles_) {
        wire::MissileSpawnMessage message;
        message.x = missile.model.x;
        message.y = missile.model.y;
        message.heading = missile.heading;
        message.team = missile.team;
        message.id = missile.id;
        channel_.ToPlayer(slot, wire::Encode(message));
    }
}

// Order matters: every vehicle moves before any gun fires, and items and stations are used only by
// vehicles still alive once the wrecks have been destroyed.
void Match::Tick() {
    ++elapsedTicks_;
    for (int slot = 0; slot < SlotCount; ++slot) {
        SlotVehicle& vehicle = vehicles_[static_cast<size_t>(slot)];
        if (!vehicle.present) continue;
        if (vehicle.destroyed) {
            if (--vehicle.respawnTicks <= 0) Respawn(slot);
            continue;
        }
        StepVehicle(slot);
    }
    for (int slot = 0; slot < SlotCount; ++slot) {
        if (vehicles_[static_cast<size_t>(slot)].Alive()) FireGun(slot);
    }
    StepMissiles();
    DestroyWrecks();
    for (int slot = 0; slot < SlotCount; ++slot) {
        if (!vehicles_[static_cast<size_t>(slot)].Alive()) continue;
        TakeItems(slot);
        UseStations(slot);
    }
    ReplaceItems();
    UpdateSecondScores();
    SendStates();
    // Scores go out when something changed, and in any case every ScoresEveryTicks ticks.
    if (scoresChanged_ || elapsedTicks_ % ScoresEveryTicks == 0) SendScores(false, -1);
}

// -1 when the scores are equal, which is how a draw is reported.
int Match::Leader() const {
    if (teamScore_[0] > teamScore_[1]) return 0;
    if (teamScore_[1] > teamScore_[0]) return 1;
    return -1;
}

void Match::Respawn(int slot) {
    SlotVehicle& vehicle = vehicles_[static_cast<size_t>(slot)];
    const Player& player = players_[static_cast<size_t>(slot)];
    // A kind out of range is clamped, so -1 becomes the first kind.
    vehicle.kind = std::clamp<int32_t>(player.nextKind, 0, KindCount - 1);
    const KindRules& kind = Kinds[static_cast<size_t>(vehicle.kind)];
    static constexpr uint8_t motionOfKind[KindCount] = {MotionBuggy, MotionHumvee, MotionTank};
    vehicle.model = VehicleModel(motionOfKind[vehicle.kind]);
    const Point at = SpawnPoint(player.team, kind.cell);
    vehicle.model.x = at.x;
    vehicle.model.y = at.y;
    // Face the middle of the map, in whole degrees of the model's convention (y grows downwards).
    const Point centre = arena_.Centre();
    // Aims from the middle of the vehicle's box, not its corner; 57.2957... converts radians to
    // degrees. A spawn straight left of the centre gives an angle of 0.
    const double angle = std::atan2(static_cast<double>(centre.y - at.y - kind.cell / 2),
                                    static_cast<double>(centre.x - at.x - kind.cell / 2));
    vehicle.model.heading = WrapAngle(TruncToInt(angle * 57.29577951308232));
    vehicle.turret = vehicle.model.heading;
    vehicle.health = kind.health;
    vehicle.ammo = kind.ammoMax;
    vehicle.cargo = 0.0f;
    vehicle.destroyed = false;
    vehicle.bounceNext = false;
    vehicle.firing = false;
    vehicle.respawnTicks = 0;
    vehicle.underFireTicks = 0;
    vehicle.reloadTicks = 0;
    vehicle.lastHitBy = -1;
}

// Uses the team's spawn points, or its depots when it has none; a random spot is tried at its
// corner, then centred in its tile, and when neither fits a free spot elsewhere is used.
Point Match::SpawnPoint(int team, int32_t cell) {
    const std::vector<Point>* choices = &arena_.Spawns(team);
    if (choices->empty()) choices = &arena_.Depots(team);
    if (!choices->empty()) {
        // A spot is the top-left corner of the vehicle's box; where that box does not fit, the
        // box goes into the middle of the spot's tile.
        const Point spot = (*choices)[random_() % choices->size()];
        if (!arena_.BoxBlocked(spot.x, spot.y, cell)) return spot;
        const Point middle = Arena::TileMiddle(spot);
        if (!arena_.BoxBlocked(middle.x - cell / 2, middle.y - cell / 2, cell)) {
            return {middle.x - cell / 2, middle.y - cell / 2};
        }
    }
    return FreeItemSpot(cell, false);
}

Point Match::FreeItemSpot(int32_t cell, bool inCargoField) {
    const std::vector<Point>& fields = arena_.CargoFields();
    if (inCargoField && !fields.empty()) {
        const Point field = fields[random_() % fields.size()];
        // Up to 16 tries at a tile up to CargoFieldReach tiles of 64 units from the chosen field
        // on each axis; a reach of 2 gives offsets from -2 to 2.
        for (int attempt = 0; attempt < 16; ++attempt) {
            const int32_t dx =
                static_cast<int32_t>(random_() % (2 * CargoFieldReach + 1)) - CargoFieldReach;
            const int32_t dy =
                static_cast<int32_t>(random_() % (2 * CargoFieldReach + 1)) - CargoFieldReach;
            const Point middle = Arena::TileMiddle({field.x + dx * 64, field.y + dy * 64});
            if (!arena_.BoxBlocked(middle.x - cell / 2, middle.y - cell / 2, cell)) {
                return {middle.x - cell / 2, middle.y - cell / 2};
            }
        }
    }
    const std::vector<Point>& free = arena_.FreeTiles();
    // Free tiles are used as box centres here, and the tile is not tested against the box size.
    if (free.empty()) return {0, 0};
    Point centre = free[random_() % free.size()];
    // Redraws up to 16 times to get away from both teams' depots; after that the last draw is kept
    // even if it is near one.
    for (int attempt = 0; attempt < 16; ++attempt) {
        const bool nearDepot = Near(centre, arena_.Depots(0)) || Near(centre, arena_.Depots(1));
        if (!nearDepot) break;
        centre = free[random_() % free.size()];
    }
    return {centre.x - cell / 2, centre.y - cell / 2};
}

void Match::SpawnItem(int32_t kind, Point at, bool returns) {
    Item item;
    item.returns = returns;
    item.id = nextItemId_++;
    item.kind = kind;
    item.at = at;
    items_.push_back(item);
    wire::ItemSpawnMessage message;
    message.kind = item.kind;
    message.x = item.at.x;
    message.y = item.at.y;
    message.id = item.id;
    // Every spawn is sent to those in the game at once; clients entering later get it through
    // SendWorldTo.
    channel_.ToGame(wire::Encode(message));
}

void Match::RemoveItem(size_t index) {
    wire::ItemRemoveMessage message;
    // The reserved field carries the item's kind.
    message.reserved = items_[index].kind;
    message.id = items_[index].id;
    channel_.ToGame(wire::Encode(message));
    // Swaps the last item into the gap, so the order of items_ is not kept.
    items_[index] = items_.back();
    items_.pop_back();
}

void Match::TakeItems(int slot) {
    SlotVehicle& vehicle = vehicles_[static_cast<size_t>(slot)];
    const KindRules& kind = Kinds[static_cast<size_t>(vehicle.kind)];
    const Point at{vehicle.model.x, vehicle.model.y};
    // After a removal i stays put, because the last item has just been moved into that place.
    for (size_t i = 0; i < items_.size();) {
        const Item& item = items_[i];
        if (!BoxesMeet(at, kind.cell, item.at, ItemCell)) {
            ++i;
            continue;
        }
        // A crate is taken only when all of it fits under the capacity, and a pack only by a
        // damaged vehicle; otherwise the item stays where it is.
        if (item.kind == ItemCargo && vehicle.cargo + CrateAmount <= kind.capacity) {
            vehicle.cargo += CrateAmount;
            if (item.returns) crateTimers_.push_back(CrateRespawnTicks);
            RemoveItem(i);
        } else if (item.kind == ItemHealthPack && vehicle.health < kind.health) {
            vehicle.health = std::min(kind.health, vehicle.health + HealthPackHeal);
            if (item.returns) packTimers_.push_back(HealthPackRespawnTicks);
            RemoveItem(i);
        } else {
            ++i;
        }
    }
}

void Match::UseStations(int slot) {
    SlotVehicle& vehicle = vehicles_[static_cast<size_t>(slot)];
    const int team = players_[static_cast<size_t>(slot)].team;
    const KindRules& kind = Kinds[static_cast<size_t>(vehicle.kind)];
    const Point centre = vehicle.CentrePoint();
    // A delivery takes score from the other team, capped at what it has: at 30 to 70, team 0
    // delivering 40 moves 40 and makes it 70 to 30. cargoTotal still counts the whole load.
    if (vehicle.cargo > 0.0f && Near(centre, arena_.Depots(team))) {
        const float moved = std::min(vehicle.cargo, teamScore_[1 - team]);
        teamScore_[team] += moved;
        teamScore_[1 - team] -= moved;
        vehicle.cargoTotal += vehicle.cargo;
        vehicle.cargo = 0.0f;
        ++vehicle.deliveries;
        scoresChanged_ = true;
    }
    // Ammunition comes back slowly anywhere and quickly at the own team's repair point.
    const bool atRepair = Near(centre, arena_.Repairs(team));
    if (atRepair) vehicle.health = std::min(kind.health, vehicle.health + RepairPerTick);
    // The refill timer runs only while ammunition is short; at a repair point a trickle timer
    // already running is cut down to the faster period.
    if (vehicle.ammo < kind.ammoMax && --vehicle.refillTicks <= 0) {
        ++vehicle.ammo;
        vehicle.refillTicks = atRepair ? AmmoRefillTicks : AmmoTrickleTicks;
    } else if (atRepair) {
        vehicle.refillTicks = std::min(vehicle.refillTicks, AmmoRefillTicks);
    }
}

void Match::ReplaceItems() {
    // An expired timer is swapped out for the last one and a new item of its kind appears at a
    // fresh spot, with crates placed in cargo fields.
    auto countDown = [this](std::vector<int>& timers, int32_t kind) {
        for (size_t i = 0; i < timers.size();) {
            if (--timers[i] > 0) {
                ++i;
                continue;
            }
            timers[i] = timers.back();
            timers.pop_back();
            SpawnItem(kind, FreeItemSpot(ItemCell, kind == ItemCargo));
        }
    };
    countDown(crateTimers_, ItemCargo);
    countDown(packTimers_, ItemHealthPack);
}

// The second score is what a team's living vehicles carry, capped at the other team's score: what
// a delivery could still move.
void Match::UpdateSecondScores() {
    float carried[2] = {0.0f, 0.0f};
    for (int slot = 0; slot < SlotCount; ++slot) {
        const SlotVehicle& vehicle = vehicles_[static_cast<size_t>(slot)];
        if (vehicle.Alive()) carried[players_[static_cast<size_t>(slot)].team & 1] += vehicle.cargo;
    }
    for (int team = 0; team < 2; ++team) {
        const float second = std::min(carried[team], teamScore_[1 - team]);
        if (second != secondScore_[team]) scoresChanged_ = true;
        secondScore_[team] = second;
    }
}

void Match::SendStates() {
    for (int slot = 0; slot < SlotCount; ++slot) {
        const Player& player = players_[static_cast<size_t>(slot)];
        SlotVehicle& vehicle = vehicles_[static_cast<size_t>(slot)];
        wire::PlayerStateRecord& record = states_.players[static_cast<size_t>(slot)];
        record.team = player.team;
        wire::CopyText(record.name, wire::NameWidth, player.inUse ? player.name : "");
        // An absent slot is marked absent and sends its remaining fields as they were last left.
        if (!vehicle.present) {
            record.present = 0;
            continue;
        }
        record.present = 1;
        record.ammo = vehicle.ammo;
        record.destroyed = vehicle.destroyed ? 1 : 0;
        record.kind = vehicle.kind;
        record.x = vehicle.model.x;
        record.y = vehicle.model.y;
        const int32_t speed = TruncToInt(vehicle.model.speed);
        // Speed is negative while reversing.
        record.speed = vehicle.model.reversing ? -speed : speed;
        record.events = vehicle.events;
        record.heading = vehicle.model.heading;
        record.turret = vehicle.turret;
        record.cargo = vehicle.cargo;
        // The reserved byte carries the player's next vehicle kind.
        record.reserved = static_cast<uint8_t>(player.nextKind);
        record.health = vehicle.health;
        record.underFire = vehicle.underFireTicks > 0 ? 1 : 0;
        record.firing = vehicle.firing ? 1 : 0;
        // Events are cleared once sent, so each goes out in exactly one state message; the
        // under-fire time also counts down here, once per tick.
        vehicle.events = 0;
        if (vehicle.underFireTicks > 0) --vehicle.underFireTicks;
    }
    channel_.ToGame(wire::Encode(states_));
}

void Match::SendScores(bool final, int winner) {
    int playing[2] = {0, 0};
    for (int slot = 0; slot < SlotCount; ++slot) {
        const SlotVehicle& vehicle = vehicles_[static_cast<size_t>(slot)];
        const Player& player = players_[static_cast<size_t>(slot)];
        // Counts the vehicles present on each team, which go out in reserved1.
        if (vehicle.present) ++playing[player.team & 1];
        wire::PlayerScoreRecord& record = scores_.players[static_cast<size_t>(slot)];
        record.kills = vehicle.kills;
        record.deaths = vehicle.deaths;
        record.cargoTotal = vehicle.cargoTotal;
        record.reserved = vehicle.deliveries;
        wire::CopyText(record.name, wire::NameWidth, player.inUse ? player.name : "");
    }
    for (int team = 0; team < 2; ++team) {
        wire::TeamScoreRecord& record = scores_.teams[team];
        record.score = teamScore_[team];
        record.secondScore = secondScore_[team];
        record.reserved1 = playing[team];
        // reserved2 marks the winning team, and only in the final scores.
        record.reserved2 = final && winner == team ? 1 : 0;
    }
    channel_.ToGame(wire::Encode(scores_));
    scoresChanged_ = false;
}

}  // namespace server
