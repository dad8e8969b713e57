// The lobby's handling of the server's messages, fed through the message receiver's stream cutter.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "net/wire/game_layouts.h"
#include "net/wire/lobby_layouts.h"
#include "net_fixture.h"

namespace {

class LobbyMessagesTest : public NetTest {
protected:
    // Hands the message to the receiver as if it had arrived, then to the lobby's handler.
    template <class M>
    void Arrive(const M& message) {
        auto bytes = wire::Encode(message);
        ASSERT_EQ(TheMessageReceiver.Deliver(bytes), M::Size);
        int32_t type = TheMessageReceiver.TakeNext();
        ASSERT_EQ(type, M::Type);
        HandleLobbyMessage(type);
    }
    template <class M>
    static M Named(const char* name) {
        M message;
        wire::CopyText(message.name, wire::NameWidth, name);
        return message;
    }
    static int InUseCount() {
        int count = 0;
        for (const RosterSlot& slot : ThePlayerRoster.slots) count += slot.inUse ? 1 : 0;
        return count;
    }
};

TEST_F(LobbyMessagesTest, JoinTakesTheFirstFreeSlotWithTheTeamItHeld) {
    Arrive(Named<wire::JoinNotice>("first"));
    EXPECT_TRUE(ThePlayerRoster.slots[0].inUse);
    // In a fresh roster, the first join takes slot 0 with team 1.
    EXPECT_EQ(ThePlayerRoster.slots[0].team, 1);  // never used since start
    wire::RosterMessage roster;
    roster.slots[0] = {1, 0, 1, "first"};
    // Slot 1 is free but keeps team 0, so the second join takes that first free slot and inherits
    // team 0 rather than getting a default.
    roster.slots[1] = {0, 0, 0, "gone"};  // free, last held by team 0
    Arrive(roster);
    Arrive(Named<wire::JoinNotice>("second"));
    EXPECT_TRUE(ThePlayerRoster.slots[1].inUse);
    EXPECT_STREQ(ThePlayerRoster.slots[1].name, "second");
    EXPECT_EQ(ThePlayerRoster.slots[1].team, 0);
}

TEST_F(LobbyMessagesTest, DuplicateJoinChangesNothing) {
    Arrive(Named<wire::JoinNotice>("twin"));
    Arrive(Named<wire::JoinNotice>("twin"));
    EXPECT_EQ(InUseCount(), 1);
    // The second join with the same name takes no slot, and the name stays in slot 0.
    EXPECT_EQ(ThePlayerRoster.FindByName("twin"), 0);
}

TEST_F(LobbyMessagesTest, JoinIntoAFullRosterChangesNothing) {
    for (int i = 0; i < wire::PlayerSlots; ++i) {
        Arrive(Named<wire::JoinNotice>(("p" + std::to_string(i)).c_str()));
    }
    EXPECT_EQ(ThePlayerRoster.FindFreeSlot(), -1);
    // After PlayerSlots joins no slot is free, so the extra join is dropped and the last slot
    // keeps "p15".
    Arrive(Named<wire::JoinNotice>("seventeenth"));
    EXPECT_EQ(ThePlayerRoster.FindByName("seventeenth"), -1);
    EXPECT_STREQ(ThePlayerRoster.slots[15].name, "p15");
}

TEST_F(LobbyMessagesTest, LeaveFreesTheSlotAndKeepsItsNameAndTeam) {
    Arrive(Named<wire::JoinNotice>("alpha"));
    Arrive(Named<wire::JoinNotice>("bravo"));
    wire::TeamMessage team = Named<wire::TeamMessage>("alpha");
    team.team = 0;
    Arrive(team);
    // A leave for a name not in the roster frees nothing.
    Arrive(Named<wire::LeaveNotice>("nobody"));
    EXPECT_EQ(InUseCount(), 2);
    Arrive(Named<wire::LeaveNotice>("alpha"));
    EXPECT_FALSE(ThePlayerRoster.slots[0].inUse);
    EXPECT_STREQ(ThePlayerRoster.slots[0].name, "alpha");
    EXPECT_EQ(ThePlayerRoster.slots[0].team, 0);
    // A freed slot keeps its name and team, yet FindByName no longer returns it. FindFreeSlot
    // gives it back first.
    EXPECT_EQ(ThePlayerRoster.FindByName("alpha"), -1);
    EXPECT_EQ(ThePlayerRoster.FindFreeSlot(), 0);
}

TEST_F(LobbyMessagesTest, TeamOfAnUnknownNameChangesNothing) {
    Arrive(Named<wire::JoinNotice>("alpha"));
    wire::TeamMessage team = Named<wire::TeamMessage>("Alpha");  // names match case and all
    team.team = 0;
    Arrive(team);
    // "Alpha" does not match "alpha", so slot 0 keeps team 1.
    EXPECT_EQ(ThePlayerRoster.slots[0].team, 1);
}

TEST_F(LobbyMessagesTest, RosterOverwritesEverySlotEvenThoseNotInUse) {
    Arrive(Named<wire::JoinNotice>("old"));
    wire::RosterMessage roster;
    for (int i = 0; i < wire::PlayerSlots; ++i) {
        // Only slot 3 is marked in use, and teams cycle 0, 1, 2, so team 2 is also stored as
        // given. The free slots still get their names overwritten.
        roster.slots[i] = {static_cast<uint8_t>(i == 3 ? 1 : 0), 9, static_cast<uint8_t>(i % 3),
                           ""};
        wire::CopyText(roster.slots[i].name, wire::NameWidth, ("slot" + std::to_string(i)).c_str());
    }
    Arrive(roster);
    for (int i = 0; i < wire::PlayerSlots; ++i) {
        EXPECT_EQ(ThePlayerRoster.slots[i].inUse, i == 3) << i;
        EXPECT_EQ(ThePlayerRoster.slots[i].team, i % 3) << i;
        EXPECT_EQ(std::string(ThePlayerRoster.slots[i].name), "slot" + std::to_string(i));
    }
}

TEST_F(LobbyMessagesTest, NameWithoutZeroByteIsStoredTerminated) {
    // 20 bytes: the join type and three zeros, then 16 'N' with no zero byte. Only 15 are stored,
    // followed by a terminator.
    std::vector<char> bytes(20, 'N');
    bytes[0] = wire::MsgJoin;
    bytes[1] = bytes[2] = bytes[3] = 0;
    TheMessageReceiver.Deliver(bytes);
    HandleLobbyMessage(TheMessageReceiver.TakeNext());
    EXPECT_EQ(std::string(ThePlayerRoster.slots[0].name), std::string(15, 'N'));
}

TEST_F(LobbyMessagesTest, SettingsGiveEachTeamHalfTheTotal) {
    struct Case {
        int32_t total;
        float half;
    } cases[] = {{7, 3.0f}, {-7, -3.0f}, {1000, 500.0f}, {INT32_MIN, -1073741824.0f}};
    for (const Case& c : cases) {
        // Setting the second scores to 9.0 first makes their reset to 0 visible.
        TeamSecondScore[0] = TeamSecondScore[1] = 9.0f;
        wire::SettingsMessage settings;
        settings.settings[0] = 11;
        settings.settings[1] = c.total;
        settings.settings[4] = 55;
        Arrive(settings);
        EXPECT_EQ(ScoreTotal, c.total);
        EXPECT_EQ(GameSettings[0], 11);
        EXPECT_EQ(GameSettings[4], 55);
        for (int team = 0; team < wire::TeamCount; ++team) {
            EXPECT_EQ(TeamScore[team], c.half) << c.total;
            EXPECT_EQ(TeamSecondScore[team], 0.0f);
        }
    }
}

TEST_F(LobbyMessagesTest, ChatGoesToTheLobbysLines) {
    // The lambda captures nothing, so it reaches the list as a static. It is cleared because a
    // static outlives each run of the test.
    static std::vector<std::string> lines;
    lines.clear();
    LobbyChatHandler = [](const char* line) { lines.emplace_back(line); };
    wire::ChatMessage chat;
    wire::CopyText(chat.text, wire::ChatTextWidth, "alpha> hello");
    Arrive(chat);
    EXPECT_EQ(lines, std::vector<std::string>{"alpha> hello"});
}

TEST_F(LobbyMessagesTest, GameStartSwitchesToTheGameAndReadsNoTeamFromOldBytes) {
    Arrive(Named<wire::JoinNotice>("alpha"));
    wire::TeamMessage team = Named<wire::TeamMessage>("alpha");
    team.team = 0;
    Arrive(team);  // the buffer now holds "alpha" at offset 4 and team 0 at offset 20
    // Slot 0 is set back to team 1 after the team message set it to 0. If game start read a team
    // from those leftover bytes, slot 0 would return to 0.
    ThePlayerRoster.slots[0].team = 1;
    Arrive(wire::GameStartMessage{});
    EXPECT_EQ(ScreenSwitchCount, 1);
    EXPECT_EQ(LastScreenSwitch.from, Screen::Lobby);
    EXPECT_EQ(LastScreenSwitch.to, Screen::Game);
    EXPECT_TRUE(lobbyClosed);
    EXPECT_EQ(ThePlayerRoster.slots[0].team, 1);
}

TEST_F(LobbyMessagesTest, AMessageIsHandledOnce) {
    Arrive(Named<wire::JoinNotice>("alpha"));
    Arrive(Named<wire::LeaveNotice>("alpha"));
    ThePlayerRoster.slots[0].inUse = true;
    // Calling the handler again with no new message taken must not free slot 0 again, so a handled
    // message is not acted on a second time.
    HandleLobbyMessage(wire::MsgLeave);
    EXPECT_TRUE(ThePlayerRoster.slots[0].inUse);
}

TEST_F(LobbyMessagesTest, GameMessagesAreIgnored) {
    Arrive(wire::GameEndMessage{});
    wire::PlayerStatesMessage states;
    states.players[0].present = 1;
    wire::CopyText(states.players[0].name, wire::NameWidth, "ghost");
    Arrive(states);
    // Game end and player states reach the lobby handler, but they take no roster slot and switch
    // no screen.
    EXPECT_EQ(InUseCount(), 0);
    EXPECT_EQ(ScreenSwitchCount, 0);
}

}  // namespace
