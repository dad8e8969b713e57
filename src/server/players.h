// The sixteen player slots as the server keeps them: who holds each, the team, what the player
// last asked for, and the latest controls that drive the vehicle.
#pragma once

#include <array>
#include <cstdint>

#include "net/wire/message_types.h"

namespace server {

constexpr int SlotCount = wire::PlayerSlots;

struct Player {
    bool inUse = false;
    bool bot = false;
    char name[wire::NameWidth] = {};
    uint8_t team = 1;        // what a client shows for a slot no one has set
    bool choseTeam = false;  // the team was asked for (or given) since the player came
    bool enlisted = false;   // asked to play the next game (persons; bots always are)
    bool inGame = false;     // has a vehicle in the running game
    double lastControlsAt =
        -1.0e9;                  // when the client last sent controls (it shows its game screen)
    double lastTeamAt = -1.0e9;  // when it last enlisted (only its lobby sends that)
    uint32_t controls = 0;       // latest control bits
    float aim = 0.0f;            // latest turret aim in degrees, already brought into 0..360
    int32_t nextKind = 1;        // vehicle kind of the next (re)spawn
};

using PlayerTable = std::array<Player, SlotCount>;

}  // namespace server
