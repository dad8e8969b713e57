// Fuzzes the client's receive path: arbitrary server bytes, delivered in reads of varying length,
// cut into whole messages and handed to the lobby's handler; every layout is decoded on the way.
#include <cstdint>
#include <cstring>

#include "net/lobby_messages.h"
#include "net/message_receiver.h"
#include "net/roster.h"
#include "net/wire/game_layouts.h"
#include "net/wire/lobby_layouts.h"
#include "stream_reads.h"

namespace {

// A text the handlers stored must end within its field.
void CheckTerminated(const char* text, int width) {
    if (std::memchr(text, '\0', static_cast<size_t>(width)) == nullptr) __builtin_trap();
}

void ReceiveChat(const char* line) {
    CheckTerminated(line, wire::ChatTextWidth);
}

// Decodes a game message as the game's handler would, so its layouts meet the same input.
template <class M>
void DecodeHeld() {
    M message;
    const MessageReceiver& receiver = TheMessageReceiver;
    if (!wire::Decode(
            std::span<const char>(receiver.buffer.data(), static_cast<size_t>(receiver.length)),
            message)) {
        __builtin_trap();  // the receiver hands on only whole messages
    }
}

void Dispatch(int32_t type) {
    switch (type) {
        case wire::MsgPlayerStates:
            DecodeHeld<wire::PlayerStatesMessage>();
            break;
        case wire::MsgScores:
            DecodeHeld<wire::ScoresMessage>();
            break;
        case wire::MsgMissileSpawn:
            DecodeHeld<wire::MissileSpawnMessage>();
            break;
        case wire::MsgAgentRemove:
            DecodeHeld<wire::AgentRemoveMessage>();
            break;
        case wire::MsgItemSpawn:
            DecodeHeld<wire::ItemSpawnMessage>();
            break;
        case wire::MsgItemRemove:
            DecodeHeld<wire::ItemRemoveMessage>();
            break;
        default:
            break;
    }
    HandleLobbyMessage(type);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    TheMessageReceiver = MessageReceiver();
    LobbyChatHandler = ReceiveChat;
    DeliverInReads(data, size, 97, Dispatch, [] {});
    for (const RosterSlot& slot : ThePlayerRoster.slots)
        CheckTerminated(slot.name, wire::NameWidth);
    return 0;
}
