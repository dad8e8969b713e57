// The real client in its window against the real server with bots on loopback, played as a player
// plays it: joining, the lobby with the bots, chat, enlisting, driving, aiming and firing, the
// HUD's pages, the vehicle choice, the leave dialog, the game-over page, disconnecting and
// quitting. A headless player joined alongside (the watcher) shows what the server made of the
// client's input: its chat line, and the client's vehicle in the states every player receives.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cmath>
#include <string>

#include "e2e_session.h"

namespace {

using testing_support::Screenshot;
using namespace e2e;

constexpr const char* kPilot = "pilot";

// The game's popup panel over the view; the leave dialog has no button in its middle, where the
// vehicle choice has the humvee.
bool PopupShown(const Screenshot& s) {
    return AllNear(
        s,
        {{230, 290, 0x0E141B}, {570, 290, 0x0E141B}, {210, 380, 0x28313C}, {590, 210, 0x313B46}});
}
bool LeaveDialogShown(const Screenshot& s) {
    return PopupShown(s) && AllNear(s, {{400, 350, 0x26303B}});
}
bool VehicleChoiceShown(const Screenshot& s) {
    return PopupShown(s) && !AllNear(s, {{400, 350, 0x26303B}});
}

// The text pixels of the HUD page's title line: the same page gives the same mask.
std::vector<bool> TitleMask(const Screenshot& shot) {
    std::vector<bool> mask;
    for (int y = 256; y < 268; ++y) {
        for (int x = 16; x < 196; ++x) mask.push_back(BrightPixels(shot, x, y, x + 1, y + 1, 0x80));
    }
    return mask;
}

int MaskDifference(const std::vector<bool>& a, const std::vector<bool>& b) {
    int count = 0;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i) count += a[i] != b[i];
    return count;
}

struct Shift {
    int dx = 0;
    int dy = 0;
};

// How far the map's view (right of the HUD) has moved from `a` to `b`: the displacement, within
// 48 pixels each way, that best lays the first picture onto the second.
Shift ViewShift(const Screenshot& a, const Screenshot& b) {
    constexpr int kRange = 48;
    Shift best;
    long bestError = -1;
    for (int dy = -kRange; dy <= kRange; ++dy) {
        for (int dx = -kRange; dx <= kRange; ++dx) {
            long error = 0;
            for (int y = 100; y < 500; y += 8) {
                for (int x = 280; x < 720; x += 8) {
                    const uint32_t p = a.Pixel(x, y);
                    const uint32_t q = b.Pixel(x - dx, y - dy);
                    for (int channel : {0, 8, 16}) {
                        error += std::abs(static_cast<int>((p >> channel) & 0xFF) -
                                          static_cast<int>((q >> channel) & 0xFF));
                    }
                }
            }
            if (bestError < 0 || error < bestError) {
                bestError = error;
                best = {dx, dy};
            }
        }
    }
    return best;
}

