// The main menu's items, pages, dialogs and drawing.
#include "frontend/menu_screen.h"

#include <cmath>
#include <new>

#include "core/error_log.h"
#include "core/frame_clock.h"
#include "core/screens.h"
#include "frontend/front_end.h"
#include "frontend/front_sounds.h"
#include "frontend/item_table.h"
#include "frontend/saved_text.h"
#include "net/local_player.h"
#include "platform/key_codes.h"
#include "present/bitmap_font.h"
#include "present/display.h"
#include "present/input.h"
#include "present/sound_system.h"

// Never destroyed: its item list is deleted by the exit action registered at static start, which
// runs after every static destructor of this file would have run.
MenuScreen& TheMenuScreen = *new MenuScreen;

namespace {

constexpr const char* AmbienceSound = "sounds/ambient/amb_menu_ship.wav";
constexpr RECT CaptionRect{226, 588, 590, 600};
constexpr RECT DialogTextRect{225, 225, 575, 300};
constexpr int NameCapacity = 16;

constexpr const char* Ok = "bitmaps/interface/ok_button.bmp";
constexpr const char* Cancel = "bitmaps/interface/canc_button.bmp";
constexpr const char* AddressBox = "bitmaps/interface/ip_textbox.bmp";
constexpr const char* BackToJoin = "Return to the Join Server Menu";

// Groups match MenuPage. Group 1 is the main page (join, configure, quit) and group 2 the join
// page (cancel, name box 21, address box 22, connect 23). Groups 11, 13 and 14 are the quit,
// connection-lost and connect-failed dialogs. Update switches on these ids.
constexpr ItemRow MenuItems[] = {
    {10,
     1,
     false,
     {325, 425, 475, 475},
     "bitmaps/interface/join_button.bmp",
     "Join a Veldrun game server",
     {},
     0},
    {11,
     1,
     false,
     {325, 475, 475, 525},
     "bitmaps/interface/conf_button.bmp",
     "Configure Veldrun (Disabled)",
     {},
     0},
    {12,
     1,
     false,
     {325, 525, 475, 575},
     "bitmaps/interface/quit_button.bmp",
     "Quit Veldrun",
     {},
     0},
    {20, 2, false, {290, 510, 390, 560}, Cancel, "Return to the main menu", {}, 0},
    {21,
     2,
     true,
     {320, 440, 480, 460},
     AddressBox,
     "Enter your name",
     {334, 444, 470, 456},
     NameCapacity},
    {22,
     2,
     true,
     {320, 470, 480, 490},
     AddressBox,
     "Enter a Veldrun server IP address",
     {334, 474, 470, 486},
     NameCapacity},
    {23,
     2,
     false,
     {410, 510, 510, 560},
     "bitmaps/interface/conn_button.bmp",
     "Attempt to connect to the server",
     {},
     0},
    {1100, 11, false, {225, 325, 325, 375}, Ok, "Quit Veldrun", {}, 0},
    {1101, 11, false, {475, 325, 575, 375}, Cancel, "Keep Playing Veldrun", {}, 0},
    {1300, 13, false, {350, 325, 450, 375}, Ok, BackToJoin, {}, 0},
    {1400, 14, false, {350, 325, 450, 375}, Ok, BackToJoin, {}, 0},
};

// The server address read at set-up, the starting text of box 22.
char savedServer[SavedTextSize];

// The starting text of a box is the player name for id 21 and the saved server text for any other
// id; AddItems fills both before the items are built.
const char* StartingText(int id) {
    return id == 21 ? LocalPlayerName : savedServer;
}

// Any value without a message, such as 0, gives the empty text.
const char* DialogText(int dialog) {
    switch (dialog) {
        case DialogQuit:
            return "Are you sure you want to quit?";
        case DialogConnectionLost:
            return "OH NO! We lost our connection with the server.";
        case DialogConnectFailed:
            return "We couldn't connect to the server. Please double-check the IP number and try "
                   "again.";
        default:
            return "";
    }
}

}  // namespace

bool MenuScreen::AddItems() {
    // The nothrow new gives null instead of throwing, which Setup turns into -1 and an error
    // report.
    items.reset(new (std::nothrow) InterfaceItemList);
    if (items == nullptr) return false;
    // Both files are read before AddItemRows, so StartingText has their texts ready when the boxes
    // are made.
    ReadSavedText(UsersFile, LocalPlayerName);
    ReadSavedText(ServersFile, savedServer);
    AddItemRows(*items, MenuItems, CaptionRect, StartingText);
    return true;
}

