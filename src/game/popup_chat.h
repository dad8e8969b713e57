// The game's popup menu (chat entry, quit confirmation, vehicle choice, game over) and the history
// of the last four chat lines shown over the world view.
#pragma once

#include <memory>

#include "present/interface_items.h"

// Popup pages, numbered as the item groups that show them.
enum PopupPageNumber : int {
    PopupNone = 0,
    PopupChat = 1,
    PopupQuit = 10,
    PopupVehicle = 11,
    PopupGameOver = 12,
};

// Item ids of the popup menu.
enum PopupItemId : int {
    PopupChatBox = 100,
    PopupQuitToMenu = 1000,
    PopupContinue = 1001,
    PopupBuggy = 1100,
    PopupHumvee = 1101,
    PopupTank = 1102,
    PopupGameOverOk = 1200,
};

// The game screen's popup menu; none outside the game screen.
extern std::unique_ptr<InterfaceItemList> PopupMenu;
// The page the game screen considers open (PopupPageNumber).
extern int PopupPage;

// Builds a fresh popup menu with all its items; no page shown.
void BuildPopupMenu();
// The background and message of a page, drawn under its items.
void DrawPopupText(int page);

constexpr int ChatLineCount = 4;
constexpr int ChatLineKept = 60;
constexpr float ChatLineLifetime = 3.0f;

struct ChatLine {
    char text[64] = {};
    float age = 0.0f;
};
// Line 0 is the oldest, drawn at the top.
extern ChatLine ChatHistory[ChatLineCount];

void ClearChatHistory();
// Advances the ages of the filled lines and lets the oldest go once it is past its lifetime.
void AgeChatHistory();
// Appends a received line (its first 60 characters), pushing the oldest out when all are in use.
void AddChatLine(const char* text);
void DrawChatHistory();
