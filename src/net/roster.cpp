// The player roster, the settings and the team scores.
#include "net/roster.h"

#include <cstring>

PlayerRoster ThePlayerRoster;
int32_t GameSettings[GameSettingCount] = {};
int32_t ScoreTotal = 0;
float TeamScore[wire::TeamCount] = {};
float TeamSecondScore[wire::TeamCount] = {};

int PlayerRoster::FindFreeSlot() const {
    for (int i = 0; i < wire::PlayerSlots; ++i) {
        if (!slots[i].inUse) return i;
    }
    return -1;
}

// strncmp stops at a zero byte or after NameWidth bytes. Slots not in use never match, even when
// an equal name is left in them.
int PlayerRoster::FindByName(const char* name) const {
    for (int i = 0; i < wire::PlayerSlots; ++i) {
        if (slots[i].inUse && std::strncmp(slots[i].name, name, wire::NameWidth) == 0) return i;
    }
    return -1;
}
