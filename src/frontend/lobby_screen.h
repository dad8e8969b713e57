// The lobby: the two teams' name lists, the chat, the chat box, the enlist buttons and the leave
// dialog, over a steadily drifting star field.
#pragma once

#include <memory>

#include "frontend/star_pan.h"
#include "net/wire/message_types.h"
#include "present/interface_items.h"

constexpr int LobbyNameWidth = 24;
constexpr int ChatLineCount = 26;
constexpr int ChatLineWidth = 60;
constexpr int DialogLeaveLobby = 2;

class LobbyScreen {
public:
    // Empties the chat, builds the items, takes the chat lines the server sends, and starts the
    // ambience. Clears lobbyClosed.
    int Setup();
    int Teardown();
    // One frame: the silence check, the drift, the items, Escape and the name lists; false when
    // the lobby was left.
    bool Update();
    void Draw();
    // The newest chat line, cut to ChatLineWidth characters; the oldest line is lost.
    void AddChatLine(const char* text);

    int dialog = 0;
    StarPan pan;
    std::unique_ptr<InterfaceItemList> items;
    char team0Names[wire::PlayerSlots][LobbyNameWidth] = {};
    char team1Names[wire::PlayerSlots][LobbyNameWidth] = {};
    char chatLines[ChatLineCount][ChatLineWidth + 1] = {};  // oldest first
    int team0Count = 0;
    int team1Count = 0;

private:
    void Drift();
    void ListTeams();
};

extern LobbyScreen& TheLobbyScreen;
