// Bot driving: goals, tile paths, steering by the control bits, getting unstuck, and shooting.
#include "server/bots.h"

#include <cmath>
#include <cstdlib>
#include <limits>

namespace server {
namespace {

constexpr int ReplanTicks = Ticks(0.5);
constexpr int StuckTicks = Ticks(1.0);
constexpr int BackingTicks = Ticks(0.8);
// The fraction of the kind's full health below which a bot heads for repair. For example, 30 out
// of 100 is below 35, so it goes to repair.
constexpr double RepairBelow = 0.35;
// Pixels. The range is only ever compared squared, against DistanceSquared.
constexpr int32_t SightRange = 450;
// Degrees of heading error allowed before a turn bit is set, which keeps the bot from weaving
// around a straight line.
constexpr int32_t HeadingSlack = 6;

int64_t DistanceSquared(Point a, Point b) {
    // The differences are computed in int64 so that squaring map-sized distances cannot overflow.
    const int64_t dx = static_cast<int64_t>(a.x) - b.x;
    const int64_t dy = static_cast<int64_t>(a.y) - b.y;
    return dx * dx + dy * dy;
}

// Direction from one point to another in whole degrees of the model (0 along +x, 90 along +y).
float DirectionTo(Point from, Point to) {
    // atan2 gives -180 to 180 degrees, which is then shifted into 0 to 360. A direction of -90
    // becomes 270.
    const double degrees =
        std::atan2(static_cast<double>(to.y - from.y), static_cast<double>(to.x - from.x)) *
        57.29577951308232;
    return static_cast<float>(degrees < 0.0 ? degrees + 360.0 : degrees);
}

// The nearest of some stations (64-pixel squares given by their top-left corner), as its middle.
bool NearestStation(const std::vector<Point>& stations, Point from, Point& out) {
    // Starting at the maximum means an empty list leaves `out` untouched and returns false.
    int64_t best = std::numeric_limits<int64_t>::max();
    for (Point station : stations) {
        const Point middle = Arena::TileMiddle(station);
        const int64_t d = DistanceSquared(from, middle);
        if (d < best) {
            best = d;
            out = middle;
        }
    }
    return best != std::numeric_limits<int64_t>::max();
}

}  // namespace

void BotBrain::Reset() {
    // Zeroing the replan count makes the next tick with a living vehicle choose a goal at once.
    replanTicks_ = 0;
    stillTicks_ = 0;
    backingTicks_ = 0;
    choseKind_ = false;
}

void BotBrain::Think(const Match& match, int slot, Player& self, std::mt19937& random) {
    const SlotVehicle& vehicle = match.Vehicle(slot);
    if (!vehicle.Alive()) {
        self.controls = 0;
        // A new kind is drawn only once per wreck, and only while the slot's vehicle is present.
        if (vehicle.present && !choseKind_) {
            self.nextKind = static_cast<int32_t>(random() % KindCount);
            choseKind_ = true;
        }
        // Left at 0, the pre-decrement below drops it to -1 on the first living tick, so a
        // respawned bot replans immediately.
        replanTicks_ = 0;
        return;
    }
    choseKind_ = false;
    if (--replanTicks_ <= 0) {
        ChooseGoal(match, slot, random);
        replanTicks_ = ReplanTicks;
    }
    const Point position{vehicle.model.x, vehicle.model.y};
    // Moving less than 2 pixels (x plus y) in a tick counts as standing still. After more than
    // StuckTicks such ticks in a row, the bot reverses for BackingTicks with a randomly chosen
    // turn.
    if (std::abs(position.x - lastPosition_.x) + std::abs(position.y - lastPosition_.y) < 2) {
        ++stillTicks_;
    } else {
        stillTicks_ = 0;
    }
    lastPosition_ = position;
    if (stillTicks_ > StuckTicks) {
        backingTicks_ = BackingTicks;
        backingTurn_ = (random() & 1) != 0 ? ControlTurnLeft : ControlTurnRight;
        stillTicks_ = 0;
    }
    uint32_t controls = 0;
    if (backingTicks_ > 0) {
        --backingTicks_;
        // While backing, Steer is not consulted.
        controls = ControlBackward | backingTurn_;
    } else {
        controls = Steer(match, vehicle);
    }
    self.controls = controls;
    // Aim runs last because it adds the fire buttons onto the controls set just above.
    Aim(match, slot, self);
}

void BotBrain::ChooseGoal(const Match& match, int slot, std::mt19937& random) {
    const SlotVehicle& vehicle = match.Vehicle(slot);
    const KindRules& kind = Kinds[static_cast<size_t>(vehicle.kind)];
    const int team = match.TeamOf(slot);
    const Point centre = vehicle.CentrePoint();
    const Arena& arena = match.Map();
    bool found = false;
    // Goals are tried in this order: repair when badly hurt, hunting, the depot when another crate
    // would not fit, the nearest cargo crate, the depot when carrying any cargo, and a random free
    // tile.
    if (vehicle.health < kind.health * RepairBelow) {
        found = NearestStation(arena.Repairs(team), centre, goal_);
    }
    // Every third bot hunts: it drives to the nearest enemy whenever one is in the game.
    if (!found && slot % 3 == 0) {
        int64_t best = std::numeric_limits<int64_t>::max();
        for (int other = 0; other < SlotCount; ++other) {
            const SlotVehicle& enemy = match.Vehicle(other);
            if (!enemy.Alive() || match.TeamOf(other) == team) continue;
            const int64_t d = DistanceSquared(centre, enemy.CentrePoint());
            if (d < best) {
                best = d;
                goal_ = enemy.CentrePoint();
                found = true;
            }
        }
    }
    // Another crate would push the cargo past the kind's capacity, so the bot unloads first.
    if (!found && vehicle.cargo + CrateAmount > kind.capacity) {
        found = NearestStation(arena.Depots(team), centre, goal_);
    }
    if (!found) {
        int64_t best = std::numeric_limits<int64_t>::max();
        for (const Item& item : match.Items()) {
            if (item.kind != ItemCargo) continue;
            // Items are placed by their corner, so the goal is the middle of the item's cell.
            const Point middle{item.at.x + ItemCell / 2, item.at.y + ItemCell / 2};
            const int64_t d = DistanceSquared(centre, middle);
            if (d < best) {
                best = d;
                goal_ = middle;
                found = true;
            }
        }
    }
    if (!found && vehicle.cargo > 0.0f) found = NearestStation(arena.Depots(team), centre, goal_);
    // If nothing was found and the map has no free tiles, goal_ keeps its previous value.
    if (!found && !arena.FreeTiles().empty()) {
        goal_ = arena.FreeTiles()[random() % arena.FreeTiles().size()];
    }
    // The distance field is rebuilt for the new goal and used by Steer until the next replan.
    arena.DistancesTo(goal_, distance_, queue_);
}

uint32_t BotBrain::Steer(const Match& match, const SlotVehicle& vehicle) {
    const Arena& arena = match.Map();
    const Point centre = vehicle.CentrePoint();
    Point target = goal_;
    // The bot follows the distance field downhill: of the free neighbours, it picks the one with
    // the smallest distance below the current one and heads for that tile's middle. On the goal
    // tile (0), on an unreachable tile (-1) or off the map, it drives straight at goal_.
    const int here = arena.TileIndex(centre);
    if (here >= 0 && static_cast<size_t>(here) < distance_.size() &&
        distance_[static_cast<size_t>(here)] > 0) {
        const int column = here % arena.Columns();
        const int row = here / arena.Columns();
        int32_t best = distance_[static_cast<size_t>(here)];
        const int next[4][2] = {
            {column + 1, row}, {column - 1, row}, {column, row + 1}, {column, row - 1}};
        for (const auto& n : next) {
            if (arena.TileBlocked(n[0], n[1])) continue;
            const int32_t d = distance_[static_cast<size_t>(n[1] * arena.Columns() + n[0])];
            if (d >= 0 && d < best) {
                best = d;
                target = {n[0] * 64 + 32, n[1] * 64 + 32};
            }
        }
    }
    const int32_t wanted = TruncToInt(DirectionTo(centre, target));
    int32_t turn = WrapAngle(wanted - vehicle.model.heading);
    // A raw turn above 180 becomes its shorter opposite. For example, 350 becomes -10.
    if (turn > 180) turn -= 360;
    uint32_t controls = ControlForward;
    // Moving forwards, turning left lowers the heading and turning right raises it.
    if (turn > HeadingSlack) controls |= ControlTurnRight;
    if (turn < -HeadingSlack) controls |= ControlTurnLeft;
    // A target more than 90 degrees off while moving faster than 80 makes the bot reverse instead.
    if (std::abs(turn) > 90 && vehicle.model.speed > 80.0)
        controls = (controls & ~ControlForward) | ControlBackward;
    return controls;
}

void BotBrain::Aim(const Match& match, int slot, Player& self) {
    const SlotVehicle& vehicle = match.Vehicle(slot);
    const Point centre = vehicle.CentrePoint();
    const int team = match.TeamOf(slot);
    int target = -1;
    // Only enemies closer than SightRange, with a clear line to them, can become the target. For
    // example, one at 300 px gives 90000, which is below 202500.
    int64_t best = int64_t{SightRange} * SightRange;
    for (int other = 0; other < SlotCount; ++other) {
        const SlotVehicle& enemy = match.Vehicle(other);
        if (!enemy.Alive() || match.TeamOf(other) == team) continue;
        const int64_t d = DistanceSquared(centre, enemy.CentrePoint());
        if (d < best && !match.Map().LineBlocked(centre, enemy.CentrePoint())) {
            best = d;
            target = other;
        }
    }
    if (target < 0) {
        // With no target, the aim follows the vehicle's heading.
        self.aim = static_cast<float>(vehicle.model.heading);
        return;
    }
    self.aim = DirectionTo(centre, match.Vehicle(target).CentrePoint());
    // The gun fires only within GunRange. The round button is pressed for any seen target whenever
    // the kind's rounds do damage.
    if (best <= int64_t{GunRange} * GunRange) self.controls |= GunButton;
    if (Kinds[static_cast<size_t>(vehicle.kind)].roundDamage > 0) self.controls |= RoundButton;
}

}  // namespace server
