// The real client in its window, played with xdotool against a loopback test peer: the menu, the
// join page, connecting, the lobby with the roster and chat, leaving, and quitting.
//
// The client reads the mouse in relative mode: SDL takes the X server's raw motion, so every
// `mousemove_relative` reaches it as motion, multiplied by the menu's sensitivity of 4, whatever
// the X pointer's own position. The test first drives the cursor into the top-left corner (the
// client stops it at (0, 0)) and from then on knows where it is. Keys and buttons are held for a
// moment, since the client samples their state once per frame rather than reading events.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <string>

#include "e2e_session.h"
#include "net/wire/lobby_layouts.h"
#include "support/temp_dir.h"
#include "support/test_peer.h"
#include "support/x_session.h"

namespace {

using testing_support::Screenshot;
using testing_support::XSession;
using namespace e2e;

TEST(FrontEnd, JoinConnectLobbyLeaveAndQuit) {
    testing_support::TestPeer peer;
    ASSERT_TRUE(peer.Listening());
    ClientRun run;
    ASSERT_TRUE(run.x.Ready()) << "Xvfb did not start";
    const XSession& x = run.x;
    Player& player = run.player;
    Screenshot& shot = run.shot;
    testing_support::TempDir& dir = run.dir;

    // The menu: the title on its background, the Join button, and the star field behind.
    ASSERT_TRUE(run.WaitForMenu());
    EXPECT_TRUE(AllNear(shot, {{240, 460, 0xB5D6FF}})) << "no Join button";

    // Join opens the join page; the typed name and address show in their boxes.
    ASSERT_TRUE(run.OpenJoinPage());
    ASSERT_TRUE(run.TypeNameAndAddress("pilot", DottedAddress(peer.Address())));

    // Connect: the peer gets the join message and answers with the roster and a chat line.
    run.Connect();
    ASSERT_TRUE(peer.Accept(5000)) << "the client did not connect";
    std::vector<char> join = peer.Read(36);
    ASSERT_EQ(join.size(), 36u);
    EXPECT_EQ(std::string(join.data() + 4), "pilot");
    wire::RosterMessage roster;
    const struct {
        uint8_t team;
        const char* name;
    } players[] = {{1, "pilot"}, {0, "moren ace"}, {1, "ruk driver"}};
    for (int i = 0; i < 3; ++i) {
        roster.slots[i].inUse = 1;
        roster.slots[i].team = players[i].team;
        wire::CopyText(roster.slots[i].name, wire::NameWidth, players[i].name);
    }
    ASSERT_TRUE(peer.SendMessage(roster));
    wire::ChatMessage chat;
    wire::CopyText(chat.text, wire::ChatTextWidth, "moren ace> hello there");
    ASSERT_TRUE(peer.SendMessage(chat));

    // The lobby: both team titles, one name under Moren, two under Ruk, the chat line lowest.
    ASSERT_TRUE(x.WaitFor(
        [](const Screenshot& s) {
            return AllNear(s, {{40, 145, 0x6AA3EF}, {720, 145, 0xE8785B}}) &&
                   BrightPixels(s, 15, 195, 135, 207, 0x80) > 10 &&
                   BrightPixels(s, 15, 209, 135, 221, 0x80) == 0 &&
                   BrightPixels(s, 665, 195, 785, 207, 0x80) > 10 &&
                   BrightPixels(s, 665, 209, 785, 221, 0x80) > 10 &&
                   BrightPixels(s, 160, 560, 646, 572, 0x80) > 10;
        },
        5.0, &shot))
        << "no lobby with the roster";

    // A chat line typed in the lobby reaches the peer whole.
    player.Key("Return");
    ASSERT_TRUE(run.TypeInto("glhf", 158, 584, 642, 600));
    player.Key("Return");
    bool chatSeen = false;
    for (int i = 0; i < 20 && !chatSeen; ++i) {
        std::vector<char> bytes = peer.ReadAvailable(100);
        std::string stream(bytes.begin(), bytes.end());
        chatSeen = stream.find(std::string("pilot> glhf\0", 12)) != std::string::npos;
    }
    EXPECT_TRUE(chatSeen) << "the chat line did not arrive";

    // Escape asks about leaving; OK disconnects and shows the join page with the saved texts.
    player.Key("Escape");
    ASSERT_TRUE(x.WaitFor(
        [](const Screenshot& s) { return BrightPixels(s, 225, 225, 575, 240, 0x80) > 20; }, 5.0,
        &shot))
        << "no leave dialog";
    player.Click(276, 348);
    EXPECT_TRUE(peer.ClientClosed(5000)) << "the connection stayed open";
    ASSERT_TRUE(x.WaitFor(
        [](const Screenshot& s) {
            return AllNear(s, {{300, 100, 0xD49854}, {340, 500, 0x1E252E}}) &&
                   BrightPixels(s, 334, 444, 470, 456, 0x80) > 10;
        },
        5.0, &shot))
        << "not back on the join page";

    // Escape asks about quitting; OK ends the client.
    player.Key("Escape");
    ASSERT_TRUE(x.WaitFor(
        [](const Screenshot& s) {
            return AllNear(s, {{250, 340, 0x3B4755}}) &&
                   BrightPixels(s, 225, 225, 575, 240, 0x80) > 20;
        },
        5.0, &shot))
        << "no quit dialog";
    player.Click(276, 348);
    int status = run.process->Wait(10.0);
    ASSERT_NE(status, -1) << "the client did not end";
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);

    EXPECT_EQ(dir.ReadFile("users.dat"), std::string("pilot\0\0\0\0\0\0\0\0\0\0\0", 16));
    std::string servers = dir.ReadFile("servers.dat");
    EXPECT_EQ(servers.size(), 16u);
    EXPECT_STREQ(servers.c_str(), DottedAddress(peer.Address()).c_str());
    std::string log = dir.ReadFile("error.log");
    EXPECT_NE(log.find("- END SESSION"), std::string::npos) << log;
}

}  // namespace
