// One pass of the game screen: messages, time-out, keys, popup, controls and aim, missiles, camera
// and all drawing.
#include <cmath>

#include "core/frame_clock.h"
#include "core/screens.h"
#include "frontend/front_end.h"
#include "frontend/menu_screen.h"
#include "game/game_screen.h"
#include "game/hud.h"
#include "game/popup_chat.h"
#include "game/world_view.h"
#include "net/connection.h"
#include "net/local_player.h"
#include "net/pumps.h"
#include "net/senders.h"
#include "platform/key_codes.h"
#include "present/display.h"
#include "present/input.h"
#include "present/sound_system.h"
#include "world/agent_list.h"
#include "world/geometry.h"
#include "world/world_lists.h"

namespace {

constexpr const char* kBeep = "sounds/interface/int_beep02.wav";
constexpr const char* kClick = "sounds/interface/int_click02.wav";
// 180 / π, turning AngleBetween's radians into degrees.
constexpr float kDegreesPerRadian = 57.295826f;

// Hides the popup's items and marks no page open, so the next frame drives again.
void ClosePage() {
    PopupMenu->SelectGroup(PopupNone);
    PopupPage = PopupNone;
}

void ReadKeys() {
    // Escape opens the quit page over anything, Enter opens chat only when no popup group is
    // shown, and F12 opens the vehicle page. The checks run in this order, so a later key pressed
    // in the same frame wins.
    if (TheInput.KeyPressed(platform::DIK_ESCAPE)) {
        TheSoundSystem.Play(kBeep);
        PopupMenu->SelectGroup(PopupQuit);
        PopupPage = PopupQuit;
    }
    if (TheInput.KeyPressed(platform::DIK_RETURN) && PopupMenu->group == PopupNone) {
        TheSoundSystem.Play(kBeep);
        PopupMenu->SelectGroup(PopupChat);
        PopupMenu->SetActive(PopupChatBox);
        PopupPage = PopupChat;
    }
    if (TheInput.KeyPressed(platform::DIK_F12)) {
        PopupMenu->SelectGroup(PopupVehicle);
        PopupPage = PopupVehicle;
    }
}

// Acts on the popup item that fired; false when the game screen was left.
bool ActOnPopup(int id) {
    switch (id) {
        case PopupChatBox:
            // A missing text is left alone and an empty one is not sent; otherwise the box is
            // cleared. The page is closed either way.
            if (const char* text = PopupMenu->GetText(PopupChatBox); text != nullptr) {
                if (text[0] != '\0') SendChat(text);
                PopupMenu->SetText(PopupChatBox, "");
            }
            ClosePage();
            return true;
        case PopupQuitToMenu:
            TheSoundSystem.Play(kClick);
            TheConnection.Close();
            SwitchScreen(Screen::Game, Screen::Menu);
            return false;
        case PopupContinue:
            TheSoundSystem.Play(kClick);
            ClosePage();
            return true;
        case PopupBuggy:
        case PopupHumvee:
        case PopupTank:
            TheSoundSystem.Play(kClick);
            // The vehicle choice sent is the id's offset from PopupBuggy.
            SendVehicleChoice(id - PopupBuggy);
            ClosePage();
            return true;
        case PopupGameOverOk:
            TheSoundSystem.Play(kClick);
            // The game-over OK returns to the lobby without closing the connection, unlike
            // quitting to the menu.
            SwitchScreen(Screen::Game, Screen::Lobby);
            return false;
        default:
            return true;
    }
}

// Keys and buttons held this frame, not just pressed, so a control lasts as long as its key is
// down.
uint32_t HeldControls() {
    uint32_t flags = 0;
    if (TheInput.KeyDown(platform::DIK_W)) flags |= ControlForward;
    if (TheInput.KeyDown(platform::DIK_S)) flags |= ControlBackward;
    if (TheInput.KeyDown(platform::DIK_A)) flags |= ControlTurnLeft;
    if (TheInput.KeyDown(platform::DIK_D)) flags |= ControlTurnRight;
    if (TheInput.ButtonDown(0)) flags |= ControlLeftButton;
    if (TheInput.ButtonDown(1)) flags |= ControlRightButton;
    return flags;
}

void Drive() {
    Camera& camera = TheDisplay.camera;
    if (LocalVehicle != nullptr) {
        TheHud.SelectPage();
        const uint32_t flags = HeldControls();
        // Aim follows the cursor only while the camera follows the player's own vehicle; the
        // turret takes the angle truncated to whole degrees.
        if (camera.followed == LocalVehicle) {
            AimAngle =
                ComputeAim(*LocalVehicle, TheInput.cursorX, TheInput.cursorY, camera.x, camera.y);
            LocalVehicle->turret = std::trunc(AimAngle);
        }
        SendControls(flags, AimAngle);
        LocalVehicle->controlFlags = static_cast<int32_t>(flags);
    }
    // Until the player's agent exists the camera follows nothing. Once an agent with the local
    // name appears, both the camera and LocalVehicle point at it, and controls are sent from the
    // next frame.
    if (camera.followed == nullptr && TheAgentList != nullptr) {
        if (Agent* agent = TheAgentList->FindByName(LocalPlayerName); agent != nullptr) {
            camera.followed = agent;
            LocalVehicle = agent;
        }
    }
}

}  // namespace

