// The receive pumps of the lobby and the game, and the keep-alive timer they run.
#pragma once

#include <cstdint>

// Sleeps before each message's handling: they hold the main loop.
constexpr uint32_t LobbyMessageSleepMillis = 8;
constexpr uint32_t GameMessageSleepMillis = 2;
// The most messages one pump run handles. The rest wait for the next frame, so a flood from the
// server cannot hold the frame for good.
constexpr int PumpMessageLimit = 32;
constexpr float KeepAliveInterval = 3.0f;

// Seconds since the last keep-alive was sent, counted in the lobby and the game.
extern float keepAliveTime;

// The game's message handler; the game screen installs it before it first pumps. While none is
// installed the game pump reads and drops what arrives.
extern void (*GameMessageHandler)(int32_t type);

// Once per frame by the lobby, before it updates and draws.
void PumpLobbyMessages();
// Once per frame by the game, first thing; five times by the game's set-up.
void PumpGameMessages();
// At the end of both pumps: adds FrameDelta and sends a keep-alive once it passes 3 seconds.
void KeepAliveTick();
