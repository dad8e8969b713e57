// The Windows client (x86_64, from `make windows`) under Wine, as a player on Windows runs it:
// the menu, the join page with a typed name and address, the Linux server's lobby with its
// roster, the game and a vehicle that W drives. The client that cannot start its socket system:
// the box with the reason, then the end. And the Windows server, which a Linux client joins.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "e2e/e2e_player.h"
#include "net/wire/lobby_layouts.h"
#include "support/protocol_client.h"
#include "support/temp_dir.h"
#include "support/test_peer.h"
#include "support/x_session.h"
#include "wine_session.h"

namespace {

using testing_support::ChildProcess;
using namespace e2e;

// The unzipped Windows build: the programs and their assets, linked into each working folder.
const std::string kDist = VELDRUN_WINDOWS_DIST;

bool MenuShown(const Screenshot& s) {
    return AllNear(s, {{300, 100, 0xD49854}, {340, 440, 0x3C4856}});
}

// Pixels of the rectangle that differ between two screenshots.
int ChangedPixels(const Screenshot& a, const Screenshot& b, int left, int top, int right,
                  int bottom) {
    int count = 0;
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; ++x) count += !Near(a.Pixel(x, y), b.Pixel(x, y));
    }
    return count;
}

// Typing for a client whose frames may be slow under Wine on a loaded machine: one key per frame
// at most, so that no two presses fall into one keyboard sample.
void TypeSlowly(const XSession& x, const std::string& text) {
    x.XDoTool("type --delay 300 '" + text + "'");
    testing_support::SleepSeconds(0.3);
}

class WineClient : public testing::Test {
protected:
    testing_support::TempDir dir;
    XSession x;
};

TEST_F(WineClient, JoinsTheLinuxServerAndDrives) {
    ASSERT_TRUE(x.Ready()) << "Xvfb did not start";
    wine_test::WineSession wine(x, dir.Path());
    ASSERT_TRUE(wine.Ready()) << wine.Why();
    dir.LinkAssetsFrom(kDist);
    const std::string address = DottedAddress(testing_support::UnusedLoopbackAddress());
    ChildProcess server({std::string(VELDRUN_BIN_DIR) + "/veldrun-server", "--bind", address,
                         "--bots", "2", "--start-delay", "1", "--max-players", "4"},
                        {}, dir.Path(), dir.Path() + "/server.out");
    auto client = wine.Run(kDist + "/veldrun.exe", {}, {}, dir.Path(), dir.Path() + "/client.out");
    Player player(x);
    Screenshot shot;

    ASSERT_TRUE(x.WaitFor(MenuShown, 90.0, &shot))
        << "no main menu " << std::hex << shot.Pixel(300, 100) << "\n"
        << dir.ReadFile("client.out");
    // DirectSound plays into the null sink: the menu's ambience is one stream at least.
    EXPECT_GE(wine.PlayingStreams(), 1) << "no DirectSound stream";

    // Join, a name, the server's address, Connect.
    player.HomeCursor();
    player.Click(400, 448);
    player.Click(400, 448);
    TypeSlowly(x, "pilot");
    player.Key("Return");
    player.Click(400, 480);
    TypeSlowly(x, address);
    player.Key("Return");
    ASSERT_TRUE(x.WaitFor(
        [](const Screenshot& s) {
            return BrightPixels(s, 334, 444, 390, 456, 0x80) > 10 &&
                   BrightPixels(s, 334, 474, 390, 486, 0x80) > 10;
        },
        5.0, &shot))
        << "the typed texts do not show";
    player.Click(460, 532);

    // The lobby: both team titles, the bots and the player in the two rosters.
    ASSERT_TRUE(x.WaitFor(
        [](const Screenshot& s) {
            return AllNear(s, {{40, 145, 0x6AA3EF}, {720, 145, 0xE8785B}}) &&
                   BrightPixels(s, 15, 195, 135, 221, 0x80) +
                           BrightPixels(s, 665, 195, 785, 221, 0x80) >
                       30;
        },
        15.0, &shot))
        << "no lobby with the roster\n"
        << dir.ReadFile("server.out");

    // Enlisting with Moren starts the countdown; the game shows the local vehicle at the centre
    // of the view and the HUD's speed digits.
    player.Click(75, 575);
    ASSERT_TRUE(x.WaitFor(
        [](const Screenshot& s) {
            return AmberPixels(s, 88, 535, 148, 575) > 10 && !AllNear(s, {{40, 145, 0x6AA3EF}});
        },
        20.0, &shot))
        << "the game did not start\n"
        << dir.ReadFile("server.out");
    testing_support::SleepSeconds(1.0);
    Screenshot still = x.Capture();

    // W drives: the view scrolls with the vehicle, and the speed rises.
    x.XDoTool("keydown w");
    testing_support::SleepSeconds(2.0);
    Screenshot moving = x.Capture();
    x.XDoTool("keyup w");
    const int mapPixels = 600 * 600;
    EXPECT_GT(ChangedPixels(still, moving, 200, 0, 800, 600), mapPixels / 4)
        << "the view did not move";
    EXPECT_GT(ChangedPixels(still, moving, 88, 535, 148, 575), 20) << "the speed did not change";
    EXPECT_TRUE(client->Running()) << dir.ReadFile("client.out");
}

