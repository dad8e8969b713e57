// The main menu: the main page, the join-server page with the name and address boxes, and the
// quit, connection-lost and connect-failed dialogs, over a star field that follows the mouse.
#pragma once

#include <cstdint>
#include <memory>

#include "frontend/star_pan.h"
#include "present/interface_items.h"

// Pages and dialogs, numbered as the item groups that show them.
enum MenuPage : int {
    PageMain = 1,
    PageJoinServer = 2,
    DialogQuit = 11,
    DialogConnectionLost = 13,
    DialogConnectFailed = 14,
};

class MenuScreen {
public:
    // Builds the items on first use (reading the saved files), shows the main page, and starts
    // the ambience. 0, or -1 when the item list cannot be created.
    int Setup();
    int Teardown();
    // One frame of the star pan, the items and Escape; false when the menu was left.
    bool Update();
    int Draw();
    // How the other screens come back to the menu: the join page, with `withDialog` over it
    // (0 for none).
    void ShowJoinPage(int withDialog);

    int page = PageMain;
    int dialog = 0;
    StarPan pan;
    std::unique_ptr<InterfaceItemList> items;

private:
    bool AddItems();
    // The connect button: saves both texts, connects, and on success switches to the lobby.
    // False when the menu was left.
    bool Connect();
    bool Quit();
};

extern MenuScreen& TheMenuScreen;

// The address typed on the join page as a dotted IPv4 text ("a.b.c.d", or fewer parts whose last
// fills the remaining bytes; decimal, octal with a leading 0, hex with 0x), in host byte order.
// A text that is not such an address gives 0xFFFFFFFF, an address no connection reaches.
uint32_t ParseServerAddress(const char* text);
