// The lobby's message handling.
#include "net/lobby_messages.h"

#include "core/screens.h"
#include "net/message_receiver.h"
#include "net/roster.h"
#include "net/wire/byte_io.h"
#include "net/wire/lobby_layouts.h"

// Only GameStarted sets this; nothing in this file clears it.
bool lobbyClosed = false;
void (*LobbyChatHandler)(const char* line) = nullptr;

namespace {

// A join for a name already in use is dropped, so a repeated notice never fills two slots. With
// every slot in use the new player is not recorded.
void PlayerJoined(const wire::JoinNotice& message) {
    if (ThePlayerRoster.FindByName(message.name) != -1) return;
    int slot = ThePlayerRoster.FindFreeSlot();
    if (slot == -1) return;
    // The slot keeps the team it held before.
    RosterSlot& entry = ThePlayerRoster.slots[slot];
    // CopyText keeps at most NameWidth - 1 characters and zero-fills the rest, so later FindByName
    // compares see a terminated field.
    wire::CopyText(entry.name, wire::NameWidth, message.name);
    entry.inUse = true;
}

// Leaving only clears inUse; the name and team stay in the slot, and FindByName passes over it
// because it checks inUse first.
void PlayerLeft(const wire::LeaveNotice& message) {
    int slot = ThePlayerRoster.FindByName(message.name);
    if (slot != -1) ThePlayerRoster.slots[slot].inUse = false;
}

void TeamSet(const wire::TeamMessage& message) {
    int slot = ThePlayerRoster.FindByName(message.name);
    if (slot != -1) ThePlayerRoster.slots[slot].team = message.team;
}

// Overwrites every slot by index, so the roster takes the server's slot numbers as they are; any
// nonzero inUse byte counts as in use.
void RosterReceived(const wire::RosterMessage& message) {
    for (int i = 0; i < wire::PlayerSlots; ++i) {
        const wire::RosterRecord& record = message.slots[i];
        RosterSlot& entry = ThePlayerRoster.slots[i];
        entry.inUse = record.inUse != 0;
        entry.team = record.team;
        wire::CopyText(entry.name, wire::NameWidth, record.name);
    }
}

// Each team's score restarts at half of ScoreTotal by integer division: a total of 7 gives each
// team 3.0. The second scores restart at 0.
void SettingsReceived(const wire::SettingsMessage& message) {
    for (int i = 0; i < GameSettingCount; ++i) GameSettings[i] = message.settings[i];
    ScoreTotal = GameSettings[1];
    for (int team = 0; team < wire::TeamCount; ++team) {
        TeamScore[team] = static_cast<float>(ScoreTotal / 2);
        TeamSecondScore[team] = 0.0f;
    }
}

void GameStarted() {
    // The game starts on the type alone: the message carries no team, so nothing of the buffer
    // beyond it is read.
    SwitchScreen(Screen::Lobby, Screen::Game);
    lobbyClosed = true;
}

void ChatReceived(const wire::ChatMessage& message) {
    if (LobbyChatHandler != nullptr) LobbyChatHandler(message.text);
}

}  // namespace

// Clearing pending before the dispatch makes each held message act once. A type with no case here
// is dropped without being decoded.
void HandleLobbyMessage(int32_t type) {
    if (!TheMessageReceiver.pending) return;
    TheMessageReceiver.pending = false;
    switch (type) {
        case wire::MsgJoin:
            ActOnHeldMessage(PlayerJoined);
            break;
        case wire::MsgLeave:
            ActOnHeldMessage(PlayerLeft);
            break;
        case wire::MsgGameStart:
            GameStarted();
            break;
        case wire::MsgTeam:
            ActOnHeldMessage(TeamSet);
            break;
        case wire::MsgRoster:
            ActOnHeldMessage(RosterReceived);
            break;
        case wire::MsgSettings:
            ActOnHeldMessage(SettingsReceived);
            break;
        case wire::MsgChat:
            ActOnHeldMessage(ChatReceived);
            break;
        default:
            break;
    }
}
