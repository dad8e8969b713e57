// The in-process server fixture and its test arena.
#include "server_fixture.h"

#include <cstring>

#include "net/wire/lobby_layouts.h"
#include "server/rules.h"
#include "world/map_codes.h"
#include "world/tile_rules.h"

namespace server_test {
namespace {

// The field is 20 columns by 16 rows; the arena tests treat a tile as a 64-pixel square, so it
// spans 1280 by 1024 pixels.
constexpr int Columns = 20;
constexpr int Rows = 16;

// Packs the kind letter into the low byte and the team letter into the byte above it. For example,
// Code('D', 'M') = 0x44 | 0x4D << 8 = 0x4D44.
uint32_t Code(char kind, char team) {
    return static_cast<uint8_t>(kind) | static_cast<uint32_t>(static_cast<uint8_t>(team)) << 8;
}

// Wraps TileBlocksVehicle as a named function so that StartServer can hand it to the Arena as its
// blocking test.
bool Blocks(uint8_t tile) {
    return TileBlocksVehicle(tile);
}

}  // namespace

MapFileContents TestMap() {
    MapFileContents map;
    map.layer.rows = Rows;
    map.layer.columns = Columns;
    // Every cell starts as open ground; the loops below then overwrite only the rim and the wall
    // cells.
    map.layer.grid.assign(Columns * Rows, TileGroundFirst);
    for (int row = 0; row < Rows; ++row) {
        for (int column = 0; column < Columns; ++column) {
            // The rim is the outermost ring of cells. A cell's index is row * Columns + column, so
            // row 1, column 10 is index 30.
            const bool rim = row == 0 || column == 0 || row == Rows - 1 || column == Columns - 1;
            // The wall covers rows 1 to 5 only, so row 6 stays open and paths can pass below it.
            const bool wall = column == 10 && row >= 1 && row <= 5;
            if (rim) map.layer.grid[row * Columns + column] = TileVoid;
            if (wall) map.layer.grid[row * Columns + column] = TileRockFirst;
        }
    }
    // Team 0 gets the letter 'M' and team 1 gets 'R'. Each team gets three objects placed at the
    // header's DepotOf, RepairOf and SpotOf points.
    const char letters[2] = {'M', 'R'};
    for (int team = 0; team < 2; ++team) {
        map.objects.push_back({Code('D', letters[team]), DepotOf[team].x, DepotOf[team].y});
        map.objects.push_back({Code('R', letters[team]), RepairOf[team].x, RepairOf[team].y});
        map.objects.push_back({Code('S', letters[team]), SpotOf[team].x, SpotOf[team].y});
    }
    // The count must match the objects just pushed, which is 6 here.
    map.objectCount = static_cast<uint16_t>(map.objects.size());
    return map;
}

server::ServerConfig ServerFixture::QuickConfig() const {
    server::ServerConfig config;
    // A one-second countdown keeps the tests short, and the fixed seed makes the server's random
    // choices the same on every run.
    config.options.startDelay = 1.0;
    config.options.seed = 7;
    return config;
}

void ServerFixture::StartServer(server::ServerConfig config) {
    // Any address or port the caller set is overwritten. Port 0 lets the system pick a free port,
    // which is read back through Port().
    config.options.bind = "127.0.0.1";
    config.options.port = 0;
    // server_ is given *arena_. Members are destroyed in reverse order of declaration, so server_
    // goes before arena_.
    arena_ = std::make_unique<server::Arena>(TestMap(), Blocks, "TEST.map");
    server_ = std::make_unique<server::Server>(config, *arena_, log_);
    std::string error;
    // A failing ASSERT here returns only from StartServer, not from the calling test.
    ASSERT_TRUE(server_->Listen(error)) << error;
    Settle();
}

void ServerFixture::Settle() {
    // Three rounds of server service and client pumping let a short exchange of messages finish
    // without the virtual time now_ changing.
    for (int pass = 0; pass < 3; ++pass) {
        server_->Service(now_);
        for (auto& client : clients_) client->Pump();
    }
}

void ServerFixture::Step(int ticks) {
    for (int i = 0; i < ticks; ++i) {
        // The clock moves before servicing, so each Service call of the loop sees a time one tick
        // later than the last, starting from 1000.0.
        now_ += server::TickSeconds;
        Settle();
    }
}

void ServerFixture::StepSeconds(double seconds) {
    Step(server::Ticks(seconds));
}

TestClient& ServerFixture::Join(const char* name) {
    // The clients are held by unique_ptr, so the reference returned here stays valid as clients_
    // grows.
    clients_.push_back(std::make_unique<TestClient>());
    // EXPECT rather than ASSERT: a client the server refuses is still returned, and the refusal
    // tests rely on that.
    EXPECT_TRUE(clients_.back()->Join(server_->Port(), name));
    Settle();
    return *clients_.back();
}

void ServerFixture::Enlist(TestClient& client, uint8_t team) {
    wire::TeamMessage message;
    message.team = team;
    ASSERT_TRUE(client.Send(message));
    // The start count is taken before stepping. The loop then runs at most 400 ticks, stopping as
    // soon as a new game-start message arrives.
    const int starts = client.Count(wire::MsgGameStart);
    for (int tick = 0; tick < 400 && client.Count(wire::MsgGameStart) == starts; ++tick) Step();
    ASSERT_GT(client.Count(wire::MsgGameStart), starts) << "the game did not start";
}

int ServerFixture::SlotOf(const char* name) const {
    const server::PlayerTable& players = server_->Host().Players();
    // A linear scan of all slots; the result is -1 when no slot in use carries that name.
    for (int slot = 0; slot < server::SlotCount; ++slot) {
        if (players[slot].inUse && std::strcmp(players[slot].name, name) == 0) return slot;
    }
    return -1;
}

}  // namespace server_test
