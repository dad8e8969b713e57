// Fuzzes the game host with a client's byte stream: cut into messages as the server cuts it, the
// first taken as the join, the rest handled one by one with ticks between them, in a small arena
// with bots so that enlisting starts a game at once and controls drive a vehicle through it.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>

#include "net/wire/byte_io.h"
#include "net/wire/layout.h"
#include "net/wire/lobby_layouts.h"
#include "net/wire/message_cutter.h"
#include "server/host.h"
#include "world/map_file.h"
#include "world/tile_rules.h"

namespace {

// Discards every message the host sends and only adds up its byte count, so the host runs with no
// network at all; admissions are ignored.
class NullOutbox : public server::Outbox {
public:
    void Send(int, std::span<const char> bytes) override { sent += bytes.size(); }
    void Admitted(int) override {}
    size_t sent = 0;
};

// Built once per process by the static's initializer and shared by every run, while each run
// builds a fresh GameHost over it.
const server::Arena& FuzzArena() {
    static const server::Arena arena = [] {
        MapFileContents map;
        map.layer.rows = 12;
        map.layer.columns = 12;
        map.layer.grid.assign(144, TileGroundFirst);
        // Turns the outer ring of the 12 by 12 ground grid to void: for i = 3 it sets cell 3 (top
        // row), 135 (bottom row), 36 (left column) and 47 (right column).
        for (int i = 0; i < 12; ++i) {
            map.layer.grid[i] = map.layer.grid[132 + i] = TileVoid;
            map.layer.grid[i * 12] = map.layer.grid[i * 12 + 11] = TileVoid;
        }
        // A single rock tile at row 5, column 6, which is cell 5 * 12 + 6 = 66.
        map.layer.grid[5 * 12 + 6] = TileRockFirst;
        // Each code packs two letters into one number, the first letter in the low byte, so 'D' |
        // 'M' << 8 has 'D' low and 'M' high; each of 'D', 'R' and 'S' appears once with 'M' and
        // once with 'R'.
        map.objects = {{'D' | 'M' << 8, 64, 64},   {'D' | 'R' << 8, 640, 640},
                       {'R' | 'M' << 8, 64, 640},  {'R' | 'R' << 8, 640, 64},
                       {'S' | 'M' << 8, 200, 380}, {'S' | 'R' << 8, 500, 380}};
        // The arena is handed TileBlocksVehicle as its test for whether a tile blocks.
        return server::Arena(
            map, [](uint8_t tile) { return TileBlocksVehicle(tile); }, "FUZZ");
    }();
    return arena;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    server::ServerOptions options;
    // With three bots and no start delay, a joined player who enlists can start a game without
    // waiting; the seed is fixed at 1 for every run.
    options.bots = 3;
    options.startDelay = 0.0;
    options.scoreTotal = 40;
    options.timeLimit = 30.0;
    options.seed = 1;
    server::ServerLog log(server::LogLevel::Error, nullptr);
    NullOutbox outbox;
    server::GameHost host(options, FuzzArena(), outbox, log);

    wire::MessageCutter cutter(wire::ClientMessageSize);
    double now = 0.0;
    int slot = -1;
    size_t at = 0;
    // Copies the input in chunks no larger than the cutter's free space, then drains every whole
    // message before reading more.
    while (at < size) {
        std::span<char> space = cutter.ReadSpace();
        const size_t count = std::min(space.size(), size - at);
        std::memcpy(space.data(), data + at, count);
        cutter.Received(static_cast<int>(count));
        at += count;
        std::span<const char> message;
        wire::MessageCutter::Cut cut;
        while ((cut = cutter.Next(message)) == wire::MessageCutter::Cut::Whole) {
            if (slot < 0) {
                // The first whole message must be a join: its first four bytes are read as the
                // type, and any other type ends the run.
                wire::WireReader reader(message.first(4));
                if (reader.I32() != wire::MsgJoin) return 0;
                wire::JoinRequest join;
                wire::Decode(message, join);
                // A negative slot means the host refused the join, and the run ends.
                slot = host.Join(join, now).slot;
                if (slot < 0) return 0;
                continue;
            }
            // A message the host rejects makes the player leave and ends the run.
            if (!host.Handle(slot, message, now)) {
                host.Leave(slot, now);
                return 0;
            }
            // Two ticks between messages advance the clock by 2 * TickSeconds, so each message is
            // followed by simulated time.
            for (int tick = 0; tick < 2; ++tick) {
                now += server::TickSeconds;
                host.Tick(now);
            }
        }
        // An Unknown cut stops feeding the rest of the input; a partial message keeps the loop
        // reading.
        if (cut == wire::MessageCutter::Cut::Unknown) break;
    }
    // The leave and a final tick one second later let the host process the departure before it is
    // destroyed.
    if (slot >= 0) host.Leave(slot, now);
    host.Tick(now + 1.0);
    return 0;
}
