// The game's messages as the client handles them: player states, explosions, agents, missiles,
// items, scores, departures and the end of the game.
#include <cmath>
#include <cstring>
#include <limits>

#include "game/game_messages.h"
#include "game/game_screen.h"
#include "game/popup_chat.h"
#include "game_fixture.h"
#include "net/roster.h"
#include "net/wire/lobby_layouts.h"
#include "present/display.h"
#include "world/agent_list.h"
#include "world/map_items.h"
#include "world/world_lists.h"

namespace game_test {
namespace {

// Walks the map item list from head through the next links and counts only items of the given
// kind, so an empty list gives 0.
int CountItems(int kind) {
    int count = 0;
    for (MapItem* item = TheMapItemList->head; item != nullptr; item = item->next) {
        if (item->kind == kind) ++count;
    }
    return count;
}

// Counts every node in the agent list whatever its kind, so vehicles and missiles each add one.
int CountAgents() {
    int count = 0;
    for (Agent* agent = TheAgentList->head; agent != nullptr; agent = agent->next) ++count;
    return count;
}

// Only slot 3 of the message is filled in; the other slots keep the values the message type gives
// them by default.
wire::PlayerStatesMessage Destroyed(int32_t x, int32_t y, uint8_t destroyed) {
    wire::PlayerStatesMessage message;
    message.players[3].destroyed = destroyed;
    message.players[3].x = x;
    message.players[3].y = y;
    return message;
}

// Both records arrive before a single pass. The one explosion is expected at (100,100), which is
// slot 3's position from before its destroyed flag went from 0 to 1, not the (300,300) sent with
// the change.
TEST_F(GameTest, ExplosionAtTheLastReportedPositionOnlyWhenDestroyedChanges) {
    StartGame();
    Send(Destroyed(100, 100, 0));
    Send(Destroyed(300, 300, 1));
    Pass();
    ASSERT_EQ(CountItems(ItemExplosion), 1);
    EXPECT_EQ(TheMapItemList->head->x, 100);
    EXPECT_EQ(TheMapItemList->head->y, 100);

    // Right after the reset every slot counts as destroyed: the same record twice makes none.
    ResetPlayerStates();
    // The list is emptied so that the first half's explosion does not count toward the zero
    // expected below.
    TheMapItemList->Clear();
    Send(Destroyed(300, 300, 1));
    Send(Destroyed(300, 300, 1));
    Pass();
    EXPECT_EQ(CountItems(ItemExplosion), 0);
}

// Slot 0 of the table already holds x 640 once EnterGame returns, yet the agent list is still
// empty. That is why a second record is sent and a pass is run before the agent is looked for.
TEST_F(GameTest, SetUpPumpsFillTheTableButTheFirstFrameCreatesTheAgents) {
    StartClient();
    Send(LocalAt(640, 704));
    EnterGame();
    EXPECT_EQ(PlayerStateTable[0].x, 640);
    EXPECT_EQ(TheAgentList->head, nullptr);
    Send(LocalAt(640, 704));
    Pass();
    Agent* agent = TheAgentList->FindByName(kLocalName);
    ASSERT_NE(agent, nullptr);
    // The agent's id is 0 because LocalAt fills slot 0.
    EXPECT_EQ(agent->id, 0u);
    EXPECT_EQ(agent->GetX(), 640);
}

TEST_F(GameTest, AgentIdIsTheSlotAndRemovalLetsTheNextStatesCreateItAgain) {
    StartGame();
    wire::PlayerStatesMessage states = LocalAt(640, 640);
    // Slot 7 starts as a copy of the local record and then gets its own name and team, so it
    // differs from slot 0 only in those fields.
    states.players[7] = states.players[0];
    std::strcpy(states.players[7].name, "Other");
    states.players[7].team = 1;
    Send(states);
    Pass();
    ASSERT_NE(TheAgentList->FindById(7), nullptr);
    EXPECT_STREQ(TheAgentList->FindById(7)->name, "Other");

    // After the removal the name lookup must fail. Sending the same states again recreates id 7,
    // and the count of 2 (local plus Other) shows that the local agent was not created a second
    // time.
    Send(wire::AgentRemoveMessage{7});
    Pass();
    EXPECT_EQ(TheAgentList->FindByName("Other"), nullptr);
    Send(states);
    Pass();
    EXPECT_NE(TheAgentList->FindById(7), nullptr);
    EXPECT_EQ(CountAgents(), 2);
}

TEST_F(GameTest, RemovingTheLocalVehicleLeavesNothingPointingAtIt) {
    StartGame();
    ShowLocalVehicle(640, 640);
    ASSERT_NE(LocalVehicle, nullptr);
    ASSERT_EQ(TheDisplay.camera.followed, LocalVehicle);
    // The removal must clear both LocalVehicle and the camera's followed pointer, or either one
    // would still point at the removed agent.
    Send(wire::AgentRemoveMessage{0});
    Passes(3);  // the frames go on as before the vehicle appeared
    EXPECT_EQ(LocalVehicle, nullptr);
    EXPECT_EQ(TheDisplay.camera.followed, nullptr);

    // The same through a departure: the roster knows the name.
    ShowLocalVehicle(640, 640);
    ASSERT_NE(LocalVehicle, nullptr);
    // A leave notice is matched by name against the roster, so slot 0 is first marked in use under
    // the local name. The next test shows that without this the notice does nothing.
    ThePlayerRoster.slots[0].inUse = true;
    std::strcpy(ThePlayerRoster.slots[0].name, kLocalName);
    wire::LeaveNotice leave;
    std::strcpy(leave.name, kLocalName);
    Send(leave);
    Passes(2);
    EXPECT_EQ(LocalVehicle, nullptr);
    EXPECT_EQ(TheDisplay.camera.followed, nullptr);
    // A departure also clears the present flag of the slot in the state table.
    EXPECT_EQ(PlayerStateTable[0].present, 0);
}

TEST_F(GameTest, LeaveOfANameNotInTheRosterChangesNothing) {
    StartGame();
    ShowLocalVehicle(640, 640);
    wire::LeaveNotice leave;
    std::strcpy(leave.name, kLocalName);
    Send(leave);
    Pass();
    EXPECT_NE(TheAgentList->FindByName(kLocalName), nullptr);
}

TEST_F(GameTest, MissileSpawnedTwiceIsOneMissileAndAnyHeadingIsSafe) {
    StartGame();
    wire::MissileSpawnMessage spawn;
    spawn.x = 500;
    spawn.y = 600;
    spawn.heading = 90.0f;
    spawn.team = 1;
    spawn.id = 25;
    Send(spawn);
    // Only x changes on the second send, and id 25 is kept. The count of 1 below shows that a
    // spawn reusing an id already held adds no second missile.
    spawn.x = 900;
    Send(spawn);
    Pass();
    ASSERT_EQ(CountAgents(), 1);
    EXPECT_EQ(TheAgentList->FindById(25)->team, 1);

    // NaN, infinity and a huge negative heading each get a fresh id, so each must give its own
    // missile: 1 + 3 = 4 agents after the passes.
    for (float heading : {std::numeric_limits<float>::quiet_NaN(),
                          std::numeric_limits<float>::infinity(), -3.0e30f}) {
        spawn.id += 1;
        spawn.heading = heading;
        Send(spawn);
    }
    Passes(3);
    EXPECT_EQ(CountAgents(), 4);
}

TEST_F(GameTest, ItemSpawnsByKind) {
    StartGame();
    struct Case {
        int32_t kind;
        int32_t id;
        int cargo;
        int health;
    } cases[] = {{2, 1, 1, 0}, {3, 2, 1, 1}, {4, 3, 1, 1}, {3, 1, 1, 1}};
    for (const Case& c : cases) {
        wire::ItemSpawnMessage spawn;
        spawn.kind = c.kind;
        spawn.x = 100;
        spawn.y = 100;
        spawn.id = c.id;
        Send(spawn);
        Pass();
        EXPECT_EQ(CountItems(ItemCargo), c.cargo) << "kind " << c.kind << " id " << c.id;
        EXPECT_EQ(CountItems(ItemHealthPack), c.health) << "kind " << c.kind << " id " << c.id;
    }
    wire::ItemRemoveMessage remove;
    remove.reserved = 2;  // not read: the id is what counts
    // Id 1 is the cargo from the first case, so the health pack with id 2 stays.
    remove.id = 1;
    Send(remove);
    Pass();
    EXPECT_EQ(CountItems(ItemCargo), 0);
    EXPECT_EQ(CountItems(ItemHealthPack), 1);
}

TEST_F(GameTest, ScoresSetTheTeamsAndOnlyTheAgentsThatExist) {
    StartGame();
    ShowLocalVehicle(640, 640);
    std::strcpy(PlayerStateTable[5].name, "Ghost");
    wire::ScoresMessage scores;
    scores.teams[0].score = 12.5f;
    scores.teams[1].secondScore = 3.0f;
    scores.players[0].kills = 4;
    scores.players[0].deaths = 2;
    scores.players[5].kills = 9;
    Send(scores);
    Pass();
    EXPECT_FLOAT_EQ(TeamScore[0], 12.5f);
    EXPECT_FLOAT_EQ(TeamSecondScore[1], 3.0f);
    EXPECT_EQ(LocalVehicle->kills, 4);
    EXPECT_EQ(LocalVehicle->deaths, 2);
    EXPECT_EQ(TheAgentList->FindByName("Ghost"), nullptr);
}

TEST_F(GameTest, GameEndOpensTheGameOverPageEveryTime) {
    StartGame();
    Send(wire::GameEndMessage{});
    Pass();
    EXPECT_EQ(PopupPage, PopupGameOver);
    EXPECT_NE(TheDisplay.statsBackground.surface, nullptr);
    // A second end message keeps the page open. The surface's use_count of 1 shows that handling
    // it again leaves no extra owner of the stats background.
    Send(wire::GameEndMessage{});
    Pass();
    EXPECT_EQ(PopupPage, PopupGameOver);
    EXPECT_EQ(TheDisplay.statsBackground.surface.use_count(), 1);
}

TEST_F(GameTest, ChatLinesReachTheHistory) {
    StartGame();
    wire::ChatMessage chat;
    std::strcpy(chat.text, "Other> hello");
    Send(chat);
    Pass();
    // The chat text lands in history slot 0 unchanged, including its "name>" prefix.
    EXPECT_STREQ(ChatHistory[0].text, "Other> hello");
}

}  // namespace
}  // namespace game_test
