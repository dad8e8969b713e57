// Load on the real clock: sixteen clients in humvees firing missiles for a while
// (VELDRUN_LOAD_SECONDS, 8 by default; run it longer by hand), every client receiving states at the
// tick rate.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "net/wire/game_layouts.h"
#include "net/wire/lobby_layouts.h"
#include "server/rules.h"
#include "server/server.h"
#include "server_fixture.h"

namespace server_test {
namespace {

using Clock = std::chrono::steady_clock;

// With the variable unset the run lasts 8 s. atof returns 0 for text it cannot read, which also
// falls back to 8, and values are capped at 600. For example, "30" gives 30, "abc" gives 8 and
// "9999" gives 600.
double LoadSeconds() {
    const char* text = std::getenv("VELDRUN_LOAD_SECONDS");
    const double seconds = text != nullptr ? std::atof(text) : 8.0;
    return seconds > 0.0 ? std::min(seconds, 600.0) : 8.0;
}

bool Bool(uint32_t bits) {
    return bits != 0;
}

TEST(ServerLoadTest, SixteenFiringClientsAllGetStatesAtTheTickRate) {
    server::ServerLog log(server::LogLevel::Warn, stderr);
    const server::Arena arena(
        TestMap(), [](uint8_t tile) { return tile < 13 || (tile >= 33 && tile <= 48); },
        "TEST.map");
    server::ServerConfig config;
    config.options.bind = "127.0.0.1";
    config.options.port = 0;
    config.options.startDelay = 0.5;
    config.options.scoreTotal = 1000000;  // no team wins while the test runs
    config.options.timeLimit = 0.0;
    config.options.seed = 11;
    server::Server server(config, arena, log);
    std::string error;
    ASSERT_TRUE(server.Listen(error)) << error;
    std::atomic<bool> stop{false};
    // The server runs on its own thread on the real clock until stop is set; the test sets stop
    // and joins the thread before the server goes out of scope.
    std::thread loop([&] { server.Run(stop); });

    std::vector<std::unique_ptr<TestClient>> clients;
    for (int i = 0; i < server::SlotCount; ++i) {
        clients.push_back(std::make_unique<TestClient>());
        TestClient& client = *clients.back();
        ASSERT_TRUE(client.Join(server.Port(), ("Load" + std::to_string(i)).c_str()));
        ASSERT_TRUE(client.WaitFor(wire::MsgRoster, 2000));
        // Messages are counted but not stored, so a long run does not pile them up in memory.
        client.KeepMessages(false);
        wire::TeamMessage team;
        // Clients alternate teams by index, giving eight on each side.
        team.team = static_cast<uint8_t>(i % 2);
        ASSERT_TRUE(client.Send(team));
    }
    for (auto& client : clients) ASSERT_TRUE(client->WaitFor(wire::MsgGameStart, 3000));

    const double seconds = LoadSeconds();
    // States are counted from this point, so those sent during the countdown are left out.
    std::vector<int> statesAtStart;
    for (auto& client : clients) {
        client->Pump();
        statesAtStart.push_back(client->Received(wire::MsgPlayerStates));
    }
    const auto start = Clock::now();
    const auto end = start + std::chrono::duration<double>(seconds);
    int frame = 0;
    while (Clock::now() < end) {
        for (size_t i = 0; i < clients.size(); ++i) {
            TestClient& client = *clients[i];
            ASSERT_TRUE(client.Pump()) << "client " << i << " was dropped";
            wire::ControlsMessage controls;
            // Each client holds forward and both fire buttons, and switches between turning left
            // and right every 40 frames.
            controls.flags = ControlForward |
                             (Bool(frame / 40 % 2) ? ControlTurnLeft : ControlTurnRight) |
                             server::GunButton | server::RoundButton;
            // Aims spread by client and sweep with time. For example, client 3 at frame 10 gets
            // (70 + 135) % 360 = 205.
            controls.aim = static_cast<float>((frame * 7 + i * 45) % 360);
            ASSERT_TRUE(client.Send(controls));
        }
        if (frame % 180 == 0) {
            // A keep-alive every 180 frames, on top of the controls sent every frame.
            for (auto& client : clients) ASSERT_TRUE(client->Send(wire::KeepAliveMessage{}));
        }
        ++frame;
        // The 16 ms sleep paces the loop at roughly 60 frames a second, less the time the loop
        // itself takes.
        std::this_thread::sleep_for(std::chrono::milliseconds(16));
    }
    const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
    int fewest = 1 << 30;
    int missiles = 0;
    for (size_t i = 0; i < clients.size(); ++i) {
        clients[i]->Pump();
        // fewest takes the slowest client's count of states received since the start; missiles
        // takes the largest spawn count any one client saw.
        fewest = std::min(fewest, clients[i]->Received(wire::MsgPlayerStates) - statesAtStart[i]);
        missiles = std::max(missiles, clients[i]->Received(wire::MsgMissileSpawn));
    }
    // The server thread must be stopped and joined before its Stats are read below.
    stop = true;
    loop.join();

    const double tickRate = 1.0 / server::TickSeconds;
    std::printf(
        "load: %.1f s, %d missiles fired, fewest states %d (%.1f a second, tick rate %.1f), "
        "worst tick work %.0f us\n",
        elapsed, missiles, fewest, fewest / elapsed, tickRate, server.Stats().worstTickWork * 1e6);
    RecordProperty("missiles", missiles);
    RecordProperty("worst_tick_work_us", static_cast<int>(server.Stats().worstTickWork * 1e6));
    // The slowest client must receive states at 90% of the tick rate or better.
    EXPECT_GE(fewest / elapsed, tickRate * 0.9);
    // Every client fires its ten rounds and then one every 4 s as they come back (fewer while its
    // vehicle is a wreck).
    EXPECT_GE(missiles, server::SlotCount * 8 + static_cast<int>(seconds / 4.0) * 8);
}

}  // namespace
}  // namespace server_test
