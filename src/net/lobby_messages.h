// The lobby's handling of the server's messages: the roster, the settings, chat and the start of
// the game.
#pragma once

#include <cstdint>

// Set when the game starts from inside the lobby's pump, so that the lobby's frame neither updates
// nor draws the lobby that was just torn down. The lobby reads and clears it.
extern bool lobbyClosed;

// Where the lobby's chat lines go; the lobby installs its own. While none is installed, chat
// received in the lobby is dropped.
extern void (*LobbyChatHandler)(const char* line);

// Acts on the message in TheMessageReceiver's buffer once: nothing unless it is pending.
void HandleLobbyMessage(int32_t type);
