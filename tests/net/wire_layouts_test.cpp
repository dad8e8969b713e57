// The wire layouts: exact bytes of the client's messages, every size in both directions, fields
// read from their documented offsets, and text fields that never spill past their width.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "net/wire/game_layouts.h"
#include "net/wire/lobby_layouts.h"

namespace {

using Bytes = std::vector<unsigned char>;

// The bytes come back as unsigned, so expected lists with values above 0x7F compare directly.
template <class M>
Bytes EncodeBytes(const M& message) {
    auto bytes = wire::Encode(message);
    return Bytes(bytes.begin(), bytes.end());
}

// Writes a little-endian 32-bit value into raw message bytes.
void Put32(std::vector<char>& bytes, int offset, uint32_t value) {
    for (int i = 0; i < 4; ++i)
        bytes[static_cast<size_t>(offset + i)] = static_cast<char>(value >> (8 * i));
}

// The text is copied without a terminator, so a field can be filled to its last byte.
void PutText(std::vector<char>& bytes, int offset, const std::string& text) {
    std::memcpy(bytes.data() + offset, text.data(), text.size());
}

template <class M>
M DecodeBytes(const std::vector<char>& bytes) {
    M message;
    // A failed decode fails the test but still returns the message, so the checks after it can
    // run.
    EXPECT_TRUE(wire::Decode(bytes, message));
    return message;
}

wire::JoinRequest JoinNamed(const char* name) {
    wire::JoinRequest join;
    wire::CopyText(join.name, wire::NameWidth, name);
    return join;
}

TEST(WireLayouts, ClientMessagesHaveTheirExactBytes) {
    wire::TeamMessage ruk;
    ruk.team = 1;
    wire::ChatMessage chat;
    wire::CopyText(chat.text, wire::ChatTextWidth, "ab> hi");
    // A join request is 36 bytes: the type starts at offset 0 and the name at offset 4.
    Bytes join15(36, 0);
    join15[0] = 10;
    std::memcpy(join15.data() + 4, "fifteen-letters",
                15);  // byte 19, the 16th of the name, stays 0
    Bytes chatBytes(104, 0);
    chatBytes[0] = 30;
    std::memcpy(chatBytes.data() + 4, "ab> hi", 6);
    Bytes teamBytes(21, 0);
    teamBytes[0] = 17;
    // The team number sits in the last byte of the 21-byte team message, at offset 20.
    teamBytes[20] = 1;

    struct Case {
        const char* what;
        Bytes actual;
        Bytes expected;
    } cases[] = {
        {"keep-alive", EncodeBytes(wire::KeepAliveMessage{}), {0x09, 0, 0, 0}},
        {"controls 0x41 aim 90",
         EncodeBytes(wire::ControlsMessage{0x41, 90.0f}),
         {0xEA, 0x03, 0, 0, 0x41, 0, 0, 0, 0, 0, 0xB4, 0x42}},
        {"tank chosen",
         EncodeBytes(wire::VehicleChoiceMessage{2}),
         {0xEB, 0x03, 0, 0, 0x02, 0, 0, 0}},
        {"join, 15-letter name", EncodeBytes(JoinNamed("fifteen-letters")), join15},
        {"join, 16-letter name cut", EncodeBytes(JoinNamed("fifteen-letters!")), join15},
        {"team Ruk", EncodeBytes(ruk), teamBytes},
        {"chat line", EncodeBytes(chat), chatBytes},
    };
    // Each case prints its label when it fails, because all of them share one loop.
    for (const Case& c : cases) EXPECT_EQ(c.actual, c.expected) << c.what;
}

TEST(WireLayouts, EveryMessageHasItsSizeInEachDirection) {
    struct Case {
        wire::MessageType type;
        int fromServer;  // 0: the server never sends it
        int fromClient;  // 0: the client never sends it
    } cases[] = {
        {wire::MsgKeepAlive, 0, 4},
        {wire::MsgJoin, 20, 36},
        {wire::MsgLeave, 20, 0},
        {wire::MsgGameStart, 4, 0},
        {wire::MsgTeam, 21, 21},
        {wire::MsgRoster, 308, 0},
        {wire::MsgSettings, 40, 0},
        {wire::MsgChat, 104, 104},
        {wire::MsgPlayerStates, 948, 0},
        {wire::MsgControls, 0, 12},
        {wire::MsgVehicleChoice, 0, 8},
        {wire::MsgGameEnd, 4, 0},
        {wire::MsgScores, 548, 0},
        {wire::MsgMissileSpawn, 21, 0},
        {wire::MsgAgentRemove, 8, 0},
        {wire::MsgItemSpawn, 20, 0},
        {wire::MsgItemRemove, 12, 0},
        {0, 0, 0},
        {-1, 0, 0},
        {12, 0, 0},
    };
    // A size of 0 means that side never sends the type. Types 0, -1 and 12 do not exist, so both
    // sides give 0.
    for (const Case& c : cases) {
        EXPECT_EQ(wire::ServerMessageSize(c.type), c.fromServer) << "type " << c.type;
        EXPECT_EQ(wire::ClientMessageSize(c.type), c.fromClient) << "type " << c.type;
    }
    // The encoders of the three largest messages give exactly the sizes the table lists.
    EXPECT_EQ(EncodeBytes(wire::PlayerStatesMessage{}).size(), 948u);
    EXPECT_EQ(EncodeBytes(wire::ScoresMessage{}).size(), 548u);
    EXPECT_EQ(EncodeBytes(wire::RosterMessage{}).size(), 308u);
}

TEST(WireLayouts, NameWithoutZeroByteIsItsFirstFifteenCharacters) {
    // The padding is 'x' rather than zero, so a decoder that read past the name would pick up
    // extra characters.
    std::vector<char> bytes(20, 'x');
    Put32(bytes, 0, wire::MsgJoin);
    // A 16-letter name with no zero byte decodes to its first 15 letters, which leaves room for
    // the terminator.
    PutText(bytes, 4, "ABCDEFGHIJKLMNOP");  // 16 letters, no zero byte
    auto join = DecodeBytes<wire::JoinNotice>(bytes);
    EXPECT_STREQ(join.name, "ABCDEFGHIJKLMNO");
}

TEST(WireLayouts, ChatLineFromServerKeepsNinetyNineCharacters) {
    // The chat text takes offsets 4 to 103, 100 bytes with no zero. Decoding keeps 99 of them plus
    // a terminator.
    std::vector<char> bytes(104, 'c');
    Put32(bytes, 0, wire::MsgChat);
    auto chat = DecodeBytes<wire::ChatMessage>(bytes);
    EXPECT_EQ(std::string(chat.text), std::string(99, 'c'));
}

TEST(WireLayouts, PlayerStateRecordsAreFiftyNineBytesApart) {
    std::vector<char> bytes(948, 0);
    Put32(bytes, 0, wire::MsgPlayerStates);
    // Record 15, the last of 16, starts at 4 + 59 * 15 = 889, and 16 records of 59 bytes end at
    // 948, the message size.
    const int record = 4 + 59 * 15;
    ASSERT_EQ(record, 889);
    bytes[record + 0] = 1;                                   // team
    // Ammo is a signed byte, so -3 has to come back negative.
    bytes[record + 1] = static_cast<char>(-3);               // ammo
    bytes[record + 2] = 1;                                   // present
    bytes[record + 3] = 1;                                   // destroyed
    Put32(bytes, record + 4, 2);                             // kind
    Put32(bytes, record + 8, static_cast<uint32_t>(-1000));  // x
    Put32(bytes, record + 12, 4096);                         // y
    Put32(bytes, record + 16, static_cast<uint32_t>(-250));  // speed
    Put32(bytes, record + 20, 8);                            // events
    Put32(bytes, record + 24, 270);                          // heading
    Put32(bytes, record + 28, 15);                           // turret
    Put32(bytes, record + 32, 0x40200000);                   // cargo 2.5
    // Health starts at offset 37 of the record, an odd offset. Byte 36 is left at zero.
    Put32(bytes, record + 37, 0x12345);                      // health
    bytes[record + 41] = 1;                                  // underFire
    bytes[record + 42] = 1;                                  // firing
    // The 16-byte name runs from 889 + 43 = 932 to 947, the last byte of the message.
    PutText(bytes, record + 43, "last-slot-name!!");         // ends at offset 947, no zero byte
    auto states = DecodeBytes<wire::PlayerStatesMessage>(bytes);
    const wire::PlayerStateRecord& p = states.players[15];
    EXPECT_EQ(p.team, 1);
    EXPECT_EQ(p.ammo, -3);
    EXPECT_EQ(p.present, 1);
    EXPECT_EQ(p.destroyed, 1);
    EXPECT_EQ(p.kind, 2);
    EXPECT_EQ(p.x, -1000);
    EXPECT_EQ(p.y, 4096);
    EXPECT_EQ(p.speed, -250);
    EXPECT_EQ(p.events, 8);
    EXPECT_EQ(p.heading, 270);
    EXPECT_EQ(p.turret, 15);
    EXPECT_FLOAT_EQ(p.cargo, 2.5f);
    EXPECT_EQ(p.health, 0x12345);
    EXPECT_EQ(p.underFire, 1);
    EXPECT_EQ(p.firing, 1);
    EXPECT_STREQ(p.name, "last-slot-name!");
    // Record 14 stays zero, which shows that no value was read from the wrong record.
    EXPECT_EQ(states.players[14].x, 0);
}

TEST(WireLayouts, ServerFieldsAreReadFromTheirOffsets) {
    std::vector<char> missile(21, 0);
    Put32(missile, 0, wire::MsgMissileSpawn);
    Put32(missile, 4, 640);
    Put32(missile, 8, static_cast<uint32_t>(-64));
    Put32(missile, 12, 0x42B40000);  // 90.0
    missile[16] = 1;
    // The id sits at odd offset 17, so it must be read without relying on alignment.
    Put32(missile, 17, 0x01020314);  // an odd offset
    auto spawn = DecodeBytes<wire::MissileSpawnMessage>(missile);
    EXPECT_EQ(spawn.x, 640);
    EXPECT_EQ(spawn.y, -64);
    EXPECT_FLOAT_EQ(spawn.heading, 90.0f);
    EXPECT_EQ(spawn.team, 1);
    EXPECT_EQ(spawn.id, 0x01020314);

    std::vector<char> removal(12, 0);
    Put32(removal, 0, wire::MsgItemRemove);
    // The 99 at offset 4 must not be taken for the id, which is read from offset 8.
    Put32(removal, 4, 99);
    Put32(removal, 8, 42);
    EXPECT_EQ(DecodeBytes<wire::ItemRemoveMessage>(removal).id, 42);

    std::vector<char> settings(40, 0);
    Put32(settings, 0, wire::MsgSettings);
    // Offset 24 is settings[1] and offset 36 is settings[4], so the settings start at 20 and are 4
    // bytes apart: 20 + 4 * 1 = 24 and 20 + 4 * 4 = 36.
    Put32(settings, 24, static_cast<uint32_t>(-7));
    Put32(settings, 36, 5);
    auto decoded = DecodeBytes<wire::SettingsMessage>(settings);
    EXPECT_EQ(decoded.settings[1], -7);
    EXPECT_EQ(decoded.settings[4], 5);

    std::vector<char> roster(308, 0);
    Put32(roster, 0, wire::MsgRoster);
    // Roster slots are 19 bytes long from offset 4. Slot 15 starts at 289 and ends at 308, the
    // message size. In use is at +0, team at +2 and the name at +3.
    const int last = 4 + 19 * 15;
    roster[last] = 1;
    roster[last + 2] = 1;
    PutText(roster, last + 3, "rook");
    auto slots = DecodeBytes<wire::RosterMessage>(roster);
    EXPECT_EQ(slots.slots[15].inUse, 1);
    EXPECT_EQ(slots.slots[15].team, 1);
    EXPECT_STREQ(slots.slots[15].name, "rook");

    std::vector<char> scores(548, 0);
    Put32(scores, 0, wire::MsgScores);
    Put32(scores, 20, 0x41200000);         // team 1 score 10.0
    Put32(scores, 24, 0x40A00000);         // team 1 second score 5.0
    // Player score records are 32 bytes long from offset 36, so slot 15 starts at 516 and 16
    // records end at 548. Kills are at +0, the cargo total at +8 and the name at +16.
    Put32(scores, 36 + 32 * 15, 0x10003);  // kills of slot 15
    Put32(scores, 36 + 32 * 15 + 8, 0x3F800000);
    PutText(scores, 36 + 32 * 15 + 16, "ace");
    auto table = DecodeBytes<wire::ScoresMessage>(scores);
    EXPECT_FLOAT_EQ(table.teams[1].score, 10.0f);
    EXPECT_FLOAT_EQ(table.teams[1].secondScore, 5.0f);
    EXPECT_EQ(table.players[15].kills, 0x10003);
    EXPECT_FLOAT_EQ(table.players[15].cargoTotal, 1.0f);
    EXPECT_STREQ(table.players[15].name, "ace");
}

TEST(WireLayouts, ShortInputIsNotDecoded) {
    std::vector<char> bytes(20, 0);
    // Twenty bytes are one short of a missile spawn. Decode refuses them and leaves the message as
    // it was, id 77 included.
    wire::MissileSpawnMessage spawn{1, 2, 3.0f, 1, 77};
    EXPECT_FALSE(wire::Decode(bytes, spawn));
    EXPECT_EQ(spawn.id, 77);
}

}  // namespace
