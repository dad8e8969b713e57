// Field order of the game's messages.
#include "net/wire/game_layouts.h"

namespace wire {

// The widths must add up to Size: 4 single bytes, 7 I32s (28), a float (4), a byte, an I32 (4), 2
// bytes and the 16-byte name give 59.
void PlayerStateRecord::Write(WireWriter& out) const {
    out.U8(team);
    // The signed ammo goes out as its raw byte and Read takes it back with I8, so -1 travels as
    // 0xFF and returns as -1.
    out.U8(static_cast<uint8_t>(ammo));
    out.U8(present);
    out.U8(destroyed);
    for (int32_t value : {kind, x, y, speed, events, heading, turret}) out.I32(value);
    out.F32(cargo);
    out.U8(reserved);
    out.I32(health);
    out.U8(underFire);
    out.U8(firing);
    out.Text(name, NameWidth);
}

void PlayerStateRecord::Read(WireReader& in) {
    team = in.U8();
    ammo = in.I8();
    present = in.U8();
    destroyed = in.U8();
    // This pointer list must keep the order of Write's value list; changing one without the other
    // shifts every later field.
    for (int32_t* value : {&kind, &x, &y, &speed, &events, &heading, &turret}) *value = in.I32();
    cargo = in.F32();
    reserved = in.U8();
    health = in.I32();
    underFire = in.U8();
    firing = in.U8();
    in.Text(name, NameWidth);
}

// The records start right after the 4 bytes that Size adds, so 16 slots of 59 bytes give 4 + 944 =
// 948.
void PlayerStatesMessage::WriteFields(WireWriter& out) const {
    for (const PlayerStateRecord& player : players) player.Write(out);
}

void PlayerStatesMessage::ReadFields(WireReader& in) {
    for (PlayerStateRecord& player : players) player.Read(in);
}

// 4 + 4 field bytes plus the 4 that Size counts make 12.
void ControlsMessage::WriteFields(WireWriter& out) const {
    out.U32(flags);
    out.F32(aim);
}

void ControlsMessage::ReadFields(WireReader& in) {
    flags = in.U32();
    aim = in.F32();
}

void TeamScoreRecord::Write(WireWriter& out) const {
    out.F32(score);
    out.F32(secondScore);
    out.I32(reserved1);
    out.I32(reserved2);
}

void TeamScoreRecord::Read(WireReader& in) {
    score = in.F32();
    secondScore = in.F32();
    reserved1 = in.I32();
    reserved2 = in.I32();
}

// Four 4-byte fields (16) and the 16-byte name make 32.
void PlayerScoreRecord::Write(WireWriter& out) const {
    out.I32(kills);
    out.I32(deaths);
    out.F32(cargoTotal);
    out.I32(reserved);
    out.Text(name, NameWidth);
}

void PlayerScoreRecord::Read(WireReader& in) {
    kills = in.I32();
    deaths = in.I32();
    cargoTotal = in.F32();
    reserved = in.I32();
    in.Text(name, NameWidth);
}

// All team records come before any player record; Read must keep the same order.
void ScoresMessage::WriteFields(WireWriter& out) const {
    for (const TeamScoreRecord& team : teams) team.Write(out);
    for (const PlayerScoreRecord& player : players) player.Write(out);
}

void ScoresMessage::ReadFields(WireReader& in) {
    for (TeamScoreRecord& team : teams) team.Read(in);
    for (PlayerScoreRecord& player : players) player.Read(in);
}

// The team byte sits between heading and id, so id lands off a 4-byte boundary. The byte-wise
// writer and reader do not depend on alignment. The fields take 4 + 4 + 4 + 1 + 4 = 17 bytes, plus
// 4 is 21.
void MissileSpawnMessage::WriteFields(WireWriter& out) const {
    out.I32(x);
    out.I32(y);
    out.F32(heading);
    out.U8(team);
    out.I32(id);
}

void MissileSpawnMessage::ReadFields(WireReader& in) {
    x = in.I32();
    y = in.I32();
    heading = in.F32();
    team = in.U8();
    id = in.I32();
}

void ItemSpawnMessage::WriteFields(WireWriter& out) const {
    // Four I32s (16) plus 4 make Size 20.
    for (int32_t value : {kind, x, y, id}) out.I32(value);
}

void ItemSpawnMessage::ReadFields(WireReader& in) {
    for (int32_t* value : {&kind, &x, &y, &id}) *value = in.I32();
}

void ItemRemoveMessage::WriteFields(WireWriter& out) const {
    out.I32(reserved);
    out.I32(id);
}

void ItemRemoveMessage::ReadFields(WireReader& in) {
    reserved = in.I32();
    id = in.I32();
}

}  // namespace wire