// Drawn back to front: stars, world, HUD, chat history, the open popup, and the cursor on top of
// all.
void ComposeGameFrame() {
    int32_t sx = 0;
    int32_t sy = 0;
    ViewScroll(TheDisplay.camera, sx, sy);
    TheDisplay.DrawStarField(sx, sy);
    DrawWorldView();
    TheHud.Draw();
    DrawChatHistory();
    if (PopupPage != PopupNone) {
        DrawPopupText(PopupMenu->group);
        PopupMenu->DrawPage();
    }
    TheInput.DrawCursor();
}

float ComputeAim(const Agent& vehicle, int cursorX, int cursorY, int scrollX, int scrollY) {
    // Cursor plus scroll, less the view's left edge, is the world point aimed at. The sum is made
    // in 64 bits and clamped back to the 32-bit range.
    const int64_t toX = int64_t{cursorX} + scrollX - ViewLeft;
    const int64_t toY = int64_t{cursorY} + scrollY;
    float radians = 0.0f;
    AngleBetween(&radians, vehicle.GetX(), vehicle.GetY(),
                 static_cast<int32_t>(std::clamp<int64_t>(toX, INT32_MIN, INT32_MAX)),
                 static_cast<int32_t>(std::clamp<int64_t>(toY, INT32_MIN, INT32_MAX)));
    // The angle is turned to degrees and flipped: π / 2 radians gives 90, returned as 270.
    return 360.0f - radians * kDegreesPerRadian;
}

int GameScreenFrame() {
    PumpGameMessages();
    // A message may have switched the screen, and then nothing more of the game frame runs.
    if (ScreenFunction != GameScreenFrame) return 0;
    TheConnection.silenceTime += FrameDelta;
    if (TheConnection.CheckTimeout()) {
        SwitchScreen(Screen::Game, Screen::Menu);
        TheMenuScreen.ShowJoinPage(DialogConnectionLost);
        return 0;
    }
    ReadKeys();
    AgeChatHistory();
    // With a popup open the vehicle gets zero controls, both sent and set locally, while the aim
    // is kept.
    if (PopupPage != PopupNone) {
        if (!ActOnPopup(PopupMenu->Update())) return 0;
        SendControls(0, AimAngle);
        if (LocalVehicle != nullptr) LocalVehicle->controlFlags = 0;
    } else {
        Drive();
    }
    // Missiles and the camera move every frame, whether a popup is open or not.
    if (TheAgentList != nullptr) TheAgentList->UpdateMissiles();
    CameraFollow(TheDisplay.camera, TheTileMap, FrameDelta);
    ComposeGameFrame();
    TheDisplay.Flip();
    return 0;
}
