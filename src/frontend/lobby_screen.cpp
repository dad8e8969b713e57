// The lobby's items, chat, team lists and drawing.
#include "frontend/lobby_screen.h"

#include <cmath>
#include <cstring>

#include "core/frame_clock.h"
#include "core/screens.h"
#include "frontend/front_sounds.h"
#include "frontend/item_table.h"
#include "frontend/menu_screen.h"
#include "net/connection.h"
#include "net/lobby_messages.h"
#include "net/roster.h"
#include "net/senders.h"
#include "net/wire/byte_io.h"
#include "platform/key_codes.h"
#include "present/bitmap_font.h"
#include "present/display.h"
#include "present/input.h"
#include "present/sound_system.h"

// Never destroyed: its item list is deleted by the exit action registered at static start, which
// runs after every static destructor of this file would have run.
LobbyScreen& TheLobbyScreen = *new LobbyScreen;

namespace {

constexpr const char* AmbienceSound = "sounds/ambient/amb_lobby_beeps.wav";
constexpr RECT CaptionRect{158, 4, 550, 22};
constexpr RECT DialogTextRect{225, 225, 575, 300};
constexpr int ChatBox = 10;
// Vertical spacing of the name and chat rows: row i of a list is drawn at its top plus 14 * i, so
// the third name (i = 2) sits at 195 + 28 = 223.
constexpr int RowHeight = 14;
constexpr int NamesTop = 195;
constexpr int ChatTop = 210;

constexpr const char* Enlist = "bitmaps/interface/enlist_button.bmp";

// Group 1 is the lobby page, with the chat box and the two enlist buttons (ids 10, 14 and 15).
// Group 2 is the leave dialog's OK and cancel (30 and 31), the number DialogLeaveLobby names.
// Update switches on these ids.
constexpr ItemRow LobbyItems[] = {
    {ChatBox,
     1,
     true,
     {150, 579, 650, 600},
     "bitmaps/interface/chat_textbox.bmp",
     "Send a chat message",
     {158, 584, 642, 600},
     ChatLineWidth},
    {14, 1, false, {0, 550, 150, 600}, Enlist, "Join the Moren team", {}, 0},
    {15, 1, false, {650, 550, 800, 600}, Enlist, "Join the Ruk team", {}, 0},
    {30,
     2,
     false,
     {225, 325, 325, 375},
     "bitmaps/interface/ok_button.bmp",
     "Disconnect from the server",
     {},
     0},
    {31,
     2,
     false,
     {475, 325, 575, 375},
     "bitmaps/interface/canc_button.bmp",
     "Stay in the lobby",
     {},
     0},
};

// A plain function so it can sit in LobbyChatHandler; it forwards each line the server sends to
// the one lobby screen.
void ChatArrived(const char* line) {
    TheLobbyScreen.AddChatLine(line);
}

// Draws one line of text in a box from `top` down to y 600, between `left` and `right`.
void DrawColumn(const char* text, int left, int right, int top) {
    RECT box{left, top, right, 600};
    TheBitmapFont.DrawText(text, 0, &box);
}

}  // namespace

int LobbyScreen::Setup() {
    TheSoundSystem.Preload(AmbienceSound);
    TheSoundSystem.Preload(ClickSound);
    TheSoundSystem.Preload(BeepSound);
    std::memset(chatLines, 0, sizeof chatLines);
    lobbyClosed = false;
    // From here on each chat line the server sends is appended to this screen; Teardown clears the
    // handler again.
    LobbyChatHandler = ChatArrived;
    items = std::make_unique<InterfaceItemList>();
    AddItemRows(*items, LobbyItems, CaptionRect, nullptr);
    items->SelectGroup(0);
    items->SelectGroup(1);
    dialog = 0;
    pan.Reset();
    if (SoundVoice* ambience = TheSoundSystem.Play(AmbienceSound)) ambience->looping = true;
    return 0;
}

int LobbyScreen::Teardown() {
    // Unhooked before anything else, so chat that arrives after the lobby is left no longer
    // reaches its lines.
    LobbyChatHandler = nullptr;
    items.reset();
    TheSoundSystem.StopLooping(AmbienceSound);
    TheSoundSystem.Stop(AmbienceSound);
    TheSoundSystem.StopAll();
    return 0;
}

void LobbyScreen::Drift() {
    pan.targetY += 1;  // one pixel a frame, whatever the frame's length
    pan.Follow(FrameDelta);
}

