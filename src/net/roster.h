// What the lobby messages describe and the screens read: the sixteen player slots, the game's
// settings and the team scores.
#pragma once

#include <cstdint>

#include "net/wire/message_types.h"

struct RosterSlot {
    bool inUse = false;
    // 0 Moren, 1 Ruk; any other value is kept as the server sent it.
    uint8_t team = 1;
    char name[wire::NameWidth] = "Player";
};

// The player slots, indexed by the server's slot number. Only the server's messages change them.
class PlayerRoster {
public:
    // The first slot not in use, or -1 when all are.
    int FindFreeSlot() const;
    // The first slot in use whose name equals `name` byte for byte, or -1.
    int FindByName(const char* name) const;

    RosterSlot slots[wire::PlayerSlots];
};

extern PlayerRoster ThePlayerRoster;

// The five values of the last settings message; the second is ScoreTotal.
constexpr int GameSettingCount = 5;
extern int32_t GameSettings[GameSettingCount];
// The total the team scores are shown against, and each team's two scores (0 Moren, 1 Ruk).
extern int32_t ScoreTotal;
extern float TeamScore[wire::TeamCount];
extern float TeamSecondScore[wire::TeamCount];
