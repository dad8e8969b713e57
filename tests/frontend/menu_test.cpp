// The main menu run as the client runs it: the saved files, the pages and dialogs, the connect
// flow against a loopback peer, and Quit.
#include <cstring>

#include "core/screens.h"
#include "front_end_fixture.h"
#include "frontend/front_end.h"
#include "frontend/lobby_screen.h"
#include "frontend/menu_screen.h"
#include "net/connection.h"
#include "net/local_player.h"
#include "net/wire/lobby_layouts.h"
#include "platform/key_codes.h"
#include "present/input.h"
#include "present/sound_system.h"

namespace frontend_test {
namespace {

using Menu = FrontEndTest;

// Reads the text of one item in the menu's current item set. These tests use 21 for the name box
// and 22 for the address box, which are what users.dat and servers.dat load into.
std::string Box(int id) {
    return TheMenuScreen.items->GetText(id);
}

TEST_F(Menu, StartsOnTheMainPageWithItsAmbienceLooping) {
    StartClient();
    Passes(3);
    EXPECT_EQ(ScreenFunction, &MenuScreenFrame);
    EXPECT_EQ(TheMenuScreen.page, PageMain);
    EXPECT_EQ(TheMenuScreen.dialog, 0);
    EXPECT_EQ(TheMenuScreen.items->group, PageMain);
    EXPECT_FLOAT_EQ(TheInput.sensitivity, 4.0f);
    EXPECT_TRUE(TheInput.cursorVisible);
    // Walks the sound system's voice list for the menu ambience by sample name; a null result
    // means it never started.
    SoundVoice* voice = TheSoundSystem.voiceHead;
    while (voice != nullptr &&
           std::strcmp(voice->sample->name, "sounds/ambient/amb_menu_ship.wav") != 0) {
        voice = voice->next;
    }
    ASSERT_NE(voice, nullptr) << "no ambience playing";
    EXPECT_TRUE(voice->looping);
}

// What the two boxes start with for each state of the saved files.
TEST_F(Menu, TheBoxesStartWithTheSavedTexts) {
    struct Case {
        const char* label;
        std::string users;  // empty: no file
        std::string servers;
        const char* name;
        const char* address;
    };
    const Case cases[] = {
        {"no files", "", "", "", ""},
        {"16 letters", "abcdefghijklmnop", std::string("10.0.0.1\0zzzzzzz", 16), "abcdefghijklmno",
         "10.0.0.1"},
        // A file of the wrong length still loads: the bytes it lacks count as zero.
        {"short files", "pilot", "127.0.0", "pilot", "127.0.0"},
        {"long files", "abcdefghijklmnopqrstuvwxyz", "1.2.3.4" + std::string(30, '\0'),
         "abcdefghijklmno", "1.2.3.4"},
    };
    StartClient();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // The files are read again at every entry to the menu.
        LeaveMenuScreen();
        // Removing a file that is not there fails without effect, so each case starts from only
        // the files it writes.
        std::remove("users.dat");
        std::remove("servers.dat");
        if (!c.users.empty()) folder_.WriteFile("users.dat", c.users);
        if (!c.servers.empty()) folder_.WriteFile("servers.dat", c.servers);
        EnterMenuScreen();
        EXPECT_EQ(Box(21), c.name);
        EXPECT_EQ(Box(22), c.address);
        // Entering the menu also copies the loaded name into LocalPlayerName.
        EXPECT_STREQ(LocalPlayerName, c.name);
        // The passes run before the byte checks, so any rewrite during normal frames would show up
        // below.
        Passes(2);
        // Reading never rewrites a file.
        if (!c.users.empty()) {
            EXPECT_EQ(folder_.ReadFile("users.dat"), c.users);
        }
        if (!c.servers.empty()) {
            EXPECT_EQ(folder_.ReadFile("servers.dat"), c.servers);
        }
    }
}

TEST_F(Menu, JoinTypeConnectAndTheLobbyShowsThePeersRoster) {
    StartClient();
    JoinPeer("tester");
    EXPECT_EQ(ScreenFunction, &LobbyScreenFrame);
    EXPECT_EQ(TheMenuScreen.items, nullptr);
    // The join saved the name padded with zeros to exactly 16 bytes: six letters and ten zeros.
    EXPECT_EQ(folder_.ReadFile("users.dat"), std::string("tester\0\0\0\0\0\0\0\0\0\0", 16));

    wire::RosterMessage roster;
    const struct {
        int slot;
        uint8_t team;
        const char* name;
    } players[] = {{0, 1, "tester"}, {3, 0, "moren one"}, {5, 1, "ruk two"}};
    // Three slots are filled out of order. The lobby splits them by team and keeps slot order
    // within a team, so team 1 lists slot 0's tester before slot 5's ruk two.
    for (const auto& p : players) {
        roster.slots[p.slot].inUse = 1;
        roster.slots[p.slot].team = p.team;
        std::strcpy(roster.slots[p.slot].name, p.name);
    }
    ASSERT_TRUE(peer_.SendMessage(roster));
    Deliver();
    ASSERT_EQ(TheLobbyScreen.team0Count, 1);
    EXPECT_STREQ(TheLobbyScreen.team0Names[0], "moren one");
    ASSERT_EQ(TheLobbyScreen.team1Count, 2);
    EXPECT_STREQ(TheLobbyScreen.team1Names[0], "tester");
    EXPECT_STREQ(TheLobbyScreen.team1Names[1], "ruk two");
}

TEST_F(Menu, ARefusedConnectShowsTheFailureDialogAndKeepsWhatWasTried) {
    StartClient();
    // The first click reaches the join page and the second takes its name box, which receives Ace.
    // The click at (400, 480) then takes the address box.
    Click(400, 448);
    Click(400, 448);
    Type("Ace");
    Tap(platform::DIK_RETURN);
    Click(400, 480);
    // A loopback address with no listener, so the connect is refused. It is split high byte first
    // into dotted text; for example 0x7F000102 gives 127.0.1.2.
    uint32_t a = testing_support::UnusedLoopbackAddress();
    std::string address = std::to_string(a >> 24) + "." + std::to_string((a >> 16) & 0xFF) + "." +
                          std::to_string((a >> 8) & 0xFF) + "." + std::to_string(a & 0xFF);
    Type(address);
    Tap(platform::DIK_RETURN);
    // Both texts end up saved even though this attempt fails, as the file checks below show.
    Click(460, 532);
    EXPECT_EQ(ScreenFunction, &MenuScreenFrame);
    EXPECT_EQ(TheMenuScreen.dialog, DialogConnectFailed);
    EXPECT_EQ(TheMenuScreen.page, PageJoinServer);
    EXPECT_EQ(TheMenuScreen.items->group, DialogConnectFailed);
    // users.dat begins with the name and its terminating zero.
    EXPECT_EQ(folder_.ReadFile("users.dat").substr(0, 4), std::string("Ace\0", 4));
    EXPECT_EQ(folder_.ReadFile("servers.dat").size(), 16u);
    // c_str stops at the first zero, so only the address text before its zero padding is compared.
    EXPECT_STREQ(folder_.ReadFile("servers.dat").c_str(), address.c_str());

    // Its button returns to the join page with the texts as they were.
    Click(400, 348);
    EXPECT_EQ(TheMenuScreen.dialog, 0);
    EXPECT_EQ(TheMenuScreen.items->group, PageJoinServer);
    EXPECT_EQ(Box(21), "Ace");
}

TEST_F(Menu, AnEmptyAddressSavesAnEmptyTextAndFails) {
    // The menu loads this address into the box, and Delete then empties it.
    folder_.WriteFile("servers.dat", "9.9.9.9");
    StartClient();
    Click(400, 448);
    Click(400, 480);
    Tap(platform::DIK_DELETE);
    Tap(platform::DIK_RETURN);
    Click(460, 532);
    EXPECT_EQ(TheMenuScreen.dialog, DialogConnectFailed);
    std::string saved = folder_.ReadFile("servers.dat");
    ASSERT_EQ(saved.size(), 16u);
    // An empty text is still written as 16 bytes, starting with its terminating zero.
    EXPECT_EQ(saved[0], '\0');
}

TEST_F(Menu, EscapeOpensTheQuitDialogOverAnyOther) {
    StartClient();
    Click(400, 448);
    Click(460, 532);  // an empty address: the connect-failed dialog
    ASSERT_EQ(TheMenuScreen.dialog, DialogConnectFailed);
    // Escape replaces the connect-failed dialog with Quit. A second Escape keeps Quit open, and
    // the join page stays underneath.
    Tap(platform::DIK_ESCAPE);
    EXPECT_EQ(TheMenuScreen.dialog, DialogQuit);
    EXPECT_EQ(TheMenuScreen.items->group, DialogQuit);
    Tap(platform::DIK_ESCAPE);
    EXPECT_EQ(TheMenuScreen.dialog, DialogQuit);
    EXPECT_EQ(TheMenuScreen.page, PageJoinServer);
}

TEST_F(Menu, KeepPlayingReturnsToThePageThatWasShown) {
    StartClient();
    // Each round opens Quit from one page, by the main page's button or by Escape on the join
    // page, and checks that Keep Playing restores that page and its items.
    for (bool onJoinPage : {false, true}) {
        SCOPED_TRACE(onJoinPage ? "join page" : "main page");
        // Leaving and re-entering starts each round on the main page.
        LeaveMenuScreen();
        EnterMenuScreen();
        if (onJoinPage) Click(400, 448);
        const int page = onJoinPage ? PageJoinServer : PageMain;
        if (onJoinPage) {
            Tap(platform::DIK_ESCAPE);
        } else {
            Click(400, 548);  // "Quit Veldrun"
        }
        ASSERT_EQ(TheMenuScreen.dialog, DialogQuit);
        Click(524, 348);  // "Keep Playing Veldrun"
        EXPECT_EQ(TheMenuScreen.dialog, 0);
        EXPECT_EQ(TheMenuScreen.page, page);
        EXPECT_EQ(TheMenuScreen.items->group, page);
    }
}

TEST_F(Menu, QuitShutsDownClosesTheWindowAndEndsTheLoop) {
    StartClient();
    Tap(platform::DIK_ESCAPE);
    // A large negative move pins the cursor in the corner, a known start for the next move.
    backend_.devices.Move(-10000, -10000);
    Pass();
    // Each count is divided by 4, the sensitivity the first test checks, so the cursor lands at
    // (276, 348) on the Quit dialog.
    backend_.devices.Move(276 / 4, 348 / 4);
    Pass();
    // The button stays down for the next pass, which takes the click.
    backend_.devices.SetButton(0, true);
    const int presented = backend_.video.presentCount;
    Pass();  // "Quit Veldrun" on the dialog
    quitDone_ = true;
    EXPECT_TRUE(QuitRequested);
    EXPECT_EQ(TheMenuScreen.items, nullptr);
    EXPECT_FALSE(TheInput.cursorVisible);
    EXPECT_FALSE(backend_.video.IsOpen());
    EXPECT_EQ(TheSoundSystem.voiceHead, nullptr);
    EXPECT_EQ(backend_.video.presentCount, presented);  // that frame drew nothing
    int passes = 0;
    while (Pass()) ASSERT_LT(++passes, 10) << "the window never closed";
    EXPECT_FALSE(backend_.native.created);
}

}  // namespace
}  // namespace frontend_test
