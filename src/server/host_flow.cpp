// The life of a game on the host: bots, the countdown, the start with its team balance, late
// entry, the ticks of the match, the end and the way back to the lobby.
#include <cmath>

#include "net/wire/byte_io.h"
#include "net/wire/game_layouts.h"
#include "server/host.h"

namespace server {
namespace {

// Lobby players, meaning everyone not in the game, are sent the roster this often.
constexpr double KeepAliveSeconds = 5.0;
// The client's lobby hands every message read in the same pass as MsgGameStart to the lobby's
// handling, which drops game messages: what is sent once (the items and missiles already in the
// game) waits until the client's game screen reads.
constexpr int WorldDelayTicks = Ticks(0.3);
// A client that sent controls this recently shows its game screen, not the lobby.
constexpr double GameScreenSeconds = 1.0;

// Indexed by slot: since bots fill slots from 0 upward, bot i is always given name i.
const char* const BotNames[SlotCount] = {
    "Bot Abel", "Bot Brix", "Bot Cora", "Bot Dune", "Bot Edda",  "Bot Flint",
    "Bot Gale", "Bot Hask", "Bot Iver", "Bot Jory", "Bot Kestr", "Bot Lumo",
    "Bot Mace", "Bot Nyx",  "Bot Orin", "Bot Pell",
};

// Team 0 is Moren and any other value is Ruk.
const char* TeamName(int team) {
    return team == 0 ? "Moren" : "Ruk";
}

}  // namespace

void GameHost::AddBots() {
    // Bots take slots 0 up to the bots option, capped at SlotCount, on alternating teams; they are
    // enlisted for good, so every game includes them.
    for (int i = 0; i < options_.bots && i < SlotCount; ++i) {
        Player& bot = players_[static_cast<size_t>(i)];
        bot.inUse = true;
        bot.bot = true;
        bot.enlisted = true;
        bot.team = static_cast<uint8_t>(i % 2);
        wire::CopyText(bot.name, wire::NameWidth, BotNames[i]);
    }
}

bool GameHost::AnyEnlistedPerson() const {
    for (const Player& player : players_) {
        if (player.inUse && !player.bot && player.enlisted) return true;
    }
    return false;
}

bool GameHost::AnyPersonInGame() const {
    for (const Player& player : players_) {
        if (player.inUse && !player.bot && player.inGame) return true;
    }
    return false;
}

// The countdown may switch the phase to Playing, and the check below then runs the match's first
// tick in the same host tick.
void GameHost::Tick(double now) {
    if (phase_ == Phase::Countdown) UpdateCountdown(now);
    if (phase_ == Phase::Playing) {
        // Bots choose their controls before match_.Tick, so what they choose takes effect this
        // tick.
        for (int slot = 0; slot < SlotCount; ++slot) {
            Player& player = players_[static_cast<size_t>(slot)];
            if (player.bot && player.inGame)
                brains_[static_cast<size_t>(slot)].Think(match_, slot, player, random_);
        }
        for (int slot = 0; slot < SlotCount; ++slot) {
            int& due = worldDueIn_[static_cast<size_t>(slot)];
            // A client's world is sent once, when its delay runs out, and only if it is still in
            // the game.
            if (due > 0 && --due == 0 && players_[static_cast<size_t>(slot)].inGame) {
                match_.SendWorldTo(slot);
            }
        }
        match_.Tick();
        const bool timeUp =
            options_.timeLimit > 0.0 && match_.ElapsedTicks() * TickSeconds >= options_.timeLimit;
        if (match_.Decided() || timeUp) EndGame(match_.Leader());
    }
    if (now >= nextKeepAlive_) {
        nextKeepAlive_ = now + KeepAliveSeconds;
        for (int slot = 0; slot < SlotCount; ++slot) {
            if (!players_[static_cast<size_t>(slot)].inGame) SendRoster(slot);
        }
    }
}

// Announces five seconds and then three, two and one, each when the rounded-up seconds drop to it.
// From 10: 9.4 left rounds to 10 and says nothing; 8.9 rounds to 9 and only lowers
// announcedSeconds_; 4.5 rounds to 5 and is announced.
void GameHost::UpdateCountdown(double now) {
    const double left = countdownEnd_ - now;
    if (left <= 0.0) {
        StartGame(now);
        return;
    }
    const int seconds = static_cast<int>(std::ceil(left));
    if (seconds < announcedSeconds_ && (seconds == 5 || seconds <= 3)) AnnounceCountdown(seconds);
    if (seconds < announcedSeconds_) announcedSeconds_ = seconds;
}

void GameHost::AnnounceCountdown(int seconds) {
    Announce("The game starts in " + std::to_string(seconds) +
             (seconds == 1 ? " second." : " seconds."));
}

void GameHost::StartGame(double now) {
    std::array<bool, SlotCount> entering{};
    int people = 0;
    for (int slot = 0; slot < SlotCount; ++slot) {
        const Player& player = players_[static_cast<size_t>(slot)];
        // A person counts as in the lobby when their last team choice came after their last
        // controls, or when no controls have come for over a second; a client still on a game
        // screen stays out of the new game.
        const bool inLobby = player.lastTeamAt > player.lastControlsAt ||
                             now - player.lastControlsAt > GameScreenSeconds;
        entering[static_cast<size_t>(slot)] = player.inUse && (player.bot || inLobby);
        if (entering[static_cast<size_t>(slot)] && !player.bot) ++people;
    }
    // Without a person the game does not start, even with bots.
    if (people == 0) {
        phase_ = Phase::Lobby;
        log_.Info("countdown ended with nobody in the lobby: no game");
        return;
    }
    // Teams are balanced before the match begins and before anyone enters, because a respawn
    // places the vehicle by its team.
    Balance(entering);
    match_.Begin();
    phase_ = Phase::Playing;
    for (BotBrain& brain : brains_) brain.Reset();
    log_.Info("game start: " + std::to_string(people) + " people and " +
              std::to_string(options_.bots) + " bots on " + match_.Map().Name());
    for (int slot = 0; slot < SlotCount; ++slot) {
        if (entering[static_cast<size_t>(slot)]) EnterGame(slot);
    }
}

// First counts the people who chose a team; then people who did not choose and, after them, the
// bots go one at a time into the smaller team, with ties going to team 0. Two people on team 0 and
// two bots: the first bot goes to team 1 (2 to 1), the second also to team 1 (2 to 2).
void GameHost::Balance(std::array<bool, SlotCount>& entering) {
    int size[2] = {0, 0};
    for (int slot = 0; slot < SlotCount; ++slot) {
        const Player& player = players_[static_cast<size_t>(slot)];
        if (entering[static_cast<size_t>(slot)] && !player.bot && player.choseTeam)
            ++size[player.team & 1];
    }
    // People who did not choose first, then the bots, each into the smaller team.
    for (int pass = 0; pass < 2; ++pass) {
        for (int slot = 0; slot < SlotCount; ++slot) {
            Player& player = players_[static_cast<size_t>(slot)];
            if (!entering[static_cast<size_t>(slot)] || player.bot != (pass == 1)) continue;
            if (!player.bot && player.choseTeam) continue;
            const uint8_t team = size[1] < size[0] ? 1 : 0;
            ++size[team];
            // A person placed here counts as having chosen from now on; a bot never does.
            player.choseTeam = !player.bot;
            // A team message goes out only when the team actually changes.
            if (player.team != team) SetTeam(slot, team);
        }
    }
}

void GameHost::EnterGame(int slot) {
    Player& player = players_[static_cast<size_t>(slot)];
    player.inGame = true;
    player.controls = 0;
    if (!player.bot) {
        // Settings and game start go out before the vehicle enters, and the world follows
        // WorldDelayTicks later; bots get neither.
        SendSettings(slot);
        Tell(slot, wire::GameStartMessage{});
    }
    match_.Enter(slot);
    worldDueIn_[static_cast<size_t>(slot)] = player.bot ? 0 : WorldDelayTicks;
    log_.Debug(std::string(player.name) + " enters the game in team " + TeamName(player.team));
}

void GameHost::EndGame(int winner) {
    // -2 only logs; otherwise the final scores, with the winner flag, go out before anyone is
    // taken out of the game, and -1 is a draw.
    if (winner == -2) {
        log_.Info("game over: every person left");
    } else {
        match_.SendScores(true, winner);
        const std::string result = winner < 0 ? std::string("The game ends in a draw.")
                                              : std::string(TeamName(winner)) + " wins the game.";
        Announce(result);
        wire::GameEndMessage end;
        for (int slot = 0; slot < SlotCount; ++slot) {
            if (players_[static_cast<size_t>(slot)].inGame) Tell(slot, end);
        }
        log_.Info("game over: " + result + " Scores " + std::to_string(match_.TeamScore(0)) +
                  " to " + std::to_string(match_.TeamScore(1)));
    }
    // Everyone leaves the match and loses their controls; people must enlist again for the next
    // game, while bots stay enlisted.
    for (int slot = 0; slot < SlotCount; ++slot) {
        Player& player = players_[static_cast<size_t>(slot)];
        if (player.inGame) match_.Leave(slot);
        player.inGame = false;
        player.controls = 0;
        if (!player.bot) player.enlisted = false;
    }
    phase_ = Phase::Lobby;
}

}  // namespace server
