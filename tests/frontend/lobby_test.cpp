// The lobby run as the client runs it, connected to a loopback peer: chat both ways, the team
// lists, enlisting, the leave dialog, disconnecting, the silence time-out and the game's start.
#include <algorithm>
#include <cstring>
#include <string>

#include "core/screens.h"
#include "front_end_fixture.h"
#include "frontend/front_end.h"
#include "frontend/lobby_screen.h"
#include "frontend/menu_screen.h"
#include "net/connection.h"
#include "net/lobby_messages.h"
#include "net/wire/lobby_layouts.h"
#include "platform/key_codes.h"
#include "present/sound_system.h"

namespace frontend_test {
namespace {

// Every test starts with the client joined to the peer as "tester" and the lobby shown.
class Lobby : public FrontEndTest {
protected:
    void SetUp() override {
        FrontEndTest::SetUp();
        StartClient();
        JoinPeer("tester");
        ASSERT_EQ(ScreenFunction, &LobbyScreenFrame);
    }
    void SendChat(const std::string& line) {
        wire::ChatMessage chat;
        wire::CopyText(chat.text, wire::ChatTextWidth, line.c_str());
        ASSERT_TRUE(peer_.SendMessage(chat));
    }
    // What the client sent since the last look, keep-alives left out.
    std::vector<char> Sent() {
        // Walks the bytes message by message, the type word choosing the size: keep-alives are 4
        // bytes and dropped, and any type other than team or chat takes the rest of the buffer,
        // ending the walk. The size is capped at what remains, so a message cut at the end is kept
        // as far as it arrived.
        std::vector<char> bytes = peer_.ReadAvailable(100);
        std::vector<char> kept;
        for (size_t at = 0; at + 4 <= bytes.size();) {
            int32_t type = 0;
            std::memcpy(&type, bytes.data() + at, 4);
            size_t size = type == wire::MsgKeepAlive ? 4
                          : type == wire::MsgTeam    ? wire::TeamMessage::Size
                          : type == wire::MsgChat    ? wire::ChatMessage::Size
                                                     : bytes.size() - at;
            size = std::min(size, bytes.size() - at);
            if (type != wire::MsgKeepAlive) {
                kept.insert(kept.end(), bytes.begin() + static_cast<long>(at),
                            bytes.begin() + static_cast<long>(at + size));
            }
            at += size;
        }
        return kept;
    }
    // Players fill the slots from the first in order; the other slots stay as a default
    // RosterMessage has them. Deliver lets the lobby read the roster before the test looks.
    void SetRoster(const std::vector<std::pair<uint8_t, std::string>>& players) {
        wire::RosterMessage roster;
        for (size_t i = 0; i < players.size(); ++i) {
            roster.slots[i].inUse = 1;
            roster.slots[i].team = players[i].first;
            wire::CopyText(roster.slots[i].name, wire::NameWidth, players[i].second.c_str());
        }
        ASSERT_TRUE(peer_.SendMessage(roster));
        Deliver();
    }
};

// A fresh lobby has no dialog, shows group 1, has every chat line empty, and plays the lobby
// ambience as a looping head voice.
TEST_F(Lobby, StartsWithEmptyChatAndItsAmbience) {
    Pass();
    EXPECT_EQ(TheLobbyScreen.dialog, 0);
    EXPECT_EQ(TheLobbyScreen.items->group, 1);
    for (const auto& line : TheLobbyScreen.chatLines) EXPECT_STREQ(line, "");
    ASSERT_NE(TheSoundSystem.voiceHead, nullptr);
    EXPECT_STREQ(TheSoundSystem.voiceHead->sample->name, "sounds/ambient/amb_lobby_beeps.wav");
    EXPECT_TRUE(TheSoundSystem.voiceHead->looping);
}

// Sent is called first to drain what the join left. The sent line carries the player's name and ">
// " before the typed text, and text item 10 is empty again after sending.
TEST_F(Lobby, TypedChatIsSentAsTheExactChatMessage) {
    Sent();
    Tap(platform::DIK_RETURN);  // typing goes to the chat box
    Type("hi all");
    Tap(platform::DIK_RETURN);
    wire::ChatMessage expected;
    wire::CopyText(expected.text, wire::ChatTextWidth, "tester> hi all");
    auto bytes = wire::Encode(expected);
    EXPECT_EQ(Sent(), std::vector<char>(bytes.begin(), bytes.end()));
    EXPECT_STREQ(TheLobbyScreen.items->GetText(10), "");
}

// Return twice with nothing typed must neither send a chat message nor leave text in item 10.
TEST_F(Lobby, EnterWithAnEmptyBoxSendsNothing) {
    Sent();
    Tap(platform::DIK_RETURN);
    Tap(platform::DIK_RETURN);
    EXPECT_TRUE(Sent().empty());
    EXPECT_STREQ(TheLobbyScreen.items->GetText(10), "");
}

TEST_F(Lobby, ReceivedChatKeepsTheNewest26LinesCutTo60) {
    for (int i = 1; i <= 27; ++i) SendChat("line " + std::to_string(i));
    Deliver();
    for (int i = 0; i < ChatLineCount; ++i) {
        EXPECT_EQ(std::string(TheLobbyScreen.chatLines[i]), "line " + std::to_string(i + 2));
    }
    // A 15-letter name, "> " and 59 typed characters.
    std::string line = "abcdefghijklmno> " + std::string(59, 'x');
    ASSERT_EQ(line.size(), 76u);
    SendChat(line);
    Deliver();
    EXPECT_EQ(std::string(TheLobbyScreen.chatLines[ChatLineCount - 1]), line.substr(0, 60));
    EXPECT_EQ(std::string(TheLobbyScreen.chatLines[ChatLineCount - 2]), "line 27");
}

// Only team 1 goes to the team1 list; every other team, 0 and 7 alike, goes to team0 in roster
// order. A second roster replaces the first entirely: with 16 team-1 players team0 is empty and
// all 16 are listed in team1.
TEST_F(Lobby, EveryTeamButRukIsListedWithMoren) {
    SetRoster({{1, "ruk"}, {2, "two"}, {0, "moren"}, {7, "seven"}});
    ASSERT_EQ(TheLobbyScreen.team0Count, 3);
    EXPECT_STREQ(TheLobbyScreen.team0Names[0], "two");
    EXPECT_STREQ(TheLobbyScreen.team0Names[1], "moren");
    EXPECT_STREQ(TheLobbyScreen.team0Names[2], "seven");
    ASSERT_EQ(TheLobbyScreen.team1Count, 1);
    EXPECT_STREQ(TheLobbyScreen.team1Names[0], "ruk");

    std::vector<std::pair<uint8_t, std::string>> all;
    for (int i = 0; i < 16; ++i) all.push_back({1, "p" + std::to_string(i)});
    SetRoster(all);
    EXPECT_EQ(TheLobbyScreen.team0Count, 0);
    ASSERT_EQ(TheLobbyScreen.team1Count, 16);
    EXPECT_STREQ(TheLobbyScreen.team1Names[15], "p15");
}

// The buttons at x 72 and 724 on the row at y 572 ask for team 0 and team 1; each click sends
// exactly one team message and nothing else.
TEST_F(Lobby, TheEnlistButtonsAskForEachTeam) {
    const struct {
        int x;
        uint8_t team;
    } buttons[] = {{72, 0}, {724, 1}};
    for (const auto& b : buttons) {
        Sent();
        Click(b.x, 572);
        wire::TeamMessage expected;
        expected.team = b.team;
        auto bytes = wire::Encode(expected);
        EXPECT_EQ(Sent(), std::vector<char>(bytes.begin(), bytes.end())) << int(b.team);
    }
}

// A second Escape leaves the dialog and its item group as they are; only the stay button closes it
// and the connection stays up.
TEST_F(Lobby, EscapeAsksAndStayInTheLobbyCloses) {
    Tap(platform::DIK_ESCAPE);
    EXPECT_EQ(TheLobbyScreen.dialog, DialogLeaveLobby);
    Tap(platform::DIK_ESCAPE);
    EXPECT_EQ(TheLobbyScreen.dialog, DialogLeaveLobby);
    EXPECT_EQ(TheLobbyScreen.items->group, DialogLeaveLobby);
    Click(524, 348);  // "Stay in the lobby"
    EXPECT_EQ(TheLobbyScreen.dialog, 0);
    EXPECT_EQ(TheLobbyScreen.items->group, 1);
    EXPECT_EQ(ScreenFunction, &LobbyScreenFrame);
    EXPECT_TRUE(TheConnection.connected);
}

// After the disconnect the join page is shown with no dialog, and text item 21 still holds the
// name typed at the join.
TEST_F(Lobby, DisconnectClosesTheConnectionAndShowsTheJoinPage) {
    Tap(platform::DIK_ESCAPE);
    Click(276, 348);  // "Disconnect from the server"
    EXPECT_TRUE(peer_.ClientClosed());
    EXPECT_FALSE(TheConnection.connected);
    EXPECT_EQ(ScreenFunction, &MenuScreenFrame);
    EXPECT_EQ(TheLobbyScreen.items, nullptr);
    EXPECT_EQ(TheMenuScreen.page, PageJoinServer);
    EXPECT_EQ(TheMenuScreen.dialog, 0);
    EXPECT_EQ(TheMenuScreen.items->group, PageJoinServer);
    EXPECT_STREQ(TheMenuScreen.items->GetText(21), "tester");
}

// Fourteen one-second steps keep the lobby shown; 1.5 seconds more, 15.5 in all, trips the silence
// check, which closes the socket and opens the connection-lost dialog on the join page.
TEST_F(Lobby, FifteenSecondsOfSilenceReturnToTheMenuWithConnectionLost) {
    for (int second = 0; second < 14; ++second) {
        backend_.clock.Advance(1.0);
        Pass();
    }
    ASSERT_EQ(ScreenFunction, &LobbyScreenFrame);
    backend_.clock.Advance(1.5);
    Pass();
    EXPECT_EQ(ScreenFunction, &MenuScreenFrame);
    EXPECT_TRUE(peer_.ClientClosed());
    EXPECT_EQ(TheMenuScreen.page, PageJoinServer);
    EXPECT_EQ(TheMenuScreen.dialog, DialogConnectionLost);
    EXPECT_EQ(TheMenuScreen.items->group, DialogConnectionLost);
    Click(400, 348);  // its button leaves the join page shown
    EXPECT_EQ(TheMenuScreen.dialog, 0);
    EXPECT_EQ(TheMenuScreen.items->group, PageJoinServer);
}

// Counts the calls of the game screen's enter operation that the test registers.
int gameEntered = 0;
int EnterGameForTest() {
    ++gameEntered;
    return 0;
}

// The game start and a chat line go out together: the start ends the lobby's frame at once, so the
// later chat never reaches a chat line and no frame is presented. An empty registration for
// Screen::Game is put back before the checks.
TEST_F(Lobby, TheGamesStartEndsTheLobbysFrameAtOnce) {
    gameEntered = 0;
    RegisterScreen(Screen::Game, ScreenOperations{EnterGameForTest, nullptr, nullptr});
    ASSERT_TRUE(peer_.SendMessage(wire::GameStartMessage()));
    SendChat("after the start");
    const int presented = backend_.video.presentCount;
    Deliver();
    RegisterScreen(Screen::Game, ScreenOperations{});
    EXPECT_EQ(gameEntered, 1);
    EXPECT_TRUE(lobbyClosed);
    EXPECT_EQ(TheLobbyScreen.items, nullptr);
    EXPECT_EQ(backend_.video.presentCount, presented);
    EXPECT_STREQ(TheLobbyScreen.chatLines[ChatLineCount - 1], "");
}

}  // namespace
}  // namespace frontend_test
