// One server tick with sixteen players (bots driving and shooting), 50 missiles and 40 items, as
// a share of the tick's length and as a ratio to a baseline measured in the same run: building the
// tick's player states and copying them to sixteen clients, the least any tick does.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <random>
#include <vector>

#include "net/wire/layout.h"
#include "server/arena.h"
#include "server/bots.h"
#include "server/match.h"
#include "world/map_file.h"
#include "world/tile_rules.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int Columns = 48;
constexpr int Rows = 40;
constexpr size_t Missiles = 50;
constexpr size_t Items = 40;

// A walled field with a few rock ridges, both teams' depots, repair points and spawn spots.
MapFileContents BenchMap() {
    MapFileContents map;
    map.layer.rows = Rows;
    map.layer.columns = Columns;
    map.layer.grid.assign(Columns * Rows, TileGroundFirst);
    for (int row = 0; row < Rows; ++row) {
        for (int column = 0; column < Columns; ++column) {
            const bool rim = row == 0 || column == 0 || row == Rows - 1 || column == Columns - 1;
            const bool ridge = column % 12 == 6 && row % 10 > 2;
            if (rim || ridge) map.layer.grid[row * Columns + column] = TileRockFirst;
        }
    }
    const char letters[2] = {'M', 'R'};
    for (int team = 0; team < 2; ++team) {
        const int32_t x = team == 0 ? 128 : (Columns - 3) * 64;
        auto code = [&](char kind) {
            return static_cast<uint32_t>(kind) | static_cast<uint32_t>(letters[team]) << 8;
        };
        map.objects.push_back({code('D'), x, 20 * 64});
        map.objects.push_back({code('R'), x, 5 * 64});
        map.objects.push_back({code('S'), x + 32, 30 * 64 + 32});
    }
    return map;
}

// Counts what the match sends, as a server with sixteen clients would copy it out.
class CopyingChannel : public server::GameChannel {
public:
    void ToGame(std::span<const char> bytes) override {
        for (auto& client : clients_) std::memcpy(client.data(), bytes.data(), bytes.size());
        benchmark::ClobberMemory();
    }
    void ToPlayer(int, std::span<const char>) override {}

private:
    std::array<std::array<char, wire::LargestMessageSize>, server::SlotCount> clients_{};
};

void BM_ServerTick(benchmark::State& state) {
    const server::Arena arena(
        BenchMap(), [](uint8_t tile) { return TileBlocksVehicle(tile); }, "BENCH");
    server::PlayerTable players{};
    for (int slot = 0; slot < server::SlotCount; ++slot) {
        players[slot].inUse = true;
        players[slot].bot = true;
        players[slot].inGame = true;
        players[slot].team = static_cast<uint8_t>(slot % 2);
        players[slot].nextKind = slot % 3;
        std::snprintf(players[slot].name, sizeof players[slot].name, "Bench%d", slot);
    }
    std::mt19937 random(5);
    CopyingChannel channel;
    server::Match match(arena, players, channel, random, 1000000);
    std::array<server::BotBrain, server::SlotCount> brains{};
    match.Begin();
    for (int slot = 0; slot < server::SlotCount; ++slot) match.Enter(slot);

    wire::PlayerStatesMessage states;
    double subject = 0.0;
    double baseline = 0.0;
    for (auto _ : state) {
        // Keep the load steady: 50 missiles in flight and 40 items on the map.
        for (int slot = 0; match.Missiles().size() < Missiles;
             slot = (slot + 1) % server::SlotCount) {
            server::SlotVehicle& vehicle = match.MutableVehicle(slot);
            if (!vehicle.Alive() || vehicle.kind == 0) continue;
            vehicle.ammo = 10;
            vehicle.reloadTicks = 0;
            players[slot].aim = static_cast<float>(random() % 360);
            match.FireRound(slot);
        }
        while (match.Items().size() < Items) {
            const server::Point at = arena.FreeTiles()[random() % arena.FreeTiles().size()];
            match.SpawnItem(server::ItemCargo, {at.x - 16, at.y - 16}, false);
        }
        const Clock::time_point start = Clock::now();
        for (int slot = 0; slot < server::SlotCount; ++slot)
            brains[slot].Think(match, slot, players[slot], random);
        match.Tick();
        const Clock::time_point ticked = Clock::now();
        channel.ToGame(wire::Encode(states));
        const Clock::time_point done = Clock::now();
        subject += std::chrono::duration<double>(ticked - start).count();
        baseline += std::chrono::duration<double>(done - ticked).count();
    }
    const double iterations = static_cast<double>(state.iterations());
    state.counters["core_share_pct"] = subject / iterations / server::TickSeconds * 100.0;
    state.counters["tick_per_baseline"] = subject / baseline;
}
BENCHMARK(BM_ServerTick)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