int MenuScreen::Setup() {
    int result = 0;
    // Items are built only when missing, and page and dialog go back to the main page only then. A
    // list that is still built keeps its group, page and dialog.
    if (items == nullptr) {
        if (AddItems()) {
            items->SelectGroup(0);
            items->SelectGroup(PageMain);
            page = PageMain;
            dialog = 0;
        } else {
            TheErrorLog.Report("VRK_menu", 72, "Failed to create InterfaceItemList!\n");
            result = -1;
        }
    }
    // Set on every call, even when building the items failed.
    TheInput.sensitivity = 4.0f;
    pan.Reset();
    TheSoundSystem.Preload(AmbienceSound);
    TheSoundSystem.Preload(ClickSound);
    TheSoundSystem.Preload(BeepSound);
    // Play may give no voice; looping is set only when one was returned.
    if (SoundVoice* ambience = TheSoundSystem.Play(AmbienceSound)) ambience->looping = true;
    return result;
}

int MenuScreen::Teardown() {
    items.reset();
    TheSoundSystem.StopLooping(AmbienceSound);
    TheSoundSystem.Stop(AmbienceSound);
    TheSoundSystem.StopAll();
    return 0;
}

void MenuScreen::ShowJoinPage(int withDialog) {
    // A dialog is shown as its own group over the join page; with 0 the join page's group itself
    // is selected. page is set either way, so dismissing the dialog returns to the join page.
    if (items != nullptr) items->SelectGroup(withDialog != 0 ? withDialog : PageJoinServer);
    if (withDialog != 0) dialog = withDialog;
    page = PageJoinServer;
}

bool MenuScreen::Quit() {
    TheSoundSystem.Play(ClickSound);
    QuitRequested = true;
    RunMenuQuit();
    // False makes Update report the menu as left.
    return false;
}

bool MenuScreen::Update() {
    // The target moves by the mouse's movement each frame, and Follow eases the scroll toward it.
    pan.targetX += TheInput.mouse->lX;
    pan.targetY += TheInput.mouse->lY;
    pan.Follow(FrameDelta);
    // Without items only the star field moves.
    if (items == nullptr) return true;

    switch (items->Update()) {
        case 10:
            TheSoundSystem.Play(ClickSound);
            items->SelectGroup(PageJoinServer);
            page = PageJoinServer;
            break;
        case 11:
            TheSoundSystem.Play(BeepSound);  // there is nothing to configure
            break;
        case 12:
            TheSoundSystem.Play(ClickSound);
            TheSoundSystem.Play(BeepSound);
            // The quit dialog's group replaces the page's buttons, while page keeps the page to
            // return to.
            items->SelectGroup(DialogQuit);
            dialog = DialogQuit;
            break;
        case 20:
            TheSoundSystem.Play(ClickSound);
            items->SelectGroup(PageMain);
            page = PageMain;
            break;
        case 23:
            // Connect returns false once it has switched to the lobby. On failure it shows the
            // connect-failed dialog and the menu goes on.
            if (!Connect()) return false;
            break;
        case 1100:
            return Quit();
        case 1101:
            TheSoundSystem.Play(ClickSound);
            // Cancel goes back to the page the dialog covered, which page still holds.
            items->SelectGroup(page);
            dialog = 0;
            break;
        // Both the connection-lost and the connect-failed OK buttons lead back to the join page.
        case 1300:
        case 1400:
            TheSoundSystem.Play(ClickSound);
            items->SelectGroup(PageJoinServer);
            dialog = 0;
            page = PageJoinServer;
            break;
        default:
            break;
    }
    // Escape asks about quitting from anywhere, over any dialog.
    if (TheInput.KeyPressed(platform::DIK_ESCAPE)) {
        TheSoundSystem.Play(BeepSound);
        items->SelectGroup(DialogQuit);
        dialog = DialogQuit;
    }
    return true;
}

int MenuScreen::Draw() {
    TheDisplay.DrawStarField(static_cast<int>(std::trunc(pan.panX)),
                             static_cast<int>(std::trunc(pan.panY)));
    TheDisplay.DrawImage(&TheDisplay.menuBackground, 0, 0, true);
    if (items == nullptr) return 0;
    // Panel 1 belongs to the join page, panel 0 to every other page.
    const Image* panel = &TheDisplay.menuPanels[page == PageJoinServer ? 1 : 0];
    TheDisplay.DrawImage(panel, 200, 400, true);
    if (dialog != 0) {
        // The page behind the dialog, without its focus.
        items->DrawGroup(page);
        TheDisplay.DrawImage(&TheDisplay.menuPopupBackground, 200, 200, true);
        TheBitmapFont.DrawWrapped(DialogText(dialog), 0, &DialogTextRect);
    }
    // Drawn last, so the selected group's items, the dialog's buttons when one is open, lie over
    // the popup.
    items->DrawPage();
    return 0;
}
