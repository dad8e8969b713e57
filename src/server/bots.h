// The brain of a server-side player: from what the match shows, the control bits and the aim that
// a client would send, once per tick.
#pragma once

#include <cstdint>
#include <random>
#include <vector>

#include "server/match.h"

namespace server {

class BotBrain {
public:
    // Forgets the goal and the path (a new game, or a respawn).
    void Reset();
    // Sets `self.controls`, `self.aim` and, while the vehicle is a wreck, `self.nextKind`.
    void Think(const Match& match, int slot, Player& self, std::mt19937& random);

private:
    void ChooseGoal(const Match& match, int slot, std::mt19937& random);
    uint32_t Steer(const Match& match, const SlotVehicle& vehicle);
    void Aim(const Match& match, int slot, Player& self);

    Point goal_;
    int replanTicks_ = 0;
    bool choseKind_ = false;
    Point lastPosition_;
    int stillTicks_ = 0;
    int backingTicks_ = 0;
    uint32_t backingTurn_ = 0;
    std::vector<int32_t> distance_;  // tile steps to the goal, refilled at each replan
    std::vector<int32_t> queue_;
};

}  // namespace server
