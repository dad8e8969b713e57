// The real server in-process on a virtual clock, on a small arena made for the tests, with
// headless protocol clients on loopback. The test decides when time passes, so every tick is
// exact and a 15-second silence takes no real time.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "server/arena.h"
#include "server/server.h"
#include "test_client.h"
#include "world/map_file.h"

namespace server_test {

// A 20 x 16 tile field: open ground inside a blocking rim, a rock wall at column 10 (rows 1 to 5),
// each team's depot, repair point and spawn spot on its own side.
MapFileContents TestMap();

// Where the test map puts things (top-left corners of 64-pixel squares, and spot points).
constexpr server::Point DepotOf[2] = {{128, 768}, {1088, 768}};
constexpr server::Point RepairOf[2] = {{128, 128}, {1088, 128}};
constexpr server::Point SpotOf[2] = {{288, 544}, {992, 544}};

class ServerFixture : public ::testing::Test {
protected:
    // Starts listening on a free loopback port with `config` (port and address are set here).
    void StartServer(server::ServerConfig config = server::ServerConfig{});
    server::ServerConfig QuickConfig() const;

    // Lets the server handle what the clients sent, without time passing, and lets the clients
    // read the answers.
    void Settle();
    // Advances the virtual clock by `ticks` ticks, one at a time, with Settle after each.
    void Step(int ticks = 1);
    void StepSeconds(double seconds);

    // Connects, joins with `name` and settles.
    TestClient& Join(const char* name);
    // Enlists the client and runs the countdown until the game starts.
    void Enlist(TestClient& client, uint8_t team);
    int SlotOf(const char* name) const;

    server::ServerLog log_{server::LogLevel::Error, stderr};
    std::unique_ptr<server::Arena> arena_;
    std::unique_ptr<server::Server> server_;
    std::vector<std::unique_ptr<TestClient>> clients_;
    double now_ = 1000.0;
};

}  // namespace server_test
