// Field order of the lobby's messages.
#include "net/wire/lobby_layouts.h"

namespace wire {

namespace {
// The join request carries the name in a field twice the width of a name; the rest is zero.
constexpr int JoinNameField = 32;
}  // namespace

// The name fills its first NameWidth bytes and zeros fill the rest of the field: 4 + 16 + 16 gives
// JoinRequest::Size of 36, which Encode asserts.
void JoinRequest::WriteFields(WireWriter& out) const {
    out.Text(name, NameWidth);
    char padding[JoinNameField - NameWidth] = {};
    out.Bytes(padding, JoinNameField - NameWidth);
}

void JoinRequest::ReadFields(WireReader& in) {
    // The padding is skipped unread, so any bytes a client puts there are accepted and dropped.
    in.Text(name, NameWidth);
    in.Skip(JoinNameField - NameWidth);
}

// The 16 name bytes come first, then one team byte: 4 + 16 + 1 = 21.
void TeamMessage::WriteFields(WireWriter& out) const {
    out.Text(name, NameWidth);
    out.U8(team);
}

void TeamMessage::ReadFields(WireReader& in) {
    in.Text(name, NameWidth);
    team = in.U8();
}

// Read must keep this same order. Three single bytes and then the name make 3 + 16 =
// RosterRecord::Size of 19.
void RosterRecord::Write(WireWriter& out) const {
    out.U8(inUse);
    out.U8(reserved);
    out.U8(team);
    out.Text(name, NameWidth);
}

void RosterRecord::Read(WireReader& in) {
    inUse = in.U8();
    reserved = in.U8();
    team = in.U8();
    in.Text(name, NameWidth);
}

void RosterMessage::WriteFields(WireWriter& out) const {
    // Slots go in index order with no count in front: 4 + 16 × 19 = 308 bytes.
    for (const RosterRecord& slot : slots) slot.Write(out);
}

void RosterMessage::ReadFields(WireReader& in) {
    for (RosterRecord& slot : slots) slot.Read(in);
}

void SettingsMessage::WriteFields(WireWriter& out) const {
    // The reserved bytes are copied as held, then the five 32-bit settings follow: 4 + 16 + 5 × 4
    // = 40.
    out.Bytes(reserved, ReservedWidth);
    for (int32_t setting : settings) out.I32(setting);
}

void SettingsMessage::ReadFields(WireReader& in) {
    in.Bytes(reserved, ReservedWidth);
    for (int32_t& setting : settings) setting = in.I32();
}

}  // namespace wire
