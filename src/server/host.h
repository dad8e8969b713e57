// The game host: the players, the lobby with its countdown, the running match and the bots. It
// knows nothing of sockets: the server hands it whole messages and it answers through an Outbox.
#pragma once

#include <array>
#include <cstdint>
#include <random>
#include <span>
#include <string>

#include "net/wire/layout.h"
#include "net/wire/lobby_layouts.h"
#include "server/arena.h"
#include "server/bots.h"
#include "server/match.h"
#include "server/options.h"
#include "server/players.h"
#include "server/server_log.h"

namespace server {

// Where the host's messages to one player go (the server's connections).
class Outbox {
public:
    virtual ~Outbox() = default;
    virtual void Send(int slot, std::span<const char> bytes) = 0;
    // The connection whose join is being handled now holds `slot` from here on.
    virtual void Admitted(int slot) = 0;
};

enum class Phase { Lobby, Countdown, Playing };

struct JoinResult {
    int slot = -1;        // the player's slot, or -1 when refused
    std::string refusal;  // why, as the chat line the client is sent
};

class GameHost : public GameChannel {
public:
    GameHost(const ServerOptions& options, const Arena& arena, Outbox& outbox, ServerLog& log);

    // A connection's first message. On success the player holds a slot and everyone was told.
    JoinResult Join(const wire::JoinRequest& request, double now);
    // The player of a slot is gone (closed, dropped); everyone else is told.
    void Leave(int slot, double now);
    // One whole message from a joined player. False when it is malformed; then nothing of it took
    // effect and the caller drops the player.
    bool Handle(int slot, std::span<const char> message, double now);
    // Called once per tick: the countdown, the bots, the match, the lobby's keep-alive.
    void Tick(double now);

    Phase CurrentPhase() const { return phase_; }
    const PlayerTable& Players() const { return players_; }
    const Match& CurrentMatch() const { return match_; }
    Match& MutableMatch() { return match_; }
    int PlayerCount() const;

    void ToGame(std::span<const char> bytes) override;
    void ToPlayer(int slot, std::span<const char> bytes) override;

private:
    // One message to one person (nothing for a bot), or to every person on the server.
    template <class M>
    void Tell(int slot, const M& message) {
        ToPlayer(slot, wire::Encode(message));
    }
    template <class M>
    void TellAll(const M& message) {
        const auto bytes = wire::Encode(message);
        for (int slot = 0; slot < SlotCount; ++slot) ToPlayer(slot, bytes);
    }
    void Announce(const std::string& text);
    void SendRoster(int slot);
    void SendSettings(int slot);
    void SetTeam(int slot, uint8_t team);
    void HandleTeam(int slot, const wire::TeamMessage& message, double now);
    void HandleChat(int slot, const wire::ChatMessage& message);

    // host_flow.cpp: the life of a game.
    void AddBots();
    void UpdateCountdown(double now);
    void AnnounceCountdown(int seconds);
    void StartGame(double now);
    void Balance(std::array<bool, SlotCount>& entering);
    void EnterGame(int slot);
    void EndGame(int winner);
    bool AnyEnlistedPerson() const;
    bool AnyPersonInGame() const;

    const ServerOptions& options_;
    ServerLog& log_;
    Outbox& outbox_;
    std::mt19937 random_;
    PlayerTable players_{};
    std::array<BotBrain, SlotCount> brains_{};
    // Ticks until an entering client is told the items and missiles already in the game.
    std::array<int, SlotCount> worldDueIn_{};
    Match match_;
    Phase phase_ = Phase::Lobby;
    double countdownEnd_ = 0.0;
    int announcedSeconds_ = 0;
    double nextKeepAlive_ = 0.0;
};

}  // namespace server
