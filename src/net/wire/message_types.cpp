// The size of every message in each direction, from the layouts that build them.
#include "net/wire/message_types.h"

#include "net/wire/game_layouts.h"
#include "net/wire/lobby_layouts.h"

namespace wire {

// These are the codes a server sends. MsgJoin here is a JoinNotice of 20 bytes, but from a client
// it is a 36-byte JoinRequest. Each direction's cutter therefore needs its own size function.
int ServerMessageSize(MessageType type) {
    switch (type) {
        case MsgJoin:
            return JoinNotice::Size;
        case MsgLeave:
            return LeaveNotice::Size;
        case MsgGameStart:
            return GameStartMessage::Size;
        case MsgTeam:
            return TeamMessage::Size;
        case MsgRoster:
            return RosterMessage::Size;
        case MsgSettings:
            return SettingsMessage::Size;
        case MsgChat:
            return ChatMessage::Size;
        case MsgPlayerStates:
            return PlayerStatesMessage::Size;
        case MsgGameEnd:
            return GameEndMessage::Size;
        case MsgScores:
            return ScoresMessage::Size;
        case MsgMissileSpawn:
            return MissileSpawnMessage::Size;
        case MsgAgentRemove:
            return AgentRemoveMessage::Size;
        case MsgItemSpawn:
            return ItemSpawnMessage::Size;
        case MsgItemRemove:
            return ItemRemoveMessage::Size;
        // 0 is below the cutter's minimum of 4, so the stream stops with Unknown at the first code
        // not listed.
        default:
            return 0;
    }
}

// MsgTeam and MsgChat share one layout in both directions. MsgKeepAlive appears only here, and
// MsgLeave only in the server's list.
int ClientMessageSize(MessageType type) {
    switch (type) {
        case MsgKeepAlive:
            return KeepAliveMessage::Size;
        case MsgJoin:
            return JoinRequest::Size;
        case MsgTeam:
            return TeamMessage::Size;
        case MsgChat:
            return ChatMessage::Size;
        case MsgControls:
            return ControlsMessage::Size;
        case MsgVehicleChoice:
            return VehicleChoiceMessage::Size;
        default:
            return 0;
    }
}

}  // namespace wire
