// A whole game's life against the real server on loopback: lobby, countdown, start, states that
// follow the motion model, the gun, cargo and score, the end, and the next game.
#include <cstring>

#include "net/wire/game_layouts.h"
#include "net/wire/lobby_layouts.h"
#include "server/rules.h"
#include "server_fixture.h"
#include "world/motion_model.h"

namespace server_test {
namespace {

bool Contains(const std::vector<std::string>& lines, const std::string& part) {
    for (const std::string& line : lines) {
        if (line.find(part) != std::string::npos) return true;
    }
    return false;
}

class ServerGameTest : public ServerFixture {
protected:
    wire::PlayerStateRecord LatestState(const TestClient& client, int slot) {
        wire::PlayerStatesMessage states;
        EXPECT_TRUE(client.Latest(states));
        return states.players[slot];
    }
    void SendControls(TestClient& client, uint32_t flags, float aim) {
        wire::ControlsMessage controls;
        controls.flags = flags;
        controls.aim = aim;
        ASSERT_TRUE(client.Send(controls));
        Settle();
    }
};

TEST_F(ServerGameTest, LobbyTellsTheRosterSettingsAndNewcomers) {
    server::ServerConfig config = QuickConfig();
    config.options.scoreTotal = 300;
    StartServer(config);
    TestClient& ann = Join("Ann");
    wire::RosterMessage roster;
    ASSERT_TRUE(ann.Latest(roster));
    EXPECT_EQ(roster.slots[0].inUse, 1);
    EXPECT_STREQ(roster.slots[0].name, "Ann");
    wire::SettingsMessage settings;
    ASSERT_TRUE(ann.Latest(settings));
    EXPECT_EQ(settings.settings[1], 300);

    TestClient& bob = Join("Bob");
    wire::JoinNotice joined;
    ASSERT_TRUE(ann.Latest(joined));
    EXPECT_STREQ(joined.name, "Bob");
    ASSERT_TRUE(ann.Latest(roster));
    EXPECT_STREQ(roster.slots[1].name, "Bob");

    wire::TeamMessage team;
    team.team = 0;
    ASSERT_TRUE(bob.Send(team));
    Settle();
    ASSERT_TRUE(ann.Latest(team));
    EXPECT_STREQ(team.name, "Bob");
    EXPECT_EQ(team.team, 0);
    EXPECT_TRUE(Contains(ann.ChatLines(), "Server> The game starts in 1 second."));

    wire::ChatMessage chat;
    std::strcpy(chat.text, "Bob> hello");
    ASSERT_TRUE(bob.Send(chat));
    std::strcpy(chat.text, "Ann> I am Ann");  // someone else's name: the server puts Bob's first
    ASSERT_TRUE(bob.Send(chat));
    Settle();
    EXPECT_TRUE(Contains(ann.ChatLines(), "Bob> hello"));
    EXPECT_TRUE(Contains(ann.ChatLines(), "Bob> Ann> I am Ann"));
}

TEST_F(ServerGameTest, AWholeGameFromEnlistingToTheNextGame) {
    server::ServerConfig config = QuickConfig();
    config.options.scoreTotal = 20;
    StartServer(config);
    TestClient& ann = Join("Ann");
    TestClient& bob = Join("Bob");
    const int annSlot = SlotOf("Ann");
    const int bobSlot = SlotOf("Bob");

    // Ann enlists in Moren; Bob does not enlist and is balanced into Ruk at the start.
    // The countdown of one second: nothing starts before it has run out.
    wire::TeamMessage enlist;
    enlist.team = 0;
    ASSERT_TRUE(ann.Send(enlist));
    StepSeconds(0.9);
    EXPECT_EQ(ann.Count(wire::MsgGameStart), 0);
    EXPECT_EQ(server_->Host().CurrentPhase(), server::Phase::Countdown);
    StepSeconds(0.2);
    EXPECT_EQ(ann.Count(wire::MsgGameStart), 1);
    EXPECT_EQ(bob.Count(wire::MsgGameStart), 1);
    EXPECT_EQ(server_->Host().Players()[bobSlot].team, 1);
    Step();
    wire::PlayerStateRecord state = LatestState(ann, annSlot);
    EXPECT_EQ(state.present, 1);
    EXPECT_EQ(state.destroyed, 0);
    EXPECT_STREQ(state.name, "Ann");
    EXPECT_EQ(state.kind, 1);
    EXPECT_EQ(state.health, 5000);
    EXPECT_EQ(state.ammo, 10);
    EXPECT_EQ(LatestState(ann, bobSlot).team, 1);
    EXPECT_EQ(LatestState(ann, 7).present, 0);
    // The items on the map come a moment after the start, once the client's game screen reads.
    EXPECT_EQ(ann.Count(wire::MsgItemSpawn), 0);
    Step(server::Ticks(0.3));
    EXPECT_EQ(ann.Count(wire::MsgItemSpawn),
              static_cast<int>(server_->Host().CurrentMatch().Items().size()));
    EXPECT_GE(ann.Count(wire::MsgItemSpawn), server::CrateCount);
    state = LatestState(ann, annSlot);

    // A held forward bit moves the vehicle exactly as the motion model does.
    VehicleModel expected(MotionHumvee);
    expected.x = state.x;
    expected.y = state.y;
    expected.heading = state.heading;
    SendControls(ann, ControlForward, 0.0f);
    constexpr int Steps = 20;
    Step(Steps);
    for (int i = 0; i < Steps; ++i)
        expected.Step(ControlForward, static_cast<float>(server::TickSeconds));
    state = LatestState(ann, annSlot);
    EXPECT_EQ(state.x, expected.x);
    EXPECT_EQ(state.y, expected.y);
    EXPECT_EQ(state.speed, static_cast<int32_t>(expected.speed));
    EXPECT_NE(state.x, server_->Host().CurrentMatch().Vehicle(bobSlot).model.x);

    // The gun: Bob's vehicle is put 100 px straight east of Ann's; Ann aims east and fires.
    SendControls(ann, 0, 0.0f);
    Step(40);
    server::Match& match = server_->Host().MutableMatch();
    const server::SlotVehicle& annVehicle = match.Vehicle(annSlot);
    server::SlotVehicle& bobVehicle = match.MutableVehicle(bobSlot);
    bobVehicle.model.x = annVehicle.model.x + 100;
    bobVehicle.model.y = annVehicle.model.y;
    SendControls(ann, server::GunButton, 0.0f);
    Step(10);
    state = LatestState(bob, bobSlot);
    EXPECT_EQ(state.health, 5000 - 10 * server::GunDamagePerTick);
    EXPECT_EQ(state.underFire, 1);
    EXPECT_EQ(LatestState(bob, annSlot).firing, 1);
    SendControls(ann, 0, 0.0f);

    // Cargo: a crate under Ann's vehicle is taken; delivered at Moren's depot it moves the score.
    match.SpawnItem(server::ItemCargo, {annVehicle.model.x, annVehicle.model.y});
    Step();
    wire::ItemSpawnMessage spawned;
    ASSERT_TRUE(bob.Latest(spawned));
    wire::ItemRemoveMessage removed;
    ASSERT_TRUE(bob.Latest(removed));
    EXPECT_EQ(removed.id, spawned.id);
    EXPECT_FLOAT_EQ(LatestState(ann, annSlot).cargo, 10.0f);
    wire::ScoresMessage scores;
    ASSERT_TRUE(ann.Latest(scores));
    EXPECT_FLOAT_EQ(scores.teams[0].secondScore, 10.0f);

    match.MutableVehicle(annSlot).model.x = DepotOf[0].x + 10;
    match.MutableVehicle(annSlot).model.y = DepotOf[0].y + 10;
    match.MutableVehicle(annSlot).model.speed = 0.0;
    Step();
    // 10 + 10 reaches the total of 20: Moren wins and the game ends.
    ASSERT_TRUE(ann.Latest(scores));
    EXPECT_FLOAT_EQ(scores.teams[0].score, 20.0f);
    EXPECT_FLOAT_EQ(scores.teams[1].score, 0.0f);
    EXPECT_FLOAT_EQ(scores.players[annSlot].cargoTotal, 10.0f);
    EXPECT_EQ(scores.teams[0].reserved2, 1);
    EXPECT_EQ(ann.Count(wire::MsgGameEnd), 1);
    EXPECT_EQ(bob.Count(wire::MsgGameEnd), 1);
    EXPECT_TRUE(Contains(bob.ChatLines(), "Server> Moren wins the game."));
    EXPECT_EQ(server_->Host().CurrentPhase(), server::Phase::Lobby);

    // Back in the lobby no states flow; a new enlistment starts the next game.
    const int states = ann.Count(wire::MsgPlayerStates);
    StepSeconds(2.0);
    EXPECT_EQ(ann.Count(wire::MsgPlayerStates), states);
    Enlist(bob, 1);
    EXPECT_EQ(ann.Count(wire::MsgGameStart), 2);
    Step();
    wire::ScoresMessage fresh;
    ASSERT_TRUE(ann.Latest(fresh));
    EXPECT_FLOAT_EQ(fresh.teams[0].score, 10.0f);
    EXPECT_FLOAT_EQ(fresh.players[annSlot].cargoTotal, 0.0f);
}

}  // namespace
}  // namespace server_test
