// The popup menu's items and page texts, and the chat history.
#include "game/popup_chat.h"

#include <cstring>

#include "core/frame_clock.h"
#include "present/bitmap_font.h"
#include "present/display.h"

// Made by BuildPopupMenu on entering the game and reset by LeaveGameScreen.
std::unique_ptr<InterfaceItemList> PopupMenu;
int PopupPage = PopupNone;
ChatLine ChatHistory[ChatLineCount];

namespace {

// Every popup item shows its caption in this one strip.
constexpr RECT kCaptionRect{225, 278, 575, 300};

struct ButtonRow {
    int id;
    int group;
    RECT bounds;
    const char* bitmap;
    const char* caption;
};

// Items sharing a group appear together on that page. The quit page has two buttons, the vehicle
// page has three at x 225, 350 and 475, and the game-over OK button has no caption.
constexpr ButtonRow kButtons[] = {
    {PopupQuitToMenu,
     PopupQuit,
     {225, 325, 325, 375},
     "bitmaps/interface/ok_button.bmp",
     "Quit to the menu"},
    {PopupContinue,
     PopupQuit,
     {475, 325, 575, 375},
     "bitmaps/interface/canc_button.bmp",
     "Continue the game"},
    {PopupBuggy,
     PopupVehicle,
     {225, 325, 325, 375},
     "bitmaps/interface/buggy_button.bmp",
     "Drive the Buggy"},
    {PopupHumvee,
     PopupVehicle,
     {350, 325, 450, 375},
     "bitmaps/interface/humvee_button.bmp",
     "Drive the Humvee"},
    {PopupTank,
     PopupVehicle,
     {475, 325, 575, 375},
     "bitmaps/interface/tank_button.bmp",
     "Drive the Tank"},
    {PopupGameOverOk,
     PopupGameOver,
     {350, 500, 450, 550},
     "bitmaps/interface/ok_button.bmp",
     nullptr},
};

constexpr RECT kPageTextBox{225, 225, 575, 300};

// Copies at most 60 characters into the 64-byte buffer, so the terminator always fits. Resetting
// the age gives the new line its full lifetime.
void CopyLine(ChatLine& line, const char* text) {
    size_t length = strnlen(text, ChatLineKept);
    std::memcpy(line.text, text, length);
    line.text[length] = '\0';
    line.age = 0.0f;
}

}  // namespace

// Replaces any previous menu. The chat box is added first, then each button in table order, and
// the menu starts with no group shown.
void BuildPopupMenu() {
    PopupMenu = std::make_unique<InterfaceItemList>();
    InterfaceItemDesc chat;
    chat.id = PopupChatBox;
    chat.group = PopupChat;
    chat.bounds = {250, 580, 750, 600};
    chat.bitmap = "bitmaps/game/chat_textbox.bmp";
    chat.captionRect = kCaptionRect;
    chat.entryRect = {260, 584, 746, 600};
    chat.initialText = "";
    chat.font = 0;
    // The chat box takes as many characters as a history line keeps.
    chat.capacity = 60;
    PopupMenu->AddTextBox(chat);
    for (const ButtonRow& row : kButtons) {
        InterfaceItemDesc desc;
        desc.id = row.id;
        desc.group = row.group;
        desc.bounds = row.bounds;
        desc.bitmap = row.bitmap;
        desc.captionRect = kCaptionRect;
        desc.caption = row.caption;
        PopupMenu->AddButton(desc);
    }
    PopupMenu->SelectGroup(PopupNone);
    PopupPage = PopupNone;
}

// The quit and vehicle pages draw the popup background keyed at 200,200 with wrapped text. Game
// over draws the statistics picture unkeyed at 25,25. Any other page draws nothing.
void DrawPopupText(int page) {
    switch (page) {
        case PopupQuit:
            TheDisplay.DrawImage(&TheDisplay.gamePopupBackground, 200, 200, true);
            TheBitmapFont.DrawWrapped("Are you sure you want to disconnect from the game server?",
                                      0, &kPageTextBox);
            break;
        case PopupVehicle:
            TheDisplay.DrawImage(&TheDisplay.gamePopupBackground, 200, 200, true);
            TheBitmapFont.DrawWrapped(
                "Choose your next vehicle. You will use it the next time you respawn.", 0,
                &kPageTextBox);
            break;
        case PopupGameOver:
            TheDisplay.DrawImage(&TheDisplay.statsBackground, 25, 25, false);
            break;
        default:
            break;
    }
}

void ClearChatHistory() {
    for (ChatLine& line : ChatHistory) line = ChatLine{};
}

// Lines fill from index 0 without gaps, so ageing stops at the first empty one.
void AgeChatHistory() {
    for (ChatLine& line : ChatHistory) {
        if (line.text[0] == '\0') break;
        line.age += FrameDelta;
    }
    // Only the oldest line is checked, so at most one line leaves per call. The next one follows
    // in a later frame once it too is past 3 seconds.
    if (ChatHistory[0].age > ChatLineLifetime) {
        for (int i = 0; i + 1 < ChatLineCount; ++i) ChatHistory[i] = ChatHistory[i + 1];
        ChatHistory[ChatLineCount - 1] = ChatLine{};
    }
}

// Fills the first empty line. When all four are in use, the oldest is dropped and the new text
// goes last.
void AddChatLine(const char* text) {
    for (ChatLine& line : ChatHistory) {
        if (line.text[0] == '\0') {
            CopyLine(line, text);
            return;
        }
    }
    for (int i = 0; i + 1 < ChatLineCount; ++i) ChatHistory[i] = ChatHistory[i + 1];
    CopyLine(ChatHistory[ChatLineCount - 1], text);
}

void DrawChatHistory() {
    for (int i = 0; i < ChatLineCount; ++i) {
        if (ChatHistory[i].text[0] == '\0') continue;
        // Line i is drawn at y 2 + 14·i: at 2, 16, 30 and 44.
        RECT box{250, 2 + 14 * i, 750, 600};
        TheBitmapFont.DrawText(ChatHistory[i].text, 0, &box);
    }
}
