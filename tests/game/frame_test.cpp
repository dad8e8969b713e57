// One game frame's keys, popup pages, chat entry and the controls sent every frame.
#include <cstring>

#include "core/screens.h"
#include "frontend/menu_screen.h"
#include "game/game_screen.h"
#include "game/popup_chat.h"
#include "game_fixture.h"
#include "net/connection.h"
#include "platform/key_codes.h"
#include "present/display.h"
#include "present/input.h"
#include "world/agent.h"
#include "world/world_lists.h"

namespace game_test {
namespace {

TEST_F(GameTest, NoControlsBeforeTheLocalVehicleThenEveryFrame) {
    StartGame();
    // With no local vehicle yet, three passes send no controls.
    Passes(3);
    EXPECT_TRUE(TakeControls().empty());
    Send(LocalAt(640, 640));
    Pass();  // the vehicle is found in this frame: no controls yet
    EXPECT_TRUE(TakeControls().empty());
    // Held W and D mean forward and turn right. Each of the three passes sends one controls
    // message, and the same flags land on the local vehicle.
    backend_.devices.Press(platform::DIK_W);
    backend_.devices.Press(platform::DIK_D);
    Passes(3);
    std::vector<wire::ControlsMessage> sent = TakeControls();
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent.back().flags, uint32_t{ControlForward | ControlTurnRight});
    EXPECT_EQ(LocalVehicle->controlFlags, ControlForward | ControlTurnRight);
}

TEST_F(GameTest, OpenPageSendsZeroFlagsAndTheLastAimEvenWithoutAVehicle) {
    StartGame();
    AimAngle = 123.5f;
    // Escape opens a popup page. Its pass plus two more make three, and each sends zero flags
    // despite held W, with the aim set above, though no vehicle exists.
    Tap(platform::DIK_ESCAPE);
    backend_.devices.Press(platform::DIK_W);
    Passes(2);
    std::vector<wire::ControlsMessage> sent = TakeControls();
    ASSERT_EQ(sent.size(), 3u);
    for (const wire::ControlsMessage& message : sent) {
        EXPECT_EQ(message.flags, 0u);
        EXPECT_FLOAT_EQ(message.aim, 123.5f);
    }
}

TEST_F(GameTest, AimStraightRightIs360AndTheTurretKeepsWholeDegrees) {
    StartGame();
    ShowLocalVehicle(640, 640);
    Agent* local = LocalVehicle;
    ASSERT_NE(local, nullptr);
    struct Case {
        int dx;
        int dy;
        float aim;
    } cases[] = {{100, 0, 360.0f}, {0, 100, 90.0f}, {-100, 0, 180.0f}, {0, -100, 270.0f}};
    for (const Case& c : cases) {
        const Camera& camera = TheDisplay.camera;
        // The view starts at screen x 200, so world x minus camera.x plus 200 gives the vehicle's
        // screen column. Screen y grows downward, so down is 90, and straight right gives 360
        // rather than 0.
        const int cursorX = local->GetX() - camera.x + 200 + c.dx;
        const int cursorY = local->GetY() - camera.y + c.dy;
        const float aim = ComputeAim(*local, cursorX, cursorY, camera.x, camera.y);
        EXPECT_NEAR(aim, c.aim, 0.01f) << c.dx << "," << c.dy;
    }
    // Through a frame: the turret holds the truncated aim.
    TakeControls();
    Pass();
    std::vector<wire::ControlsMessage> sent = TakeControls();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_FLOAT_EQ(sent[0].aim, AimAngle);
    // The turret gets AimAngle truncated to whole degrees; for example 359.7 becomes 359.
    EXPECT_EQ(local->turret, static_cast<float>(static_cast<int>(AimAngle)));
}

TEST_F(GameTest, EscapeAndF12InOnePassOpenTheVehicleChoice) {
    StartGame();
    // Both keys are down in the same pass. The vehicle-choice page results, and exactly one beep
    // voice starts.
    backend_.devices.Press(platform::DIK_ESCAPE);
    backend_.devices.Press(platform::DIK_F12);
    Pass();
    EXPECT_EQ(PopupPage, PopupVehicle);
    EXPECT_EQ(PopupMenu->group, PopupVehicle);
    EXPECT_EQ(VoicesOf("sounds/interface/int_beep02.wav"), 1);
}

TEST_F(GameTest, ChatEntrySendsANonEmptyLineOnceAndClosesOnEmpty) {
    StartGame();
    Tap(platform::DIK_RETURN);
    ASSERT_EQ(PopupPage, PopupChat);
    Pass();
    Tap(platform::DIK_H);
    Pass();
    Tap(platform::DIK_I);
    Pass();
    TakeControls();
    Tap(platform::DIK_RETURN);  // the box has the key: it fires instead of reopening the page
    EXPECT_EQ(PopupPage, PopupNone);
    EXPECT_STREQ(PopupMenu->GetText(PopupChatBox), "");
    // The chat line reaches the peer as the local name, then > and the text.
    std::vector<char> bytes = peer_.ReadAvailable();
    std::string seen(bytes.begin(), bytes.end());
    EXPECT_NE(seen.find(std::string(kLocalName) + "> hi"), std::string::npos);

    Pass();
    Tap(platform::DIK_RETURN);
    ASSERT_EQ(PopupPage, PopupChat);
    Pass();
    // Return on an empty box closes the page and sends no chat line, so no > appears in the bytes.
    Tap(platform::DIK_RETURN);
    EXPECT_EQ(PopupPage, PopupNone);
    bytes = peer_.ReadAvailable();
    seen.assign(bytes.begin(), bytes.end());
    EXPECT_EQ(seen.find('>'), std::string::npos);
}

TEST_F(GameTest, SilenceSwitchesToTheMenuWithTheConnectionLostDialog) {
    StartGame();
    // With a silence of 16 a single pass leaves the game for the menu's join page with
    // ConnectionLost, and the agent list is emptied.
    TheConnection.silenceTime = 16.0f;
    Pass();
    EXPECT_NE(ScreenFunction, GameScreenFrame);
    EXPECT_EQ(TheMenuScreen.dialog, DialogConnectionLost);
    EXPECT_EQ(TheMenuScreen.page, PageJoinServer);
    EXPECT_EQ(TheAgentList, nullptr);
}

TEST_F(GameTest, GameOverOkReturnsToTheLobbyWithTheConnectionOpen) {
    StartGame();
    Send(wire::GameEndMessage{});
    Pass();
    ASSERT_EQ(PopupPage, PopupGameOver);
    backend_.devices.Move(-10000, -10000);
    Pass();
    // The counts are divided by 4, as in the menu tests, to land at (400, 524) from the corner.
    // Press and release then follow in separate passes.
    backend_.devices.Move(400 / 4, 524 / 4);
    Pass();
    backend_.devices.SetButton(0, true);
    Pass();
    backend_.devices.SetButton(0, false);
    Pass();
    EXPECT_EQ(LastScreenSwitch.from, Screen::Game);
    EXPECT_EQ(LastScreenSwitch.to, Screen::Lobby);
    // The peer still holds the client and sees no close, so the return to the lobby keeps the
    // connection open.
    EXPECT_TRUE(peer_.HasClient());
    EXPECT_FALSE(peer_.ClientClosed(50));
}

}  // namespace
}  // namespace game_test
