// The local player's name: edited on the menu, sent when joining and in every chat line, and used
// to find the player's own vehicle.
#pragma once

#include "net/wire/message_types.h"

// At most 15 characters and a zero byte.
extern char LocalPlayerName[wire::NameWidth];
