// The game host's players: joins and refusals, leaving, and the messages a player sends.
#include "server/host.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>

#include "net/wire/byte_io.h"
#include "net/wire/game_layouts.h"
#include "net/wire/layout.h"

namespace server {
namespace {

// Accepts only names of one or more bytes in the printable ASCII range 0x20 to 0x7E, space
// included; an empty name or any control or high byte refuses the join.
bool PrintableName(const char* name) {
    if (name[0] == '\0') return false;
    for (const char* c = name; *c != '\0'; ++c) {
        if (static_cast<unsigned char>(*c) < 0x20 || static_cast<unsigned char>(*c) > 0x7E)
            return false;
    }
    return true;
}

// A non-zero seed is used as given, so runs with the same seed draw the same numbers; zero takes
// the steady clock's tick count instead.
uint32_t SeedFrom(uint32_t seed) {
    if (seed != 0) return seed;
    return static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}

}  // namespace

// Members initialise in their declaration order, so random_ and players_ exist before match_ takes
// references to them; the bots are added in the body, before any join, so they hold the lowest
// slots.
GameHost::GameHost(const ServerOptions& options, const Arena& arena, Outbox& outbox, ServerLog& log)
    : options_(options),
      log_(log),
      outbox_(outbox),
      random_(SeedFrom(options.seed)),
      match_(arena, players_, *this, random_, options.scoreTotal) {
    AddBots();
}

int GameHost::PlayerCount() const {
    int count = 0;
    for (const Player& player : players_) count += player.inUse ? 1 : 0;
    return count;
}

// Reaches only people whose vehicle is in the running game; bots, lobby players and free slots are
// skipped.
void GameHost::ToGame(std::span<const char> bytes) {
    for (int slot = 0; slot < SlotCount; ++slot) {
        const Player& player = players_[static_cast<size_t>(slot)];
        if (player.inUse && !player.bot && player.inGame) outbox_.Send(slot, bytes);
    }
}

// Bots and free slots get nothing, so callers may pass any slot, including a whole loop over
// SlotCount.
void GameHost::ToPlayer(int slot, std::span<const char> bytes) {
    const Player& player = players_[static_cast<size_t>(slot)];
    if (player.inUse && !player.bot) outbox_.Send(slot, bytes);
}

void GameHost::Announce(const std::string& text) {
    wire::ChatMessage message;
    wire::CopyText(message.text, wire::ChatTextWidth, ("Server> " + text).c_str());
    TellAll(message);
}

// The reserved byte carries the bot flag, and a free slot is sent an empty name so no stale name
// goes out; a slot of -1 or below sends the same roster to everyone.
void GameHost::SendRoster(int slot) {
    wire::RosterMessage roster;
    for (int i = 0; i < SlotCount; ++i) {
        const Player& player = players_[static_cast<size_t>(i)];
        wire::RosterRecord& record = roster.slots[i];
        record.inUse = player.inUse ? 1 : 0;
        record.reserved = player.bot ? 1 : 0;
        record.team = player.team;
        wire::CopyText(record.name, wire::NameWidth, player.inUse ? player.name : "");
    }
    if (slot >= 0) {
        Tell(slot, roster);
    } else {
        TellAll(roster);
    }
}

void GameHost::SendSettings(int slot) {
    wire::SettingsMessage settings;
    // The map name travels in the reserved field, cut to NameWidth - 1 bytes.
    const std::string& name = match_.Map().Name();
    std::memcpy(settings.reserved, name.c_str(),
                std::min<size_t>(name.size(), wire::NameWidth - 1));
    settings.settings[0] = static_cast<int32_t>(options_.timeLimit);
    settings.settings[1] = options_.scoreTotal;
    settings.settings[2] = options_.maxPlayers;
    settings.settings[3] = static_cast<int32_t>(options_.startDelay);
    // The tick length in whole milliseconds: a TickSeconds of 0.05 would send 50.
    settings.settings[4] = static_cast<int32_t>(std::lround(TickSeconds * 1000.0));
    Tell(slot, settings);
}

// Only the team changes here; everyone, the player included, is told by name.
void GameHost::SetTeam(int slot, uint8_t team) {
    Player& player = players_[static_cast<size_t>(slot)];
    player.team = team;
    wire::TeamMessage message;
    wire::CopyText(message.name, wire::NameWidth, player.name);
    message.team = team;
    TellAll(message);
}

// Checks run in order (name, room, duplicate name) and the first failing one gives the refusal;
// the room check counts bots as players.
JoinResult GameHost::Join(const wire::JoinRequest& request, double now) {
    JoinResult result;
    const char* name = request.name;
    if (!PrintableName(name)) {
        result.refusal = "Server> A name of 1 to 15 plain characters is needed to join.";
    } else if (PlayerCount() >= options_.maxPlayers) {
        result.refusal =
            "Server> The server is full (" + std::to_string(options_.maxPlayers) + " players).";
    } else {
        for (const Player& player : players_) {
            if (player.inUse && std::strcmp(player.name, name) == 0) {
                result.refusal = std::string("Server> The name ") + name + " is already in use.";
            }
        }
    }
    if (!result.refusal.empty()) {
        // substr(8) drops the eight characters of "Server> " so the log holds only the reason.
        log_.Info(std::string("refused join of \"") + name + "\": " + result.refusal.substr(8));
        return result;
    }
    // Takes the lowest-numbered slot not in use.
    int slot = 0;
    while (players_[static_cast<size_t>(slot)].inUse) ++slot;
    Player& player = players_[static_cast<size_t>(slot)];
    // Resetting the whole record clears anything a previous occupant of the slot left behind.
    player = Player{};
    player.inUse = true;
    wire::CopyText(player.name, wire::NameWidth, name);
    result.slot = slot;
    // Must come before any message to the new slot, since until then the outbox has no connection
    // for it and the roster, settings and welcome below would go nowhere.
    outbox_.Admitted(slot);
    log_.Info(std::string("join: ") + name + " in slot " + std::to_string(slot) + " (" +
              std::to_string(PlayerCount()) + " players)");

    wire::JoinNotice notice;
    wire::CopyText(notice.name, wire::NameWidth, name);
    // Everyone but the newcomer gets the join notice; the newcomer learns of itself from the
    // roster.
    for (int other = 0; other < SlotCount; ++other) {
        if (other != slot) Tell(other, notice);
    }
    SendRoster(-1);
    SendSettings(slot);
    if (phase_ == Phase::Playing) {
        Announce(std::string("Welcome, ") + name + ". A game is running: enlist to join it.");
    } else if (phase_ == Phase::Countdown) {
        Announce(std::string("Welcome, ") + name + ". A game starts soon: enlist to play.");
    } else {
        Announce(std::string("Welcome, ") + name + ". Enlist in a team to start a game.");
    }
    // Brings the next keep-alive roster to at most five seconds away, without pushing back one
    // that is already due sooner.
    nextKeepAlive_ = std::min(nextKeepAlive_, now + 5.0);
    return result;
}

void GameHost::Leave(int slot, double now) {
    (void)now;
    Player& player = players_[static_cast<size_t>(slot)];
    if (!player.inUse) return;
    // The vehicle leaves the match before the record is wiped, while the slot still reads as in
    // the game.
    if (player.inGame) match_.Leave(slot);
    // Copied because the reset below clears player.name, which the log line and the notice still
    // need.
    const std::string name = player.name;
    player = Player{};
    log_.Info("leave: " + name + " from slot " + std::to_string(slot) + " (" +
              std::to_string(PlayerCount()) + " players)");
    wire::LeaveNotice notice;
    wire::CopyText(notice.name, wire::NameWidth, name.c_str());
    TellAll(notice);
    SendRoster(-1);
    // A countdown with no enlisted person left goes back to the lobby; bots alone never keep it
    // running.
    if (phase_ == Phase::Countdown && !AnyEnlistedPerson()) {
        phase_ = Phase::Lobby;
        Announce("Countdown stopped.");
        log_.Info("countdown stopped: nobody enlisted is left");
    }
    // The -2 tells EndGame that every person left, so it only logs and sends no scores or result.
    if (phase_ == Phase::Playing && !AnyPersonInGame()) EndGame(-2);
}

bool GameHost::Handle(int slot, std::span<const char> message, double now) {
    Player& player = players_[static_cast<size_t>(slot)];
    // The first four bytes give the message type; each case then decodes and checks the whole
    // message before anything changes, so a false return leaves no effect.
    wire::WireReader reader(message.first(4));
    switch (reader.I32()) {
        case wire::MsgKeepAlive:
            return true;
        case wire::MsgTeam: {
            wire::TeamMessage team;
            // Teams are 0 or 1; any other value counts as malformed.
            if (!wire::Decode(message, team) || team.team > 1) return false;
            HandleTeam(slot, team, now);
            return true;
        }
        case wire::MsgChat: {
            wire::ChatMessage chat;
            if (!wire::Decode(message, chat)) return false;
            HandleChat(slot, chat);
            return true;
        }
        case wire::MsgControls: {
            wire::ControlsMessage controls;
            if (!wire::Decode(message, controls) || !std::isfinite(controls.aim)) return false;
            // Folds any finite angle into 0 to 360: -90 gives -90 from fmod and then 270, and 725
            // gives 5.
            float aim = std::fmod(controls.aim, 360.0f);
            if (aim < 0.0f) aim += 360.0f;
            // A gap of more than a second since the last controls logs once that the client is now
            // on its game screen; lastControlsAt is also what StartGame uses to tell game screens
            // from the lobby.
            if (now - player.lastControlsAt > 1.0) {
                log_.Debug(std::string(player.name) +
                           "'s client shows the game and sends controls");
            }
            player.controls = controls.flags;
            player.aim = aim;
            player.lastControlsAt = now;
            return true;
        }
        case wire::MsgVehicleChoice: {
            wire::VehicleChoiceMessage choice;
            if (!wire::Decode(message, choice) || choice.kind < 0 || choice.kind >= KindCount) {
                return false;
            }
            // Only stored here; the match reads it at the vehicle's next respawn.
            player.nextKind = choice.kind;
            return true;
        }
        default:  // a second join, or anything a client never sends
            return false;
    }
}

void GameHost::HandleTeam(int slot, const wire::TeamMessage& message, double now) {
    Player& player = players_[static_cast<size_t>(slot)];
    // A team change sent during a game is ignored without error.
    if (player.inGame) return;  // teams are fixed for the length of a game
    SetTeam(slot, message.team);
    player.lastTeamAt = now;
    player.choseTeam = true;
    player.enlisted = true;
    log_.Debug(std::string(player.name) + " enlisted in team " + std::to_string(message.team));
    // In a running game the player enters at once; in the lobby the first enlistment starts the
    // countdown; during a countdown the player just waits for the start.
    if (phase_ == Phase::Playing) {
        EnterGame(slot);
    } else if (phase_ == Phase::Lobby) {
        phase_ = Phase::Countdown;
        countdownEnd_ = now + options_.startDelay;
        // Rounded up, so a delay of 10.2 seconds is announced as 11 and UpdateCountdown announces
        // only values below it.
        announcedSeconds_ = static_cast<int>(std::ceil(options_.startDelay));
        AnnounceCountdown(announcedSeconds_);
        log_.Info("countdown started by " + std::string(player.name));
    }
}

void GameHost::HandleChat(int slot, const wire::ChatMessage& message) {
    const Player& player = players_[static_cast<size_t>(slot)];
    std::string text = message.text;
    // Control bytes become spaces so they are not relayed.
    for (char& c : text) {
        if (static_cast<unsigned char>(c) < 0x20) c = ' ';
    }
    const std::string prefix = std::string(player.name) + "> ";
    // The sender's prefix is added unless the text already starts with exactly "name> ", so a
    // client that prefixes its own lines is not shown twice; the relay goes to everyone, the
    // sender included.
    if (text.compare(0, prefix.size(), prefix) != 0) text = prefix + text;
    wire::ChatMessage relay;
    wire::CopyText(relay.text, wire::ChatTextWidth, text.c_str());
    TellAll(relay);
}

}  // namespace server
