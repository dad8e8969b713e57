// Faults between the real client and the real server that a player must survive: the server killed
// in the middle of a game, the server restarted while the client waits in the lobby, and a network
// with delay and loss between the two.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <string>

#include "e2e_session.h"

namespace {

using testing_support::Screenshot;
using namespace e2e;
using Clock = std::chrono::steady_clock;

constexpr uint32_t kLoopback = 0x7F000001;

// The join page with the one-button dialog of a lost connection over it.
bool ConnectionLostShown(const Screenshot& s) {
    return AllNear(s, {{300, 100, 0xD49854}}) && BrightPixels(s, 225, 225, 575, 240, 0x80) > 20 &&
           !AllNear(s, {{250, 340, 0x3B4755}});
}

// The game's view with the client's own (Moren) vehicle in its middle.
bool OwnVehicleShown(const Screenshot& s) {
    return BluePixels(s, 480, 280, 520, 320) > 20;
}

// From the main menu into the lobby of `address`, enlisted with Moren, until the game shows.
void PlayUntilTheGame(ClientRun& run, ServerRun& server, const std::string& address) {
    ASSERT_TRUE(run.WaitForMenu());
    ASSERT_TRUE(run.Join("pilot", address));
    ASSERT_TRUE(run.WaitForLobby(20.0));
    run.player.Click(75, 575);
    ASSERT_TRUE(server.WaitForLog("game start", 30.0)) << server.Log();
    ASSERT_TRUE(run.x.WaitFor(OwnVehicleShown, 30.0, &run.shot)) << "no game";
}

// Waits for the lost-connection dialog; the seconds it took from `since`, or -1.
double SecondsUntilConnectionLost(ClientRun& run, Clock::time_point since) {
    if (!run.x.WaitFor(ConnectionLostShown, 40.0, &run.shot)) return -1.0;
    return std::chrono::duration<double>(Clock::now() - since).count();
}

// The lost connection's OK, then Connect with the texts the join page kept, into the lobby.
void JoinAgain(ClientRun& run, ServerRun& server, size_t logFrom) {
    run.player.HomeCursor();
    run.player.Click(400, 348);
    ASSERT_TRUE(run.x.WaitFor([](const Screenshot& s) { return !ConnectionLostShown(s); }, 10.0,
                              &run.shot));
    KeepShot(run.shot, "fault_join_page");
    run.Connect();
    ASSERT_TRUE(server.WaitForLog("join: pilot", 20.0, logFrom))
        << server.Log() << "\nthe client said: " << run.Output();
    ASSERT_TRUE(run.WaitForLobby(20.0));
}

TEST(ServerFaults, KilledMidGameIsReportedAfterTheSilenceAndTheClientJoinsItsSuccessor) {
    ServerRun server({"--bots", "1", "--start-delay", "1", "--time-limit", "0"});
    ASSERT_TRUE(server.Start()) << server.Log();
    ClientRun run;
    ASSERT_TRUE(run.x.Ready()) << "Xvfb did not start";
    ASSERT_NO_FATAL_FAILURE(PlayUntilTheGame(run, server, server.DottedAddress()));

    server.Stop(SIGKILL);
    const Clock::time_point killed = Clock::now();
    const double seconds = SecondsUntilConnectionLost(run, killed);
    KeepShot(run.shot, "fault_killed");
    ASSERT_GE(seconds, 0.0) << "no lost-connection dialog";
    EXPECT_GE(seconds, 14.0) << "the client gave up before 15 s of silence";

    const size_t logFrom = server.Log().size();
    ASSERT_TRUE(server.Start()) << server.Log();
    ASSERT_NO_FATAL_FAILURE(JoinAgain(run, server, logFrom));
}

TEST(ServerFaults, RestartedWhileTheClientWaitsInTheLobby) {
    ServerRun server({"--bots", "2"});
    ASSERT_TRUE(server.Start()) << server.Log();
    ClientRun run;
    ASSERT_TRUE(run.x.Ready()) << "Xvfb did not start";
    ASSERT_TRUE(run.WaitForMenu());
    ASSERT_TRUE(run.Join("pilot", server.DottedAddress()));
    ASSERT_TRUE(run.WaitForLobby(20.0));

    server.Stop(SIGTERM);
    const Clock::time_point stopped = Clock::now();
    const size_t logFrom = server.Log().size();
    ASSERT_TRUE(server.Start()) << server.Log();
    const double seconds = SecondsUntilConnectionLost(run, stopped);
    ASSERT_GE(seconds, 0.0) << "no lost-connection dialog";
    EXPECT_GE(seconds, 14.0);
    ASSERT_NO_FATAL_FAILURE(JoinAgain(run, server, logFrom));
    // The new server's bots are listed.
    EXPECT_TRUE(run.x.WaitFor(
        [](const Screenshot& s) {
            return BrightPixels(s, 15, 195, 135, 207, 0x80) > 10 &&
                   BrightPixels(s, 665, 195, 785, 207, 0x80) > 10;
        },
        10.0, &run.shot));
}

// A network namespace of the test's own with delay and loss on its loopback.
class LossyNetwork {
public:
    LossyNetwork() : name_("veldrun-e2e-" + std::to_string(::getpid())) {
        created_ =
            Run("ip netns add " + name_) && Run("ip netns exec " + name_ + " ip link set lo up");
        impaired_ = created_ && Run("ip netns exec " + name_ +
                                    " tc qdisc add dev lo root netem delay 40ms 10ms loss 3%");
    }
    ~LossyNetwork() {
        if (created_) Run("ip netns del " + name_);
    }
    bool Created() const { return created_; }
    bool Impaired() const { return impaired_; }
    std::vector<std::string> Prefix() const { return {"ip", "netns", "exec", name_}; }

private:
    static bool Run(const std::string& command) {
        return std::system((command + " >/dev/null 2>&1").c_str()) == 0;
    }
    std::string name_;
    bool created_ = false;
    bool impaired_ = false;
};

TEST(ServerFaults, DelayAndLossBetweenClientAndServerKeepTheGamePlaying) {
    LossyNetwork network;
    if (!network.Created()) {
        GTEST_SKIP() << "no network namespace could be created here (needs root and ip netns)";
    }
    if (!network.Impaired()) {
        GTEST_SKIP() << "this kernel has no netem queueing discipline (CONFIG_NET_SCH_NETEM), "
                        "so no delay and loss can be put between client and server here";
    }
    ServerRun server({"--bots", "3", "--start-delay", "1", "--time-limit", "0"}, network.Prefix(),
                     kLoopback);
    ASSERT_TRUE(server.Start()) << server.Log();
    ClientRun run({}, network.Prefix());
    ASSERT_TRUE(run.x.Ready()) << "Xvfb did not start";
    ASSERT_NO_FATAL_FAILURE(PlayUntilTheGame(run, server, DottedAddress(kLoopback)));

    // Driving in circles still scrolls the view, and for 20 s the game goes on without losing
    // the server.
    const Clock::time_point until = Clock::now() + std::chrono::seconds(20);
    run.x.XDoTool("keydown w keydown d");
    int changedShots = 0;
    Screenshot previous = run.x.Capture();
    while (Clock::now() < until) {
        Screenshot shot = run.x.Capture();
        ASSERT_FALSE(ConnectionLostShown(shot)) << "the connection was lost";
        int changed = 0;
        for (int y = 40; y < 560; y += 8) {
            for (int x = 210; x < 790; x += 8)
                changed += !Near(shot.Pixel(x, y), previous.Pixel(x, y));
        }
        changedShots += changed > 500;
        previous = shot;
        testing_support::SleepSeconds(0.5);
    }
    run.x.XDoTool("keyup d keyup w");
    EXPECT_GE(changedShots, 3) << "the view hardly moved";
    EXPECT_EQ(server.Log().find("dropped"), std::string::npos) << server.Log();
    EXPECT_TRUE(run.process->Running());
}

}  // namespace
