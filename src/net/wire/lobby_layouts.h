// The layouts of the messages of the connection and the lobby: join, leave, game start, team,
// roster, settings, chat and the keep-alive.
#pragma once

#include <cstdint>

#include "net/wire/layout.h"

namespace wire {

// Client to server, every 3 seconds in the lobby and the game.
using KeepAliveMessage = TypeOnlyMessage<MsgKeepAlive>;
// Server to client: the game begins.
using GameStartMessage = TypeOnlyMessage<MsgGameStart>;

// Client to server, right after connecting: the player's name in a 32-byte field.
struct JoinRequest {
    static constexpr MessageType Type = MsgJoin;
    static constexpr int Size = 36;
    char name[NameWidth] = {};
    void WriteFields(WireWriter& out) const;
    void ReadFields(WireReader& in);
};

// Server to client: a player joined (JoinNotice) or left (LeaveNotice).
template <MessageType Code>
struct NameNotice {
    static constexpr MessageType Type = Code;
    static constexpr int Size = 20;
    char name[NameWidth] = {};
    void WriteFields(WireWriter& out) const { out.Text(name, NameWidth); }
    void ReadFields(WireReader& in) { in.Text(name, NameWidth); }
};
using JoinNotice = NameNotice<MsgJoin>;
using LeaveNotice = NameNotice<MsgLeave>;

// Both directions. From the server: `name`'s team is now `team`. From a client: the team it asks
// for; the name is not filled.
struct TeamMessage {
    static constexpr MessageType Type = MsgTeam;
    static constexpr int Size = 21;
    char name[NameWidth] = {};
    uint8_t team = 0;
    void WriteFields(WireWriter& out) const;
    void ReadFields(WireReader& in);
};

// One player slot of the roster.
struct RosterRecord {
    static constexpr int Size = 19;
    uint8_t inUse = 0;
    uint8_t reserved = 0;
    uint8_t team = 0;
    char name[NameWidth] = {};
    void Write(WireWriter& out) const;
    void Read(WireReader& in);
};

// Server to client: every player slot.
struct RosterMessage {
    static constexpr MessageType Type = MsgRoster;
    static constexpr int Size = 4 + PlayerSlots * RosterRecord::Size;
    RosterRecord slots[PlayerSlots];
    void WriteFields(WireWriter& out) const;
    void ReadFields(WireReader& in);
};

// Server to client: the game's settings; the second of the five is the score total.
struct SettingsMessage {
    static constexpr MessageType Type = MsgSettings;
    static constexpr int Size = 40;
    static constexpr int Count = 5;
    static constexpr int ReservedWidth = 16;
    char reserved[ReservedWidth] = {};
    int32_t settings[Count] = {};
    void WriteFields(WireWriter& out) const;
    void ReadFields(WireReader& in);
};

// Both directions: one whole chat line, "name> text".
struct ChatMessage {
    static constexpr MessageType Type = MsgChat;
    static constexpr int Size = 104;
    char text[ChatTextWidth] = {};
    void WriteFields(WireWriter& out) const { out.Text(text, ChatTextWidth); }
    void ReadFields(WireReader& in) { in.Text(text, ChatTextWidth); }
};

}  // namespace wire
