// The client's messages: each built in a block of its exact size and sent at once. None checks
// whether a connection is open; send failures are not reported.
#pragma once

#include <cstdint>

void SendKeepAlive();
// "name> text" with LocalPlayerName; a line longer than the chat field keeps its first 99 bytes.
void SendChat(const char* text);
// The team the local player asks to join: 0 Moren, 1 Ruk.
void SendTeamChoice(uint8_t team);
// Once per frame in the game: the control bits and the turret aim in degrees.
void SendControls(uint32_t flags, float aim);
// The vehicle kind for the next respawn: 0 buggy, 1 humvee, 2 tank.
void SendVehicleChoice(int32_t kind);
