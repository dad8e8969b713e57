// The message type codes at offset 0 of every wire message, and the fixed size of each message in
// each direction.
#pragma once

#include <cstdint>

namespace wire {

using MessageType = int32_t;

constexpr MessageType MsgKeepAlive = 9;
constexpr MessageType MsgJoin = 10;
constexpr MessageType MsgLeave = 11;
constexpr MessageType MsgGameStart = 14;
constexpr MessageType MsgTeam = 17;
constexpr MessageType MsgRoster = 20;
constexpr MessageType MsgSettings = 22;
constexpr MessageType MsgChat = 30;
constexpr MessageType MsgPlayerStates = 1001;
constexpr MessageType MsgControls = 1002;
constexpr MessageType MsgVehicleChoice = 1003;
constexpr MessageType MsgGameEnd = 1004;
constexpr MessageType MsgScores = 1005;
constexpr MessageType MsgMissileSpawn = 1006;
constexpr MessageType MsgAgentRemove = 1007;
constexpr MessageType MsgItemSpawn = 1008;
constexpr MessageType MsgItemRemove = 1009;

// Player slots, the widths of the text fields and the team numbers.
constexpr int PlayerSlots = 16;
constexpr int NameWidth = 16;
constexpr int ChatTextWidth = 100;
constexpr int TeamCount = 2;

// Bytes of a message of `type` sent by the server, or 0 for a type the server never sends.
int ServerMessageSize(MessageType type);
// Bytes of a message of `type` sent by a client, or 0 for a type a client never sends.
int ClientMessageSize(MessageType type);

// The largest message in either direction.
constexpr int LargestMessageSize = 948;

}  // namespace wire
