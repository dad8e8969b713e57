// The game's handling of the server's messages: the last state of every player slot, the agents and
// items it creates and removes, the scores and the end of the game.
#pragma once

#include <cstdint>

#include "net/wire/game_layouts.h"
#include "net/wire/message_types.h"

// The last state received for each player slot; kept for the whole run.
extern wire::PlayerStateRecord PlayerStateTable[wire::PlayerSlots];

// Every slot back to its start-of-game state (destroyed, off the map); the names are kept.
void ResetPlayerStates();

// Acts on the message in the receive buffer once: nothing unless it is pending. Installed as the
// game pump's handler by the game screen.
void HandleGameMessage(int32_t type);
