// The real client in its window from the lobby into a short game scripted by a loopback test peer:
// the map, the vehicles, the HUD and a chat line show; the game-over page's OK leads back to the
// lobby. The mouse and keys are driven as in the front end's test (see e2e_player.h).
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "e2e_session.h"
#include "net/wire/game_layouts.h"
#include "net/wire/lobby_layouts.h"
#include "support/temp_dir.h"
#include "support/test_peer.h"
#include "support/x_session.h"

namespace {

using testing_support::Screenshot;
using testing_support::XSession;
using namespace e2e;

wire::PlayerStatesMessage TwoPlayers() {
    wire::PlayerStatesMessage states;
    const struct {
        uint8_t team;
        int32_t kind;
        int32_t x;
        const char* name;
    } players[] = {{0, 1, 1000, "pilot"}, {0, 2, 1120, "moren ace"}};
    for (int i = 0; i < 2; ++i) {
        wire::PlayerStateRecord& record = states.players[i];
        record.team = players[i].team;
        record.present = 1;
        record.kind = players[i].kind;
        record.x = players[i].x;
        record.y = 1000;
        record.heading = 90;
        record.health = 1500;
        record.speed = 150;
        wire::CopyText(record.name, wire::NameWidth, players[i].name);
    }
    return states;
}

TEST(GameFlow, LobbyIntoTheGameAndBackAfterGameOver) {
    testing_support::TestPeer peer;
    ASSERT_TRUE(peer.Listening());
    ClientRun run;
    ASSERT_TRUE(run.x.Ready()) << "Xvfb did not start";
    XSession& x = run.x;
    Screenshot& shot = run.shot;
    ASSERT_TRUE(run.WaitForMenu());
    ASSERT_TRUE(run.Join("pilot", DottedAddress(peer.Address())));
    ASSERT_TRUE(peer.Accept(5000)) << "the client did not connect";
    ASSERT_EQ(peer.Read(36).size(), 36u);
    wire::RosterMessage roster;
    roster.slots[0].inUse = 1;
    roster.slots[0].team = 0;
    wire::CopyText(roster.slots[0].name, wire::NameWidth, "pilot");
    roster.slots[1].inUse = 1;
    roster.slots[1].team = 0;
    wire::CopyText(roster.slots[1].name, wire::NameWidth, "moren ace");
    ASSERT_TRUE(peer.SendMessage(roster));
    ASSERT_TRUE(run.WaitForLobby());

    // The game starts; the peer plays it: states every tenth of a second, a chat line.
    ASSERT_TRUE(peer.SendMessage(wire::GameStartMessage{}));
    wire::ChatMessage chat;
    wire::CopyText(chat.text, wire::ChatTextWidth, "moren ace> good luck");
    bool chatSent = false;
    bool shown = false;
    for (int i = 0; i < 60 && !shown; ++i) {
        ASSERT_TRUE(peer.SendMessage(TwoPlayers()));
        if (i == 20) chatSent = peer.SendMessage(chat);
        testing_support::SleepSeconds(0.1);
        peer.ReadAvailable(1);
        if (i < 22) continue;
        shot = x.Capture();
        // The local vehicle at the centre of the view, the other one to its right, the speed
        // digits lit, the chat line at the top of the view, the tiles under everything.
        shown = BluePixels(shot, 480, 285, 520, 315) > 20 &&
                BrightPixels(shot, 250, 2, 750, 14, 0x80) > 10 &&
                AmberPixels(shot, 88, 535, 148, 575) > 10;
    }
    KeepShot(shot, "game_flow");
    EXPECT_TRUE(chatSent);
    EXPECT_TRUE(shown) << "no game frame with the local vehicle, the HUD and the chat";
    EXPECT_GT(BluePixels(shot, 590, 285, 650, 315) + BluePixels(shot, 600, 270, 660, 330), 20)
        << "no second vehicle";

    // The game ends; OK on the statistics page leads back to the lobby, still connected.
    ASSERT_TRUE(peer.SendMessage(wire::GameEndMessage{}));
    testing_support::SleepSeconds(0.5);
    run.player.HomeCursor();
    run.player.Click(400, 524);
    ASSERT_TRUE(run.WaitForLobby()) << "not back in the lobby";
    EXPECT_FALSE(peer.ClientClosed(100));
}

}  // namespace
