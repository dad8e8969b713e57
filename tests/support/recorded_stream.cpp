// The recorded server streams.
#include "support/recorded_stream.h"

#include <cstdio>

#include "net/wire/game_layouts.h"
#include "net/wire/lobby_layouts.h"

namespace testing_support {

namespace {

// Encodes the message and pairs its bytes with the type constant of the layout M.
template <class M>
RecordedMessage Record(const M& message) {
    auto bytes = wire::Encode(message);
    return RecordedMessage{M::Type, std::vector<char>(bytes.begin(), bytes.end())};
}

// Writes "pilot-" followed by the slot in two digits; for example slot 7 gives "pilot-07". The
// output is cut to NameWidth bytes, including the terminator.
void Name(char* out, int slot) {
    std::snprintf(out, wire::NameWidth, "pilot-%02d", slot);
}

// Every field depends on both the tick and the slot, so successive ticks differ and each field
// takes many values.
wire::PlayerStatesMessage States(int tick) {
    wire::PlayerStatesMessage message;
    for (int i = 0; i < wire::PlayerSlots; ++i) {
        wire::PlayerStateRecord& p = message.players[i];
        p.team = static_cast<uint8_t>(i % 2);
        p.ammo = static_cast<int8_t>(10 - i % 5);
        // Only the first 12 slots are present, so the stream also carries absent slots.
        p.present = i < 12 ? 1 : 0;
        // A slot is destroyed when tick + i is a multiple of 17; at tick 0, slot 0 is destroyed.
        p.destroyed = (tick + i) % 17 == 0 ? 1 : 0;
        p.kind = i % 3;
        p.x = 640 + 37 * i + tick;
        p.y = 1280 - 29 * i + tick;
        // (tick * 13 + i) is never negative, so the speed stays between -200 and 199; at tick 0,
        // slot i gets i - 200.
        p.speed = (tick * 13 + i) % 400 - 200;
        p.events = (tick + i) % 9 == 0 ? 4 : 0;
        p.heading = (tick * 3 + 20 * i) % 360;
        p.turret = (tick * 5 + 7 * i) % 360;
        p.cargo = static_cast<float>(i) * 0.5f;
        p.health = 100 - i;
        // Each tick one slot is under fire and another is firing, and both move round 16 slots; at
        // tick 0, slot 0 is under fire and slot 3 is firing.
        p.underFire = i == tick % 16 ? 1 : 0;
        p.firing = i == (tick + 3) % 16 ? 1 : 0;
        Name(p.name, i);
    }
    return message;
}

wire::ScoresMessage Scores(int tick) {
    wire::ScoresMessage message;
    for (int t = 0; t < wire::TeamCount; ++t) {
        // Team scores fall as the tick grows, and team t starts 40t lower; at tick 10, team 0 has
        // 490 and team 1 has 450.
        message.teams[t].score = 500.0f - static_cast<float>(tick + 40 * t);
        message.teams[t].secondScore = static_cast<float>(tick * (t + 1));
    }
    for (int i = 0; i < wire::PlayerSlots; ++i) {
        message.players[i].kills = i + tick;
        message.players[i].deaths = i;
        message.players[i].cargoTotal = 2.5f * static_cast<float>(i);
        Name(message.players[i].name, i);
    }
    return message;
}

}  // namespace

std::vector<RecordedMessage> EveryServerMessage() {
    std::vector<RecordedMessage> messages;
    wire::RosterMessage roster;
    for (int i = 0; i < wire::PlayerSlots; ++i) {
        roster.slots[i].inUse = i < 5 ? 1 : 0;
        roster.slots[i].team = static_cast<uint8_t>(i % 2);
        Name(roster.slots[i].name, i);
    }
    messages.push_back(Record(roster));
    wire::SettingsMessage settings;
    // Each setting gets a distinct value: 1000, 2000, 3000 and so on.
    for (int i = 0; i < wire::SettingsMessage::Count; ++i) settings.settings[i] = 1000 * (i + 1);
    messages.push_back(Record(settings));
    wire::JoinNotice join;
    Name(join.name, 5);
    messages.push_back(Record(join));
    wire::TeamMessage team;
    Name(team.name, 5);
    team.team = 0;
    messages.push_back(Record(team));
    wire::LeaveNotice leave;
    Name(leave.name, 2);
    messages.push_back(Record(leave));
    wire::ChatMessage chat;
    std::snprintf(chat.text, sizeof chat.text, "pilot-01> ready when you are");
    messages.push_back(Record(chat));
    messages.push_back(Record(wire::GameStartMessage{}));
    messages.push_back(Record(States(0)));
    messages.push_back(Record(Scores(0)));
    // The agent removal that follows names 21, the same value as this spawn's last field. In the
    // same way, the item removal below names 7, the last field of the item spawn.
    messages.push_back(Record(wire::MissileSpawnMessage{700, -300, 45.5f, 1, 21}));
    messages.push_back(Record(wire::AgentRemoveMessage{21}));
    messages.push_back(Record(wire::ItemSpawnMessage{2, 960, 448, 7}));
    messages.push_back(Record(wire::ItemRemoveMessage{0, 7}));
    messages.push_back(Record(wire::GameEndMessage{}));
    return messages;
}

std::vector<RecordedMessage> GameTraffic(int ticks) {
    std::vector<RecordedMessage> messages;
    for (int tick = 0; tick < ticks; ++tick) {
        messages.push_back(Record(States(tick)));
        if (tick % 4 == 0) messages.push_back(Record(Scores(tick)));
        // A missile spawns every third tick from tick 0 with last field 20 + tick. The removal at
        // tick % 3 == 2 names 18 + tick, which is the spawn from two ticks earlier; for example
        // tick 2 names 20, spawned at tick 0.
        if (tick % 3 == 0) {
            messages.push_back(Record(wire::MissileSpawnMessage{
                100 * tick, 50 * tick, static_cast<float>(tick % 360), 0, 20 + tick}));
        }
        if (tick % 3 == 2) messages.push_back(Record(wire::AgentRemoveMessage{18 + tick}));
        // An item spawns at ticks ending in 5 with last field tick. The removal at ticks ending in
        // 9 names tick - 4; for example tick 9 names 5.
        if (tick % 10 == 5)
            messages.push_back(Record(wire::ItemSpawnMessage{3, 64 * tick, 64, tick}));
        if (tick % 10 == 9) messages.push_back(Record(wire::ItemRemoveMessage{0, tick - 4}));
    }
    return messages;
}

std::vector<char> Concatenate(const std::vector<RecordedMessage>& messages) {
    std::vector<char> stream;
    for (const RecordedMessage& message : messages) {
        stream.insert(stream.end(), message.bytes.begin(), message.bytes.end());
    }
    return stream;
}

}  // namespace testing_support
