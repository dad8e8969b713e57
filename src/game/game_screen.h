// The game screen: set-up, one frame, tear-down, and the local player's vehicle and aim.
#pragma once

class Agent;

// The local player's agent, not owned; none until it appears in the agent list.
extern Agent* LocalVehicle;
// The last aim computed from the mouse, in degrees; sent with every controls message.
extern float AimAngle;

int EnterGameScreen();
int GameScreenFrame();
int LeaveGameScreen();

// The drawing of one frame into the back buffer, without presenting it: star field, world view,
// HUD, chat, popup page and cursor.
void ComposeGameFrame();

// Registers the game with the screen switch and installs the game's message handler.
void RegisterGameScreen();

// Called before an agent is deleted during the game: the local vehicle and the camera let go of it,
// and the client goes on as before its vehicle appeared.
void ForgetAgent(const Agent* agent);

// The aim from the local vehicle toward the mouse cursor in world pixels: degrees clockwise on the
// screen from +x, a cursor straight right giving 360.
float ComputeAim(const Agent& vehicle, int cursorX, int cursorY, int scrollX, int scrollY);
