// The local player's name.
#include "net/local_player.h"

char LocalPlayerName[wire::NameWidth] = {};
