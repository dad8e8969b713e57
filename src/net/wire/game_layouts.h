// The layouts of the game's messages: player states, controls, vehicle choice, scores, missiles,
// items and the end of the game.
#pragma once

#include <cstdint>

#include "net/wire/layout.h"

namespace wire {

// Server to client: the game is over.
using GameEndMessage = TypeOnlyMessage<MsgGameEnd>;

// The state of one player slot, as the server last computed it.
struct PlayerStateRecord {
    static constexpr int Size = 59;
    uint8_t team = 0;
    int8_t ammo = 0;
    uint8_t present = 0;
    uint8_t destroyed = 0;
    int32_t kind = 0;
    int32_t x = 0;
    int32_t y = 0;
    int32_t speed = 0;
    int32_t events = 0;
    int32_t heading = 0;
    int32_t turret = 0;
    float cargo = 0.0f;
    uint8_t reserved = 0;
    int32_t health = 0;
    uint8_t underFire = 0;
    uint8_t firing = 0;
    char name[NameWidth] = {};
    void Write(WireWriter& out) const;
    void Read(WireReader& in);
};

// Server to client: all sixteen player slots.
struct PlayerStatesMessage {
    static constexpr MessageType Type = MsgPlayerStates;
    static constexpr int Size = 4 + PlayerSlots * PlayerStateRecord::Size;
    PlayerStateRecord players[PlayerSlots];
    void WriteFields(WireWriter& out) const;
    void ReadFields(WireReader& in);
};

// Client to server, once per frame: the control bits and the turret aim in degrees.
struct ControlsMessage {
    static constexpr MessageType Type = MsgControls;
    static constexpr int Size = 12;
    uint32_t flags = 0;
    float aim = 0.0f;
    void WriteFields(WireWriter& out) const;
    void ReadFields(WireReader& in);
};

// Client to server: the vehicle kind for the next respawn.
struct VehicleChoiceMessage {
    static constexpr MessageType Type = MsgVehicleChoice;
    static constexpr int Size = 8;
    int32_t kind = 0;
    void WriteFields(WireWriter& out) const { out.I32(kind); }
    void ReadFields(WireReader& in) { kind = in.I32(); }
};

// One team's scores.
struct TeamScoreRecord {
    static constexpr int Size = 16;
    float score = 0.0f;
    float secondScore = 0.0f;
    int32_t reserved1 = 0;
    int32_t reserved2 = 0;
    void Write(WireWriter& out) const;
    void Read(WireReader& in);
};

// One player's scores.
struct PlayerScoreRecord {
    static constexpr int Size = 32;
    int32_t kills = 0;
    int32_t deaths = 0;
    float cargoTotal = 0.0f;
    int32_t reserved = 0;
    char name[NameWidth] = {};
    void Write(WireWriter& out) const;
    void Read(WireReader& in);
};

// Server to client: both teams' and every slot's scores.
struct ScoresMessage {
    static constexpr MessageType Type = MsgScores;
    static constexpr int Size =
        4 + TeamCount * TeamScoreRecord::Size + PlayerSlots * PlayerScoreRecord::Size;
    TeamScoreRecord teams[TeamCount];
    PlayerScoreRecord players[PlayerSlots];
    void WriteFields(WireWriter& out) const;
    void ReadFields(WireReader& in);
};

// Server to client: a missile starts flying.
struct MissileSpawnMessage {
    static constexpr MessageType Type = MsgMissileSpawn;
    static constexpr int Size = 21;
    int32_t x = 0;
    int32_t y = 0;
    float heading = 0.0f;
    uint8_t team = 0;
    int32_t id = 0;
    void WriteFields(WireWriter& out) const;
    void ReadFields(WireReader& in);
};

// Server to client: a missile or a player's vehicle is gone.
struct AgentRemoveMessage {
    static constexpr MessageType Type = MsgAgentRemove;
    static constexpr int Size = 8;
    int32_t id = 0;
    void WriteFields(WireWriter& out) const { out.I32(id); }
    void ReadFields(WireReader& in) { id = in.I32(); }
};

// Server to client: an item appears on the map.
struct ItemSpawnMessage {
    static constexpr MessageType Type = MsgItemSpawn;
    static constexpr int Size = 20;
    int32_t kind = 0;
    int32_t x = 0;
    int32_t y = 0;
    int32_t id = 0;
    void WriteFields(WireWriter& out) const;
    void ReadFields(WireReader& in);
};

// Server to client: an item is gone. The id is at offset 8; the field before it is not read.
struct ItemRemoveMessage {
    static constexpr MessageType Type = MsgItemRemove;
    static constexpr int Size = 12;
    int32_t reserved = 0;
    int32_t id = 0;
    void WriteFields(WireWriter& out) const;
    void ReadFields(WireReader& in);
};

}  // namespace wire
