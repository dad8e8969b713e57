// The game's message handler: player states into the table and the agents, missiles and items
// spawned and removed, scores, chat and the game-over page.
#include "game/game_messages.h"

#include <cstring>
#include <memory>
#include <span>

#include "core/error_log.h"
#include "core/screens.h"
#include "game/game_screen.h"
#include "game/popup_chat.h"
#include "net/message_receiver.h"
#include "net/roster.h"
#include "net/wire/lobby_layouts.h"
#include "present/display.h"
#include "world/agent_list.h"
#include "world/map_codes.h"
#include "world/map_items.h"
#include "world/world_lists.h"

// One record per player slot, overwritten whole by every states message. The index is the slot,
// which is also used as a new vehicle's id.
wire::PlayerStateRecord PlayerStateTable[wire::PlayerSlots];

namespace {

constexpr const char* kSourceName = "VRK_message";
constexpr float kCargoSpawnAmount = 10.0f;
constexpr int32_t kCargoKind = 2;
constexpr int32_t kHealthPackKind = 3;

// Deletes an agent the server has removed, first making sure that neither the local player's
// vehicle nor the camera still points at it.
void DeleteAgent(std::unique_ptr<Agent> agent) {
    // ForgetAgent runs while the agent is still alive; the unique_ptr frees it when this function
    // returns.
    if (agent != nullptr) ForgetAgent(agent.get());
}

void PlayerLeft(const wire::LeaveNotice& message) {
    int slot = ThePlayerRoster.FindByName(message.name);
    // Unknown names and slots out of range are ignored.
    if (slot < 0 || slot >= wire::PlayerSlots) return;
    PlayerStateTable[slot].present = 0;
    if (TheAgentList != nullptr) DeleteAgent(TheAgentList->RemoveByName(message.name));
}

void ChatReceived(const wire::ChatMessage& message) {
    AddChatLine(message.text);
}

void PlayerStatesReceived(const wire::PlayerStatesMessage& message) {
    for (int i = 0; i < wire::PlayerSlots; ++i) {
        const wire::PlayerStateRecord& record = message.players[i];
        wire::PlayerStateRecord& old = PlayerStateTable[i];
        // An explosion is added only when a slot turns destroyed, at its last known position. This
        // must come before the record is overwritten below.
        if (record.destroyed != 0 && old.destroyed == 0 && TheMapItemList != nullptr) {
            TheMapItemList->Add(ExplosionCode, old.x, old.y);
        }
        old = record;  // the name arrives cut to 15 characters and a zero byte
    }
    // During the game set-up's pumps the lobby is still the active screen: no agents yet.
    if (ScreenFunction != GameScreenFrame || TheAgentList == nullptr) return;
    // Each present player without an agent gets a new vehicle, then every present agent is updated
    // from its record.
    for (int i = 0; i < wire::PlayerSlots; ++i) {
        const wire::PlayerStateRecord& state = PlayerStateTable[i];
        if (state.present == 0) continue;
        Agent* agent = TheAgentList->FindByName(state.name);
        if (agent == nullptr) {
            auto vehicle = std::make_unique<Vehicle>();
            vehicle->SetName(state.name);
            agent = vehicle.get();
            // The list takes ownership; the `agent` pointer kept before the move finishes the
            // set-up, and its id is the slot index.
            TheAgentList->Add(std::move(vehicle));
            agent->Setup(state.team, state.kind, state.x, state.y, 0);
            agent->id = static_cast<uint32_t>(i);
        }
        agent->UpdateFromRecord(state);
    }
}

void GameEnded(const wire::GameEndMessage&) {
    PopupPage = 12;
    // PopupPage is set even when the popup menu does not exist yet.
    if (PopupMenu != nullptr) PopupMenu->SelectGroup(12);
    // A second game end must not leak the first one's picture.
    TheDisplay.ReleaseImage(&TheDisplay.statsBackground);
    TheDisplay.LoadImage(&TheDisplay.statsBackground, "bitmaps/menu/m_stat_back.bmp");
}

void ScoresReceived(const wire::ScoresMessage& message) {
    for (int t = 0; t < wire::TeamCount; ++t) {
        // Team scores are kept even when there is no agent list. Player stats go to the agent
        // found by name in each slot.
        TeamScore[t] = message.teams[t].score;
        TeamSecondScore[t] = message.teams[t].secondScore;
    }
    if (TheAgentList == nullptr) return;
    for (int i = 0; i < wire::PlayerSlots; ++i) {
        Agent* agent = TheAgentList->FindByName(PlayerStateTable[i].name);
        if (agent != nullptr) agent->SetStats(message.players[i]);
    }
}

void MissileSpawned(const wire::MissileSpawnMessage& message) {
    TheErrorLog.Write(kSourceName, 645, "Try to spawn a missile\n");
    if (TheAgentList == nullptr) return;
    uint32_t id = static_cast<uint32_t>(message.id);
    // A missile whose id is already listed is not added again.
    if (TheAgentList->FindById(id) != nullptr) return;
    TheErrorLog.Write(kSourceName, 655, "Agent was not yet found, adding the missile\n");
    // The heading may be any float the wire carries; the missile brings it into range itself.
    auto missile = std::make_unique<Missile>(message.heading, static_cast<int32_t>(message.team));
    missile->SetX(message.x);
    missile->SetY(message.y);
    missile->id = id;
    TheErrorLog.Write(kSourceName, 662, "Agent was added.\n");
    TheAgentList->Add(std::move(missile));
}

void AgentRemoved(const wire::AgentRemoveMessage& message) {
    if (TheAgentList == nullptr) return;
    Agent* agent = TheAgentList->FindById(static_cast<uint32_t>(message.id));
    // Unknown ids are ignored; a found agent is taken from the list and deleted.
    if (agent != nullptr) DeleteAgent(TheAgentList->RemoveById(agent->id));
}

void ItemSpawned(const wire::ItemSpawnMessage& message) {
    if (TheMapItemList == nullptr) return;
    uint32_t id = static_cast<uint32_t>(message.id);
    // Duplicate ids are ignored, as are kinds other than cargo and health pack.
    if (TheMapItemList->FindById(id) != nullptr) return;
    std::unique_ptr<MapItem> item;
    if (message.kind == kCargoKind) {
        // Cargo always starts with kCargoSpawnAmount, whatever the message carries.
        item = std::make_unique<CargoItem>(message.x, message.y, id, kCargoSpawnAmount);
    } else if (message.kind == kHealthPackKind) {
        item = std::make_unique<HealthPack>(message.x, message.y, id);
    } else {
        return;
    }
    TheMapItemList->Insert(std::move(item));
}

void ItemRemoved(const wire::ItemRemoveMessage& message) {
    if (TheMapItemList == nullptr) return;
    uint32_t id = static_cast<uint32_t>(message.id);
    // Only ids present in the list are removed.
    if (TheMapItemList->FindById(id) != nullptr) TheMapItemList->Remove(id);
}

}  // namespace

