// The menu's connect flow and the address text it connects to.
#include <cctype>
#include <cstring>

#include "core/screens.h"
#include "frontend/front_sounds.h"
#include "frontend/menu_screen.h"
#include "frontend/saved_text.h"
#include "net/connection.h"
#include "net/local_player.h"
#include "net/wire/byte_io.h"
#include "present/sound_system.h"

namespace {

constexpr uint32_t NoAddress = 0xFFFFFFFFu;

// One part of the address: its value, or false when the text there is not a number.
bool ParsePart(const char*& text, uint64_t& value) {
    int base = 10;
    if (text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        base = 16;
        text += 2;
    } else if (text[0] == '0') {
        base = 8;
    }
    const char* start = text;
    value = 0;
    for (; *text != '\0' && *text != '.'; ++text) {
        int digit = 0;
        unsigned char c = static_cast<unsigned char>(*text);
        if (std::isdigit(c)) {
            digit = c - '0';
        } else if (base == 16 && std::isxdigit(c)) {
            digit = std::tolower(c) - 'a' + 10;
        } else {
            return false;
        }
        if (digit >= base) return false;
        value = value * static_cast<uint64_t>(base) + static_cast<uint64_t>(digit);
        if (value > NoAddress) return false;
    }
    return text != start || base == 8;  // "0" alone is a number, "0x" alone is not
}

// A text box's text, empty when the box is missing.
const char* TextOf(InterfaceItemList& items, int id) {
    const char* text = items.GetText(id);
    return text != nullptr ? text : "";
}

}  // namespace

uint32_t ParseServerAddress(const char* text) {
    uint64_t parts[4] = {};
    int count = 0;
    while (true) {
        if (count == 4 || !ParsePart(text, parts[count])) return NoAddress;
        ++count;
        if (*text == '\0') break;
        ++text;  // the dot
    }
    // Every part but the last is one byte; the last fills the bytes left.
    uint64_t address = 0;
    for (int i = 0; i < count - 1; ++i) {
        if (parts[i] > 0xFF) return NoAddress;
        address |= parts[i] << (24 - 8 * i);
    }
    const uint64_t lastLimit = count == 1 ? 0xFFFFFFFFu : (uint64_t{1} << (8 * (5 - count))) - 1;
    if (parts[count - 1] > lastLimit) return NoAddress;
    return static_cast<uint32_t>(address | parts[count - 1]);
}

bool MenuScreen::Connect() {
    TheSoundSystem.Play(ClickSound);
    wire::CopyText(LocalPlayerName, wire::NameWidth, TextOf(*items, 21));
    char server[SavedTextSize] = {};
    wire::CopyText(server, SavedTextSize, TextOf(*items, 22));
    // Both texts are kept before the connection is tried, whatever comes of it.
    WriteSavedText(UsersFile, LocalPlayerName);
    WriteSavedText(ServersFile, server);
    if (TheConnection.Connect(ParseServerAddress(server)) == -1) {
        TheSoundSystem.Play(BeepSound);
        items->SelectGroup(DialogConnectFailed);
        dialog = DialogConnectFailed;
        return true;
    }
    SwitchScreen(Screen::Menu, Screen::Lobby);
    return false;
}