// The socket system's two failures: the box with the reason over an empty screen, no menu, and
// the client ends once the box is answered.
TEST_F(WineClient, SocketSystemFailureShowsTheBoxAndEnds) {
    ASSERT_TRUE(x.Ready()) << "Xvfb did not start";
    wine_test::WineSession wine(x, dir.Path());
    ASSERT_TRUE(wine.Ready()) << wine.Why();
    dir.LinkAssetsFrom(kDist);
    for (const char* fault : {"startup", "version"}) {
        SCOPED_TRACE(fault);
        auto client =
            wine.Run(kDist + "/veldrun.exe", {}, {std::string("VELDRUN_SOCKET_FAULT=") + fault},
                     dir.Path(), dir.Path() + "/client.out");
        bool boxShown = false;
        for (int i = 0; i < 300 && !boxShown && client->Running(); ++i) {
            boxShown = x.XDoTool("search --onlyvisible --name '^Error$'");
            if (!boxShown) testing_support::SleepSeconds(0.2);
        }
        ASSERT_TRUE(boxShown) << "no message box\n" << dir.ReadFile("client.out");
        // The box's light face at the centre of the screen, and no menu behind it.
        Screenshot shot;
        EXPECT_TRUE(x.WaitFor(
            [](const Screenshot& s) { return BrightPixels(s, 380, 270, 420, 285, 0xE0) > 400; },
            5.0, &shot));
        EXPECT_FALSE(MenuShown(shot));
        x.XDoTool("key Return");
        const int status = client->Wait(20.0);
        ASSERT_NE(status, -1) << "the client did not end";
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
        EXPECT_FALSE(MenuShown(x.Capture()));
    }
}

// veldrun-server.exe on Winsock: a client on this side joins and gets the roster with itself and
// the bot in it.
TEST_F(WineClient, WindowsServerServesALinuxClient) {
    ASSERT_TRUE(x.Ready()) << "Xvfb did not start";
    wine_test::WineSession wine(x, dir.Path());
    ASSERT_TRUE(wine.Ready()) << wine.Why();
    dir.LinkAssetsFrom(kDist);
    const uint32_t address = testing_support::UnusedLoopbackAddress();
    auto server =
        wine.Run(kDist + "/veldrun-server.exe", {"--bind", DottedAddress(address), "--bots", "1"},
                 {}, dir.Path(), dir.Path() + "/server.out");
    // The Windows program is slow to start the first time: join as soon as it listens.
    testing_support::ProtocolClient client;
    bool joined = false;
    for (int i = 0; i < 120 && !joined && server->Running(); ++i) {
        joined = client.Join(address, "pilot");
        if (!joined) testing_support::SleepSeconds(0.5);
    }
    ASSERT_TRUE(joined) << dir.ReadFile("server.out");
    std::optional<testing_support::ReceivedMessage> roster = client.WaitFor(wire::MsgRoster, 10000);
    ASSERT_TRUE(roster.has_value()) << dir.ReadFile("server.out");
    int players = 0;
    bool named = false;
    for (const wire::RosterRecord& slot : roster->As<wire::RosterMessage>().slots) {
        if (slot.inUse == 0) continue;
        ++players;
        named = named || std::string(slot.name, strnlen(slot.name, sizeof slot.name)) == "pilot";
    }
    EXPECT_EQ(players, 2);
    EXPECT_TRUE(named);
}

}  // namespace