void LobbyScreen::ListTeams() {
    team0Count = team1Count = 0;
    for (const RosterSlot& slot : ThePlayerRoster.slots) {
        if (!slot.inUse) continue;
        // Only team 1 is Ruk: every other value the server sends is listed with Moren.
        if (slot.team == 1) {
            wire::CopyText(team1Names[team1Count++], LobbyNameWidth, slot.name);
        } else {
            wire::CopyText(team0Names[team0Count++], LobbyNameWidth, slot.name);
        }
    }
}

bool LobbyScreen::Update() {
    // Silence builds up by each frame's length, and CheckTimeout decides from it whether the
    // server is lost. If it is, the menu's join page opens with the lost-connection dialog.
    TheConnection.silenceTime += FrameDelta;
    if (TheConnection.CheckTimeout()) {
        TheSoundSystem.Play(BeepSound);
        SwitchScreen(Screen::Lobby, Screen::Menu);
        TheMenuScreen.ShowJoinPage(DialogConnectionLost);
        // False tells the caller the lobby was left; nothing after this runs in the frame.
        return false;
    }
    Drift();
    // Enter moves focus to the chat box only on the lobby page (group 1) while no item is active,
    // so it does nothing over the leave dialog.
    if (TheInput.KeyPressed(platform::DIK_RETURN) && items->group == 1 && items->activeId == 0) {
        items->SetActive(ChatBox);  // typing goes to the chat box
    }
    switch (items->Update()) {
        case ChatBox: {
            const char* text = items->GetText(ChatBox);
            // An empty or missing text is not sent, but the box is cleared either way.
            if (text != nullptr && text[0] != '\0') SendChat(text);
            items->SetText(ChatBox, "");
            break;
        }
        case 14:
            TheSoundSystem.Play(ClickSound);
            SendTeamChoice(0);
            break;
        case 15:
            TheSoundSystem.Play(ClickSound);
            SendTeamChoice(1);
            break;
        case 30:
            TheSoundSystem.Play(ClickSound);
            // The connection is closed before the screen switch, and the join page opens with no
            // dialog over it.
            TheConnection.Close();
            SwitchScreen(Screen::Lobby, Screen::Menu);
            TheMenuScreen.ShowJoinPage(0);
            return false;
        case 31:
            TheSoundSystem.Play(ClickSound);
            items->SelectGroup(1);
            dialog = 0;
            break;
        default:
            break;
    }
    // Checked after the items, so Escape in a frame where a button fired still opens the leave
    // dialog over the page.
    if (TheInput.KeyPressed(platform::DIK_ESCAPE)) {
        TheSoundSystem.Play(BeepSound);
        items->SelectGroup(DialogLeaveLobby);
        dialog = DialogLeaveLobby;
    }
    ListTeams();
    return true;
}

void LobbyScreen::AddChatLine(const char* text) {
    // Rows 1 to 25 slide up one row, 25 * 61 = 1525 bytes. The ranges overlap, hence memmove, and
    // the oldest line in row 0 is overwritten.
    std::memmove(chatLines[0], chatLines[1], sizeof chatLines - sizeof chatLines[0]);
    wire::CopyText(chatLines[ChatLineCount - 1], ChatLineWidth + 1, text);
}

void LobbyScreen::Draw() {
    // Truncation toward zero turns the eased float scroll into whole pixels.
    TheDisplay.DrawStarField(static_cast<int>(std::trunc(pan.panX)),
                             static_cast<int>(std::trunc(pan.panY)));
    TheDisplay.DrawImage(&TheDisplay.lobbyBackground, 0, 0, true);
    for (int i = 0; i < team0Count; ++i)
        DrawColumn(team0Names[i], 15, 135, NamesTop + i * RowHeight);
    for (int i = 0; i < team1Count; ++i)
        DrawColumn(team1Names[i], 665, 785, NamesTop + i * RowHeight);
    for (int i = 0; i < ChatLineCount; ++i)
        DrawColumn(chatLines[i], 160, 646, ChatTop + i * RowHeight);
    // The lobby page is drawn first, then the popup background and the question over it; DrawPage
    // runs last, so the current group's buttons lie on top.
    if (dialog == DialogLeaveLobby) {
        items->DrawGroup(1);
        TheDisplay.DrawImage(&TheDisplay.lobbyPopupBackground, 200, 200, true);
        TheBitmapFont.DrawWrapped(
            "Are you sure you want to leave the lobby? You will be disconnected from the server.",
            0, &DialogTextRect);
    }
    items->DrawPage();
}
