// Agents: set-up by kind and team, server records, scores, names, missiles and the agent list.
#include "world/agent.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "core/error_log.h"
#include "core/frame_clock.h"
#include "net/wire/byte_io.h"
#include "present/display.h"
#include "world/agent_list.h"
#include "world_fixture.h"

namespace {

using world_test::WorldFixture;

// A player state record built byte by byte as the server sends it, then read as the client does.
struct StateRecord {
    // The buffer is exactly one record's wire size and starts all zero, so any field a test does
    // not put reads back as zero.
    char bytes[wire::PlayerStateRecord::Size] = {};
    // Writes the value little-endian and returns the record so that puts chain: 0x12345 at offset
    // 37 fills bytes 37 to 40 with 0x45, 0x23, 0x01, 0x00. The offset plus three must lie inside
    // the buffer.
    StateRecord& Put32(size_t offset, uint32_t value) {
        for (int i = 0; i < 4; ++i) bytes[offset + i] = static_cast<char>(value >> (8 * i));
        return *this;
    }
    // The float's bit pattern goes in through memcpy and is written like any 32-bit field, so 7.5f
    // arrives as its IEEE bits and not as the integer 7.
    StateRecord& PutFloat(size_t offset, float value) {
        uint32_t raw;
        std::memcpy(&raw, &value, sizeof raw);
        return Put32(offset, raw);
    }
    // Decodes through the same WireReader and PlayerStateRecord::Read the client uses, so each
    // test checks the byte layout and the agent's handling of the record together.
    wire::PlayerStateRecord Read() const {
        wire::PlayerStateRecord record;
        wire::WireReader reader(bytes);
        record.Read(reader);
        return record;
    }
};

// The sprite files are written after the base set-up, so every kind's images exist before a test
// calls Setup; one test then deletes one of them.
class Agents : public WorldFixture {
protected:
    void SetUp() override {
        WorldFixture::SetUp();
        WriteAllSprites();
    }
};

// A missing image shows as "(none)", so a failed comparison prints readably and a null sprite is
// never dereferenced.
std::string BodyPath(const Agent& agent) {
    return agent.sprites.body != nullptr ? agent.sprites.body->path : "(none)";
}

std::string TurretPath(const Agent& agent) {
    return agent.sprites.turret != nullptr ? agent.sprites.turret->path : "(none)";
}

// A default Vehicle already has the buggy's motion, health and a 48-pixel cell, but no images, so
// Draw reports that nothing was drawn.
TEST_F(Agents, NewVehicleHasTheBuggyPresetAndNoImages) {
    Vehicle vehicle;
    EXPECT_EQ(vehicle.cellWidth, 48);
    EXPECT_EQ(vehicle.cellHeight, 48);
    EXPECT_EQ(vehicle.model->motionType, MotionBuggy);
    EXPECT_EQ(vehicle.maxHealth, 2000);
    EXPECT_EQ(vehicle.health, 2000);
    EXPECT_EQ(vehicle.cargo.cargoCapacity, 10.0f);
    EXPECT_EQ(vehicle.weapons.armed, 1);
    EXPECT_EQ(vehicle.weapons.ammoPercent, 0);
    EXPECT_EQ(vehicle.sprites.body, nullptr);
    EXPECT_FALSE(vehicle.sprites.Draw(0, 0, 0, 0, TheDisplay.screenRect));
}

// One expected set-up per team and kind: image paths, square cell size, health, cargo capacity,
// ammunition and motion type.
struct KindCase {
    int32_t team;
    int32_t kind;
    const char* body;
    const char* turret;
    int32_t cell;
    int16_t health;
    float capacity;
    int32_t ammoKind;
    int32_t ammoMax;
    uint8_t motion;
};

// gtest prints each parameter through this, so a failing case is named by its team and kind rather
// than by raw bytes.
void PrintTo(const KindCase& c, std::ostream* os) {
    *os << "team " << c.team << " kind " << c.kind;
}

class SetupByKind : public Agents, public ::testing::WithParamInterface<KindCase> {};

// Cargo is set to 3 first to show that Setup empties it. Setup returns 1 on success and fills the
// ammo count to its maximum, so ammoPercent is 100 for kinds that carry ammunition and 0 for the
// buggy, whose ammoMax is 0.
TEST_P(SetupByKind, TakesTheKindsImagesPresetsAndModel) {
    const KindCase& c = GetParam();
    Vehicle vehicle;
    vehicle.cargo.cargo = 3.0f;
    ASSERT_EQ(vehicle.Setup(c.team, c.kind, 640, -64, 0), 1);
    EXPECT_EQ(BodyPath(vehicle), c.body);
    EXPECT_EQ(TurretPath(vehicle), c.turret);
    EXPECT_EQ(vehicle.cellWidth, c.cell);
    EXPECT_EQ(vehicle.cellHeight, c.cell);
    EXPECT_EQ(vehicle.maxHealth, c.health);
    EXPECT_EQ(vehicle.health, c.health);
    EXPECT_EQ(vehicle.cargo.cargoCapacity, c.capacity);
    EXPECT_EQ(vehicle.cargo.cargo, 0.0f);
    EXPECT_EQ(vehicle.weapons.ownerTeam, c.team);
    EXPECT_EQ(vehicle.weapons.ammoKind, c.ammoKind);
    EXPECT_EQ(vehicle.weapons.ammoMax, c.ammoMax);
    EXPECT_EQ(vehicle.weapons.ammoCount, c.ammoMax);
    EXPECT_EQ(vehicle.weapons.ammoPercent, c.ammoMax != 0 ? 100 : 0);
    EXPECT_EQ(vehicle.model->motionType, c.motion);
    EXPECT_EQ(vehicle.GetX(), 640);
    EXPECT_EQ(vehicle.GetY(), -64);
    EXPECT_EQ(vehicle.team, c.team);
    EXPECT_EQ(vehicle.kind, c.kind);
}

// Team 0 takes the mor_ images and team 1 the ruk_ ones; only the buggy turret is shared. Kinds 0,
// 1 and 2 grow in cell (32, 40, 48), health (2000, 5000, 10000) and capacity (10, 20, 40).
INSTANTIATE_TEST_SUITE_P(
    Agents, SetupByKind,
    ::testing::Values(
        KindCase{0, 0, "bitmaps/game/mor_buggy.bmp", "bitmaps/game/buggy_turret.bmp", 32, 2000,
                 10.0f, 0, 0, MotionBuggy},
        KindCase{1, 0, "bitmaps/game/ruk_buggy.bmp", "bitmaps/game/buggy_turret.bmp", 32, 2000,
                 10.0f, 0, 0, MotionBuggy},
        KindCase{0, 1, "bitmaps/game/mor_humvee_chassis.bmp", "bitmaps/game/mor_humvee_turret.bmp",
                 40, 5000, 20.0f, 3, 10, MotionHumvee},
        KindCase{1, 1, "bitmaps/game/ruk_humvee_chassis.bmp", "bitmaps/game/ruk_humvee_turret.bmp",
                 40, 5000, 20.0f, 3, 10, MotionHumvee},
        KindCase{0, 2, "bitmaps/game/mor_tank_chassis.bmp", "bitmaps/game/mor_tank_turret.bmp", 48,
                 10000, 40.0f, 2, 10, MotionTank},
        KindCase{1, 2, "bitmaps/game/ruk_tank_chassis.bmp", "bitmaps/game/ruk_tank_turret.bmp", 48,
                 10000, 40.0f, 2, 10, MotionTank}));

// A team outside 0..1 or a kind outside 0..2 makes Setup return -1, yet team and kind are already
// overwritten; the model, body image, health and position of the earlier set-up remain.
TEST_F(Agents, SetupRefusesABadTeamOrKindAfterStoringThem) {
    const struct {
        int32_t team;
        int32_t kind;
    } cases[] = {{2, 0}, {-1, 1}, {0, 3}, {1, -1}};
    for (const auto& c : cases) {
        Vehicle vehicle;
        // A valid tank at (5, 6) first, so the kept values (maxHealth 10000, x 5) differ from what
        // the refused call would have set (x 100).
        ASSERT_EQ(vehicle.Setup(1, 2, 5, 6, 0), 1);
        const VehicleModel* model = vehicle.model.get();
        const Image* body = vehicle.sprites.body;
        EXPECT_EQ(vehicle.Setup(c.team, c.kind, 100, 100, 0), -1);
        EXPECT_EQ(vehicle.team, c.team);
        EXPECT_EQ(vehicle.kind, c.kind);
        EXPECT_EQ(vehicle.model.get(), model);
        EXPECT_EQ(vehicle.sprites.body, body);
        EXPECT_EQ(vehicle.maxHealth, 10000);
        EXPECT_EQ(vehicle.GetX(), 5);
    }
}

TEST_F(Agents, VehicleWithoutItsImageFilesExistsButIsNotDrawn) {
    std::remove((dir_.Path() + "/bitmaps/game/ruk_tank_turret.bmp").c_str());
    // The removal is made after the images were resolved once, so the resolved paths are dropped
    // for the next lookup to see it.
    platform::ForgetResolvedPaths();
    Vehicle vehicle;
    EXPECT_EQ(vehicle.Setup(1, 2, 0, 0, 0), 1);
    EXPECT_NE(vehicle.sprites.body, nullptr);
    EXPECT_EQ(vehicle.sprites.turret, nullptr);
    // Setup still succeeds with only the turret image missing, but Draw then draws nothing at all,
    // not even the body: pixel (100, 100) stays 0.
    EXPECT_FALSE(vehicle.sprites.Draw(0, 0, 100, 100, TheDisplay.screenRect));
    EXPECT_EQ(Pixel(100, 100), 0u);
}

// Record kind 1 equals the agent's kind, so the agent keeps its model object and the humvee's
// maxHealth of 5000 while every field of the record is copied.
TEST_F(Agents, RecordOfTheSameKindKeepsTheSetUpAndCopiesEveryField) {
    Vehicle vehicle;
    vehicle.Setup(0, 1, 0, 0, 0);
    const VehicleModel* model = vehicle.model.get();
    StateRecord record;
    record.bytes[0] = 1;                                                      // team: not used
    record.bytes[1] = '\xFF';                                                 // ammo -1
    // Offsets: 4 kind, 8 x, 12 y, 16 vx read as signed, so 0xFFFFFF38 gives -200.
    record.Put32(4, 1).Put32(8, 1000).Put32(12, 2000).Put32(16, 0xFFFFFF38);  // speed -200
    // Offsets 20 vy, 24 heading, 28 turret and 32 cargo as a float.
    record.Put32(20, 9).Put32(24, 270).Put32(28, 45).PutFloat(32, 7.5f);
    // The field starts at the odd offset 37; 0x12345 leaves 0x2345, that is 9029.
    record.Put32(37, 0x12345);  // health keeps its low 16 bits
    // Byte 41 is the under-fire flag and any non-zero value counts: 3 reads as true. Byte 42 is
    // the firing flag.
    record.bytes[41] = 3;
    record.bytes[42] = 1;
    EXPECT_TRUE(vehicle.UpdateFromRecord(record.Read()));
    EXPECT_EQ(vehicle.model.get(), model);
    EXPECT_EQ(vehicle.maxHealth, 5000);
    EXPECT_EQ(vehicle.team, 0);
    EXPECT_EQ(vehicle.weapons.ammoCount, -1);
    EXPECT_EQ(vehicle.GetX(), 1000);
    EXPECT_EQ(vehicle.GetY(), 2000);
    EXPECT_EQ(vehicle.model->vx, -200.0);
    EXPECT_EQ(vehicle.model->vy, 9.0);
    EXPECT_EQ(vehicle.model->heading, 270);
    EXPECT_EQ(vehicle.turret, 45.0f);
    EXPECT_EQ(vehicle.cargo.cargo, 7.5f);
    EXPECT_EQ(vehicle.health, 0x2345);
    EXPECT_TRUE(vehicle.underFire);
    EXPECT_TRUE(vehicle.firing);
}

// Record kind 2 differs from the agent's kind 0, so the agent is set up again as a tank of its own
// team 1, giving ruk_ images and tank presets before the record's values are applied.
TEST_F(Agents, RecordOfAnotherKindSetsUpWithTheAgentsOwnTeamFirst) {
    Vehicle vehicle;
    vehicle.Setup(1, 0, 0, 0, 0);
    StateRecord record;
    record.bytes[0] = 0;  // the record says team 0; the agent stays team 1
    record.bytes[1] = 4;
    // Puts may come in any order; offset 37 carries health 900 and offset 24 heading 10.
    record.Put32(4, 2).Put32(8, 64).Put32(12, 128).Put32(37, 900).Put32(24, 10);
    vehicle.UpdateFromRecord(record.Read());
    EXPECT_EQ(vehicle.kind, 2);
    EXPECT_EQ(vehicle.team, 1);
    EXPECT_EQ(BodyPath(vehicle), "bitmaps/game/ruk_tank_chassis.bmp");
    EXPECT_EQ(vehicle.model->motionType, MotionTank);
    EXPECT_EQ(vehicle.maxHealth, 10000);
    EXPECT_EQ(vehicle.cargo.cargoCapacity, 40.0f);
    EXPECT_EQ(vehicle.weapons.ammoMax, 10);
    // The record's own values overwrite the presets.
    EXPECT_EQ(vehicle.health, 900);
    EXPECT_EQ(vehicle.weapons.ammoCount, 4);
    EXPECT_EQ(vehicle.model->heading, 10);
    EXPECT_EQ(vehicle.GetX(), 64);
    EXPECT_EQ(vehicle.GetY(), 128);
}

// Only the low 16 bits are kept: 65537 is 0x10001, leaving 1, and 0x2FFFF leaves 0xFFFF.
// cargoTotal is copied as the float it is.
TEST_F(Agents, StatsKeepTheLow16BitsOfKillsAndDeaths) {
    Vehicle vehicle;
    wire::PlayerScoreRecord record;
    record.kills = 65537;
    record.deaths = 0x0002FFFF;
    record.cargoTotal = 12.25f;
    vehicle.SetStats(record);
    EXPECT_EQ(vehicle.kills, 1);
    EXPECT_EQ(vehicle.deaths, 0xFFFF);
    EXPECT_EQ(vehicle.cargoTotal, 12.25f);
}

TEST_F(Agents, MissileFliesAlongItsTruncatedHeading) {
    Missile missile(90.7f, 1);
    EXPECT_EQ(missile.model->heading, 90);
    EXPECT_EQ(missile.model->motionType, MotionMissile);
    EXPECT_EQ(missile.model->speed, 100.0);
    EXPECT_EQ(missile.GetX(), 1600);
    EXPECT_STREQ(missile.name, "Missile");
    EXPECT_EQ(missile.cellWidth, 20);
    EXPECT_EQ(missile.weapons.ownerTeam, 1);
    EXPECT_EQ(BodyPath(missile), "bitmaps\\game\\missile.bmp");
    EXPECT_EQ(TurretPath(missile), "bitmaps/game/buggy_turret.bmp");
    missile.SetX(500);
    missile.SetY(500);
    FrameDelta = 0.05f;
    EXPECT_FALSE(missile.Update(ControlBackward, 123.0f));
    EXPECT_EQ(missile.model->speed, 110.0);
    EXPECT_EQ(missile.GetX(), 500);
    EXPECT_EQ(missile.GetY(), 505);
    EXPECT_EQ(missile.turret, 0.0f);
    EXPECT_EQ(missile.Setup(0, 1, 0, 0, 0), 0);
    EXPECT_EQ(missile.model->motionType, MotionMissile);
}

// A team other than 0 or 1 is stored as given but leaves both sprites null, so Draw draws nothing.
TEST_F(Agents, MissileOfAnUnknownTeamHasNoImages) {
    for (int32_t team : {2, -1, 255}) {
        Missile missile(0.0f, team);
        EXPECT_EQ(missile.team, team);
        EXPECT_EQ(missile.sprites.body, nullptr);
        EXPECT_EQ(missile.sprites.turret, nullptr);
        EXPECT_FALSE(missile.sprites.Draw(0, 0, 10, 10, TheDisplay.screenRect));
    }
}

// Over 0.05 s, ControlForward takes a buggy from speed 0 to 16; Update returns true and, unlike a
// missile's, stores the turret angle passed in.
TEST_F(Agents, VehicleUpdateStepsItsModelAndKeepsTheTurret) {
    Vehicle vehicle;
    vehicle.Setup(0, 0, 0, 0, 0);
    FrameDelta = 0.05f;
    EXPECT_TRUE(vehicle.Update(ControlForward, 33.0f));
    EXPECT_EQ(vehicle.model->speed, 16.0);
    EXPECT_EQ(vehicle.turret, 33.0f);
}

// The 32-pixel cell at (100, 100) covers 100 to 132 with both ends inclusive: a rectangle starting
// at 132 touches, one starting at 133 misses, and one ending at 100 touches.
TEST_F(Agents, OverlapsUsesTheCellFromThePosition) {
    Vehicle vehicle;
    vehicle.Setup(0, 0, 100, 100, 0);  // cell 32
    EXPECT_TRUE(vehicle.Overlaps(RECT{132, 132, 200, 200}));
    EXPECT_FALSE(vehicle.Overlaps(RECT{133, 100, 200, 200}));
    EXPECT_TRUE(vehicle.Overlaps(RECT{0, 0, 100, 100}));
    // At 2147483640 the cell's far edge would pass INT32_MAX; the expected overlap with a
    // rectangle at the maximum shows the test does not want a wrapped result.
    vehicle.SetPosition(2147483640, 2147483640);
    EXPECT_TRUE(vehicle.Overlaps(RECT{2147483647, 2147483647, 2147483647, 2147483647}));
}

class AgentLists : public Agents {
protected:
    // The raw pointer is taken before ownership moves into the list and stays valid as long as the
    // list holds the agent.
    Agent* AddVehicle(AgentList& list, uint32_t id, const char* name) {
        auto vehicle = std::make_unique<Vehicle>();
        vehicle->SetName(name);
        vehicle->id = id;
        Agent* raw = vehicle.get();
        list.Add(std::move(vehicle));
        return raw;
    }
};

// Names are cut to 20 characters plus a terminator, and FindByName matches the whole stored name
// with case: the full 25-character name, the upper-case form and a 19-character prefix all miss.
TEST_F(AgentLists, NamesKeepTwentyCharactersAndMatchExactly) {
    AgentList list;
    const std::string longName = "abcdefghijklmnopqrstuvwxy";  // 25 characters
    Agent* agent = AddVehicle(list, 3, longName.c_str());
    EXPECT_EQ(std::string(agent->name), longName.substr(0, 20));
    EXPECT_EQ(agent->name[20], '\0');
    EXPECT_EQ(list.FindByName(longName), nullptr);
    EXPECT_EQ(list.FindByName(longName.substr(0, 20)), agent);
    EXPECT_EQ(list.FindByName("ABCDEFGHIJKLMNOPQRST"), nullptr);
    EXPECT_EQ(list.FindByName("abcdefghijklmnopqrs"), nullptr);
}

// Add puts each new agent at the head, so searches meet the newest first: of the two agents with
// id 1, FindById returns "three". A removal hands over ownership, clears next and relinks the
// neighbours; a miss returns null.
TEST_F(AgentLists, SearchesFromTheFrontAndRemovesAnyPosition) {
    AgentList list;
    Agent* first = AddVehicle(list, 1, "one");
    Agent* second = AddVehicle(list, 2, "two");
    Agent* third = AddVehicle(list, 1, "three");
    EXPECT_EQ(list.head, third);
    EXPECT_EQ(list.FindById(1), third);
    EXPECT_EQ(list.FindById(2), second);
    EXPECT_EQ(list.FindById(9), nullptr);
    EXPECT_EQ(list.FindByName("one"), first);

    EXPECT_EQ(list.RemoveById(9), nullptr);
    EXPECT_EQ(list.RemoveByName("nobody"), nullptr);
    std::unique_ptr<Agent> removed = list.RemoveById(2);  // the middle one
    EXPECT_EQ(removed.get(), second);
    EXPECT_EQ(removed->next, nullptr);
    EXPECT_EQ(third->next, first);
    removed = list.RemoveByName("three");  // the head
    EXPECT_EQ(removed.get(), third);
    EXPECT_EQ(list.head, first);
    removed = list.RemoveById(1);  // the last one
    EXPECT_EQ(removed.get(), first);
    EXPECT_EQ(list.head, nullptr);
}

// UpdateMissiles steps only ids of 20 and above: id 20 goes from 100 to 110, id 19 stays at 100,
// and the vehicle's speed of 50 is left alone. Each stepped missile writes one trace line.
TEST_F(AgentLists, UpdateMissilesStepsOnlyIdsAboveNineteenAndTracesEach) {
    AgentList list;
    auto steppedMissile = std::make_unique<Missile>(0.0f, 0);
    steppedMissile->id = 20;
    Agent* stepped = steppedMissile.get();
    auto heldMissile = std::make_unique<Missile>(0.0f, 0);
    heldMissile->id = 19;
    Agent* held = heldMissile.get();
    list.Add(std::move(steppedMissile));
    list.Add(std::move(heldMissile));
    Agent* vehicle = AddVehicle(list, 0, "driver");
    vehicle->model->speed = 50;

    FILE* trace = std::tmpfile();
    ASSERT_NE(trace, nullptr);
    TheErrorLog.traceStream = trace;
    FrameDelta = 0.05f;
    list.UpdateMissiles();
    // The stream is detached before it is closed, so the error log never keeps the closed FILE.
    TheErrorLog.traceStream = nullptr;

    EXPECT_EQ(stepped->model->speed, 110.0);
    EXPECT_EQ(held->model->speed, 100.0);
    EXPECT_EQ(vehicle->model->speed, 50.0);
    std::rewind(trace);
    char text[128] = {};
    const size_t length = std::fread(text, 1, sizeof text - 1, trace);
    std::fclose(trace);
    EXPECT_EQ(std::string(text, length), "<VeK_Agents line 1138> Update a missile\n");
}

// The list owns its agents and deletes them when it is destroyed. Whatever RemoveById(0) hands out
// is held by removed in the same scope, so the count of 2 covers both the list's agents and the
// removed one.
TEST_F(AgentLists, DestroyingTheListDeletesItsAgents) {
    struct CountedVehicle : Vehicle {
        explicit CountedVehicle(int* deleted) : deleted(deleted) {}
        ~CountedVehicle() override { ++*deleted; }
        int* deleted;
    };
    int deleted = 0;
    {
        AgentList list;
        list.Add(std::make_unique<CountedVehicle>(&deleted));
        list.Add(std::make_unique<CountedVehicle>(&deleted));
        std::unique_ptr<Agent> removed = list.RemoveById(0);
        EXPECT_EQ(deleted, 0);
    }
    EXPECT_EQ(deleted, 2);
}

}  // namespace