// Every slot keeps its name but is set destroyed, of kind 1, at (-1000, -1000). Because it starts
// destroyed, a first record that arrives destroyed adds no explosion.
void ResetPlayerStates() {
    for (wire::PlayerStateRecord& record : PlayerStateTable) {
        char name[wire::NameWidth];
        // The name is saved first because the whole record is reset next.
        std::memcpy(name, record.name, sizeof name);
        record = wire::PlayerStateRecord{};
        record.destroyed = 1;
        record.kind = 1;
        record.x = -1000;
        record.y = -1000;
        std::memcpy(record.name, name, sizeof name);
    }
}

void HandleGameMessage(int32_t type) {
    // A call with nothing pending does nothing. The flag is cleared before dispatch, so each held
    // message is handled once, and unknown types are dropped.
    if (!TheMessageReceiver.pending) return;
    TheMessageReceiver.pending = false;
    switch (type) {
        case wire::MsgLeave:
            ActOnHeldMessage(PlayerLeft);
            break;
        case wire::MsgChat:
            ActOnHeldMessage(ChatReceived);
            break;
        case wire::MsgPlayerStates:
            ActOnHeldMessage(PlayerStatesReceived);
            break;
        case wire::MsgGameEnd:
            ActOnHeldMessage(GameEnded);
            break;
        case wire::MsgScores:
            ActOnHeldMessage(ScoresReceived);
            break;
        case wire::MsgMissileSpawn:
            ActOnHeldMessage(MissileSpawned);
            break;
        case wire::MsgAgentRemove:
            ActOnHeldMessage(AgentRemoved);
            break;
        case wire::MsgItemSpawn:
            ActOnHeldMessage(ItemSpawned);
            break;
        case wire::MsgItemRemove:
            ActOnHeldMessage(ItemRemoved);
            break;
        default:
            break;
    }
}