TEST(ServerPlay, AWholeSessionWithBots) {
    ServerRun server({"--bots", "3", "--start-delay", "3", "--time-limit", "50", "--seed", "7",
                      "--log-level", "debug"});
    ASSERT_TRUE(server.Start()) << server.Log();
    ClientRun run;
    ASSERT_TRUE(run.x.Ready()) << "Xvfb did not start";
    XSession& x = run.x;
    Player& player = run.player;
    Screenshot& shot = run.shot;

    ASSERT_TRUE(run.WaitForMenu());
    ASSERT_TRUE(run.OpenJoinPage());
    ASSERT_TRUE(run.TypeNameAndAddress(kPilot, server.DottedAddress()));
    run.Connect();
    ASSERT_TRUE(server.WaitForLog("join: pilot", 10.0)) << server.Log();

    // The lobby lists the three bots and the pilot: two names under each team.
    ASSERT_TRUE(x.WaitFor(
        [](const Screenshot& s) {
            return AllNear(s, {{40, 145, 0x6AA3EF}, {720, 145, 0xE8785B}}) &&
                   BrightPixels(s, 15, 195, 135, 207, 0x80) > 10 &&
                   BrightPixels(s, 15, 209, 135, 221, 0x80) > 10 &&
                   BrightPixels(s, 15, 223, 135, 235, 0x80) == 0 &&
                   BrightPixels(s, 665, 195, 785, 207, 0x80) > 10 &&
                   BrightPixels(s, 665, 209, 785, 221, 0x80) > 10;
        },
        10.0, &shot))
        << "no lobby with the bots";
    KeepShot(shot, "play_lobby");

    // A chat line typed in the lobby reaches the other players through the server.
    Watcher watcher;
    ASSERT_TRUE(watcher.Join(server.Address(), "watcher"));
    player.Key("Return");
    ASSERT_TRUE(run.TypeInto("glhf", 158, 584, 642, 600));
    player.Key("Return");
    EXPECT_TRUE(watcher.WaitForChat("pilot> glhf", 10.0)) << "the chat line did not arrive";

    // Enlisting with Moren starts the countdown; the game starts with the client's vehicle
    // in the middle of the view.
    player.Click(75, 575);
    ASSERT_TRUE(server.WaitForLog("countdown started by pilot", 10.0)) << server.Log();
    ASSERT_TRUE(server.WaitForLog("game start", 20.0)) << server.Log();
    wire::PlayerStateRecord record;
    ASSERT_TRUE(watcher.WaitForRecord(
        kPilot, [](const auto& r) { return r.team == 0; }, 10.0));
    ASSERT_TRUE(x.WaitFor(
        [](const Screenshot& s) { return BluePixels(s, 480, 280, 520, 320) > 20; }, 20.0, &shot))
        << "no game with the client's vehicle";
    KeepShot(shot, "play_game");

    // Holding W drives the vehicle forward: the server moves it, and the view, which stood
    // still, scrolls with it.
    ASSERT_TRUE(watcher.WaitForRecord(
        kPilot, [](const auto& r) { return r.speed == 0; }, 10.0, &record));
    // The camera glides to the vehicle after the start; wait until it rests.
    Screenshot still = x.Capture();
    Shift standing{1, 1};
    for (int i = 0; i < 40 && (standing.dx != 0 || standing.dy != 0); ++i) {
        testing_support::SleepSeconds(0.25);
        Screenshot later = x.Capture();
        standing = ViewShift(still, later);
        still = later;
    }
    ASSERT_TRUE(standing.dx == 0 && standing.dy == 0) << "the view never rests";
    const int startX = record.x;
    const int startY = record.y;
    x.XDoTool("keydown w");
    const bool moved = watcher.WaitForRecord(
        kPilot,
        [&](const auto& r) { return std::abs(r.x - startX) + std::abs(r.y - startY) > 120; }, 15.0,
        &record);
    Screenshot driven = x.Capture();
    x.XDoTool("keyup w");
    ASSERT_TRUE(moved) << "the vehicle did not move: at " << record.x << "," << record.y;
    KeepShot(driven, "play_driven");
    const Shift scrolled = ViewShift(still, driven);
    EXPECT_GT(std::abs(scrolled.dx) + std::abs(scrolled.dy), 10)
        << "the view did not scroll: " << scrolled.dx << "," << scrolled.dy;

    // The mouse aims the turret: the cursor left of the vehicle turns it to 180 degrees, right
    // of it to 0; the left button fires the gun.
    player.HomeCursor();
    player.MoveTo(220, 300);
    EXPECT_TRUE(watcher.WaitForRecord(
        kPilot, [](const auto& r) { return std::abs(r.turret - 180) < 30; }, 10.0, &record))
        << "turret " << record.turret;
    player.MoveTo(780, 300);
    EXPECT_TRUE(watcher.WaitForRecord(
        kPilot, [](const auto& r) { return r.turret < 30 || r.turret > 330; }, 10.0, &record))
        << "turret " << record.turret;
    x.XDoTool("mousedown 1");
    EXPECT_TRUE(watcher.WaitForRecord(
        kPilot, [](const auto& r) { return r.firing == 1; }, 10.0))
        << "the gun did not fire";
    x.XDoTool("mouseup 1");
    EXPECT_TRUE(watcher.WaitForRecord(
        kPilot, [](const auto& r) { return r.firing == 0; }, 10.0));

    // Tab steps through the HUD's pages; F1 to F4 choose pages 1 to 4, F5 the first page.
    shot = x.Capture();
    std::vector<std::vector<bool>> pages = {TitleMask(shot)};
    for (int page = 1; page < 5; ++page) {
        player.Key("Tab");
        ASSERT_TRUE(x.WaitFor(
            [&](const Screenshot& s) { return MaskDifference(TitleMask(s), pages.back()) > 20; },
            10.0, &shot))
            << "Tab did not turn to page " << page;
        pages.push_back(TitleMask(shot));
    }
    KeepShot(shot, "play_page4");
    const char* keys[] = {"F1", "F2", "F3", "F4", "F5"};
    for (int i = 0; i < 5; ++i) {
        const std::vector<bool>& expected = pages[(i + 1) % 5];
        player.Key(keys[i]);
        EXPECT_TRUE(x.WaitFor(
            [&](const Screenshot& s) { return MaskDifference(TitleMask(s), expected) < 10; }, 10.0,
            &shot))
            << keys[i] << " did not show its page";
    }

    // F12 offers the three vehicles; the tank becomes the next vehicle on the server.
    player.Key("F12");
    ASSERT_TRUE(x.WaitFor(VehicleChoiceShown, 10.0, &shot)) << "no vehicle choice";
    KeepShot(shot, "play_vehicles");
    player.Click(524, 348);
    EXPECT_TRUE(watcher.WaitForRecord(
        kPilot, [](const auto& r) { return r.reserved == 2; }, 10.0, &record))
        << "next vehicle " << int{record.reserved};
    ASSERT_TRUE(x.WaitFor([](const Screenshot& s) { return !PopupShown(s); }, 10.0, &shot))
        << "the vehicle choice stayed";

    // Escape asks about leaving; Continue goes back to the game.
    player.Key("Escape");
    ASSERT_TRUE(x.WaitFor(LeaveDialogShown, 10.0, &shot)) << "no leave dialog";
    KeepShot(shot, "play_escape");
    player.Click(524, 348);
    ASSERT_TRUE(x.WaitFor([](const Screenshot& s) { return !PopupShown(s); }, 10.0, &shot))
        << "the dialog stayed";

    // The time limit ends the game: the statistics page, whose OK leads back to the lobby.
    ASSERT_TRUE(server.WaitForLog("game over", 90.0)) << server.Log();
    ASSERT_TRUE(x.WaitFor(
        [](const Screenshot& s) {
            // The two team emblems on the statistics page.
            return AllNear(s, {{200, 320, 0x3068B3}, {600, 300, 0xD4472F}, {100, 220, 0x0A0F15}});
        },
        10.0, &shot))
        << "no game-over page";
    KeepShot(shot, "play_game_over");
    player.HomeCursor();
    player.Click(400, 524);
    ASSERT_TRUE(run.WaitForLobby()) << "not back in the lobby";

    // Escape and OK disconnect: the server sees the pilot leave; the join page shows.
    player.Key("Escape");
    ASSERT_TRUE(x.WaitFor(
        [](const Screenshot& s) { return BrightPixels(s, 225, 225, 575, 240, 0x80) > 20; }, 10.0,
        &shot))
        << "no disconnect dialog";
    player.Click(276, 348);
    EXPECT_TRUE(server.WaitForLog("leave: pilot", 10.0)) << server.Log();
    ASSERT_TRUE(x.WaitFor(
        [](const Screenshot& s) {
            return AllNear(s, {{300, 100, 0xD49854}, {340, 500, 0x1E252E}});
        },
        10.0, &shot))
        << "not back on the join page";

    // Escape and OK quit; the session record is closed.
    player.Key("Escape");
    ASSERT_TRUE(x.WaitFor(
        [](const Screenshot& s) { return BrightPixels(s, 225, 225, 575, 240, 0x80) > 20; }, 10.0,
        &shot))
        << "no quit dialog";
    player.Click(276, 348);
    const int status = run.process->Wait(10.0);
    ASSERT_NE(status, -1) << "the client did not end";
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_NE(run.dir.ReadFile("error.log").find("- END SESSION"), std::string::npos);
}

}  // namespace
