// Units of the server: option parsing, the arena's tiles and paths, and bots playing a match.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "server/arena.h"
#include "server/bots.h"
#include "server/map_loader.h"
#include "server/match.h"
#include "server/options.h"
#include "server_fixture.h"
#include "world/tile_rules.h"

namespace server_test {
namespace {

struct OptionCase {
    std::vector<const char*> args;
    bool ok;
    // check is used only to label a failure.
    const char* check;  // which field the case looks at, for the message
};

TEST(ServerOptionsTest, ParsesEveryOptionAndRefusesBadValues) {
    const OptionCase cases[] = {
        {{"--bind", "127.0.0.1", "--port", "4000", "--bots", "7"}, true, "bind, port, bots"},
        {{"--score-total", "50", "--start-delay", "2.5", "--time-limit", "0"},
         true,
         "scores, times"},
        {{"--max-players", "4", "--log-level", "debug", "--map", "x.map"}, true, "limits, log"},
        {{"--bots", "17"}, false, "more bots than slots"},
        {{"--max-players", "17"}, false, "more than 16 players"},
        {{"--max-players", "3", "--bots", "4"}, false, "bots over the limit"},
        {{"--port", "70000"}, false, "port out of range"},
        {{"--port", "12ab"}, false, "port not a number"},
        {{"--start-delay", "-1"}, false, "negative delay"},
        {{"--log-level", "loud"}, false, "unknown level"},
        {{"--bots"}, false, "missing value"},
        {{"--colour", "red"}, false, "unknown option"},
    };
    for (const OptionCase& c : cases) {
        // The program name goes first, as argv[0].
        std::vector<const char*> argv = {"veldrun-server"};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        server::ServerOptions options;
        bool help = false;
        std::string error;
        EXPECT_EQ(
            server::ParseOptions(static_cast<int>(argv.size()), argv.data(), options, help, error),
            c.ok)
            << c.check << ": " << error;
        // A successful parse must leave error empty.
        if (c.ok) {
            EXPECT_TRUE(error.empty());
        }
    }
    // One parse carrying --help still succeeds and sets help. The port, which is not given, keeps
    // its default of 31338.
    const char* argv[] = {"veldrun-server", "--bind", "127.0.0.1",   "--bots", "7",
                          "--start-delay",  "2.5",    "--log-level", "warn",   "--help"};
    server::ServerOptions options;
    bool help = false;
    std::string error;
    // 10 is the number of entries in argv above.
    ASSERT_TRUE(server::ParseOptions(10, argv, options, help, error));
    EXPECT_TRUE(help);
    EXPECT_EQ(options.bind, "127.0.0.1");
    EXPECT_EQ(options.port, 31338);
    EXPECT_EQ(options.bots, 7);
    EXPECT_DOUBLE_EQ(options.startDelay, 2.5);
    EXPECT_EQ(options.logLevel, server::LogLevel::Warn);
    // Every option the parser accepts must appear in the help text.
    for (const char* name : {"--bind", "--port", "--map", "--bots", "--score-total",
                             "--start-delay", "--time-limit", "--max-players", "--log-level"}) {
        EXPECT_NE(server::HelpText().find(name), std::string::npos) << name;
    }
}

class ArenaTest : public ::testing::Test {
protected:
    server::Arena arena_{TestMap(), [](uint8_t tile) { return TileBlocksVehicle(tile); },
                         "TEST.map"};
};

// Each case is a square box with its top-left corner at (x, y). Tile 1 starts at pixel 64, so x =
// 63 touches the rim. A 64-pixel box at x = 576 ends exactly where column 10 begins at 640, and x
// = 577 overlaps it. Row 6 starts at y = 384, so y = 383 overlaps row 5 of the wall. x = 1216 is
// column 19, the right rim.
TEST_F(ArenaTest, BoxesAreBlockedByTheRimTheWallAndTheMapEdge) {
    struct Case {
        int32_t x, y, size;
        bool blocked;
    } cases[] = {
        {64, 64, 48, false},                         // inside the rim
        {63, 64, 48, true},                          // one pixel into the rim
        {576, 64, 64, false},                        // the tile left of the wall, whole
        {577, 64, 64, true},                         // one pixel into the wall at column 10
        {640, 384, 48, false},                       // below the wall (row 6)
        {640, 383, 48, true},  {-5, 200, 32, true},  // off the map
        {1216, 200, 32, true},                       // the right rim
    };
    for (const Case& c : cases) {
        EXPECT_EQ(arena_.BoxBlocked(c.x, c.y, c.size), c.blocked)
            << c.x << "," << c.y << " size " << c.size;
    }
    // y = 200 lies in row 3, where the wall blocks column 10. y = 500 lies in row 7, below the
    // wall's end.
    EXPECT_TRUE(arena_.LineBlocked({500, 200}, {800, 200}));
    EXPECT_FALSE(arena_.LineBlocked({500, 500}, {800, 500}));
}

TEST_F(ArenaTest, PathsGoRoundTheWall) {
    std::vector<int32_t> distance;
    std::vector<int32_t> queue;
    // The target is the centre of tile (11, 2). distance and queue are work buffers that
    // DistancesTo fills.
    arena_.DistancesTo({11 * 64 + 32, 2 * 64 + 32}, distance, queue);  // just right of the wall
    EXPECT_EQ(distance[static_cast<size_t>(arena_.TileIndex({11 * 64 + 32, 2 * 64 + 32}))], 0);
    // From just left of the wall the way leads down past its end at row 5 and back up: 1 + 4 + 1
    // + 4.
    EXPECT_EQ(distance[static_cast<size_t>(arena_.TileIndex({9 * 64 + 32, 2 * 64 + 32}))], 10);
    // The wall tile itself is unreachable and is marked -1.
    EXPECT_EQ(distance[static_cast<size_t>(arena_.TileIndex({10 * 64 + 32, 2 * 64 + 32}))], -1);
    EXPECT_EQ(arena_.Spawns(0).size(), 1u);
    EXPECT_EQ(arena_.Depots(1).size(), 1u);
}

// Messages of a match with only bots go nowhere.
class NoChannel : public server::GameChannel {
public:
    // Both overrides discard their bytes, so a match with only bots can run without sockets.
    void ToGame(std::span<const char>) override {}
    void ToPlayer(int, std::span<const char>) override {}
};

// Six bots on a map for two minutes of game time: they must deliver cargo and destroy vehicles.
void PlayBots(const server::Arena& arena, const char* what) {
    server::PlayerTable players{};
    // Six bot slots alternate teams and cycle through nextKind values 0, 1 and 2.
    for (int slot = 0; slot < 6; ++slot) {
        players[slot].inUse = players[slot].bot = players[slot].inGame = true;
        players[slot].team = static_cast<uint8_t>(slot % 2);
        players[slot].nextKind = slot % 3;
    }
    // A fixed seed makes every run of the bots play out the same way.
    std::mt19937 random(3);
    NoChannel channel;
    server::Match match(arena, players, channel, random, 1000000);
    std::array<server::BotBrain, server::SlotCount> brains{};
    // Begin comes first, then each slot enters before the first tick.
    match.Begin();
    for (int slot = 0; slot < 6; ++slot) match.Enter(slot);
    for (int tick = 0; tick < server::Ticks(120.0); ++tick) {
        // On every tick, all six brains act on the current match before it advances.
        for (int slot = 0; slot < 6; ++slot) brains[slot].Think(match, slot, players[slot], random);
        match.Tick();
    }
    int deliveries = 0;
    int kills = 0;
    for (int slot = 0; slot < 6; ++slot) {
        deliveries += match.Vehicle(slot).deliveries;
        kills += match.Vehicle(slot).kills;
    }
    EXPECT_GT(deliveries, 2);
    EXPECT_GT(kills, 0);
    std::printf("%s, two minutes of six bots: %d deliveries, %d kills, scores %.0f to %.0f\n", what,
                deliveries, kills, match.TeamScore(0), match.TeamScore(1));
}

TEST_F(ArenaTest, BotsFetchCargoDeliverItAndFight) {
    PlayBots(arena_, "test map");
}

TEST(GeneratedMapTest, TheServerReadsItAndBotsPlayOnIt) {
    std::string error;
    // VELDRUN_RUN_DIR is a macro supplied by the build.
    const auto arena = server::LoadArena(VELDRUN_RUN_DIR "/maps/VK00.map", error);
    ASSERT_NE(arena, nullptr) << error;
    for (int team = 0; team < 2; ++team) {
        EXPECT_FALSE(arena->Spawns(team).empty());
        EXPECT_FALSE(arena->Depots(team).empty());
        EXPECT_FALSE(arena->Repairs(team).empty());
        for (server::Point spot : arena->Spawns(team)) {
            // Every spawn spot must fit a 48-pixel box.
            EXPECT_FALSE(arena->BoxBlocked(spot.x, spot.y, 48))
                << "a tank does not fit at a spawn spot";
        }
    }
    EXPECT_FALSE(arena->CargoFields().empty());
    PlayBots(*arena, "VK00.map");
}

}  // namespace
}  // namespace server_test
