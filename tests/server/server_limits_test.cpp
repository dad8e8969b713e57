// The server facing bad clients: refusals, leaving, silence, garbage, floods, sockets that never
// join, clients that stop reading, and connection churn.
#include <filesystem>
#include <fstream>
#include <limits>

#include "net/wire/game_layouts.h"
#include "net/wire/lobby_layouts.h"
#include "server/rules.h"
#include "server_fixture.h"

namespace server_test {
namespace {

class ServerLimitsTest : public ServerFixture {
protected:
    // Scans every message still in the client's inbox, so it sees a leave only if that message was
    // kept and not cleared.
    bool SawLeaveOf(const TestClient& client, const char* name) {
        for (const auto& message : client.Inbox()) {
            if (message.type == wire::MsgLeave &&
                std::string(message.As<wire::LeaveNotice>().name) == name) {
                return true;
            }
        }
        return false;
    }
};

struct RefusalCase {
    const char* what;
    // bots and maxPlayers go straight into the server options before the server starts.
    int bots;
    int maxPlayers;
    const char* name;      // the name that is refused
    const char* expected;  // part of the chat line that says why
};

class ServerRefusalTest : public ServerLimitsTest,
                          public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(ServerRefusalTest, IsToldWhyAndClosedWhileOthersStay) {
    const RefusalCase& c = GetParam();
    server::ServerConfig config = QuickConfig();
    config.options.bots = c.bots;
    config.options.maxPlayers = c.maxPlayers;
    StartServer(config);
    TestClient& ann = Join("Ann");
    ASSERT_GE(SlotOf("Ann"), 0);
    // The player count is taken after Ann joins, so the check after the refusal shows that the
    // refused name took no slot.
    const int players = server_->Host().PlayerCount();
    TestClient& refused = Join(c.name);
    EXPECT_TRUE(refused.WaitClosed(1000));
    // Exactly one chat line, the reason, and no roster: the refused client never got into the
    // lobby.
    ASSERT_EQ(refused.ChatLines().size(), 1u);
    EXPECT_NE(refused.ChatLines()[0].find(c.expected), std::string::npos) << refused.ChatLines()[0];
    EXPECT_EQ(refused.Count(wire::MsgRoster), 0);
    EXPECT_EQ(server_->Host().PlayerCount(), players);
    EXPECT_FALSE(ann.Closed());
    // Ann must not see a join notice for the refused client.
    EXPECT_EQ(ann.Count(wire::MsgJoin), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ServerRefusalTest,
    ::testing::Values(RefusalCase{"seventeenth", 15, 16, "Zed", "The server is full (16 players)"},
                      RefusalCase{"player limit", 0, 1, "Zed", "The server is full (1 players)"},
                      RefusalCase{"duplicate", 0, 16, "Ann", "The name Ann is already in use"},
                      RefusalCase{"bot's name", 2, 16, "Bot Abel", "already in use"},
                      RefusalCase{"empty", 0, 16, "", "A name of 1 to 15"},
                      RefusalCase{"control byte", 0, 16, "A\tB", "A name of 1 to 15"}),
    [](const auto& info) {
        // Builds the test name from `what`, replacing each character that is not a letter or digit
        // with '_'. For example, "bot's name" becomes "bot_s_name".
        std::string name = info.param.what;
        for (char& ch : name) ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
        return name;
    });

TEST_F(ServerLimitsTest, APlayerWhoClosesIsAnnouncedAsGone) {
    StartServer(QuickConfig());
    TestClient& ann = Join("Ann");
    TestClient& bob = Join("Bob");
    bob.Close();
    Settle();
    EXPECT_TRUE(SawLeaveOf(ann, "Bob"));
    wire::RosterMessage roster;
    ASSERT_TRUE(ann.Latest(roster));
    EXPECT_EQ(roster.slots[1].inUse, 0);
    EXPECT_EQ(SlotOf("Bob"), -1);
}

// Ann sends nothing after joining. Bob sends a keep-alive at seconds 0, 3, 6, 9, 12 and 15, so
// only Ann falls silent.
TEST_F(ServerLimitsTest, ASilentClientIsDroppedAfterFifteenSecondsAndOthersStayAlive) {
    StartServer(QuickConfig());
    TestClient& ann = Join("Ann");
    TestClient& bob = Join("Bob");
    int longestQuiet = 0;
    int quiet = 0;
    for (int second = 0; second < 16; ++second) {
        if (second % 3 == 0) {
            ASSERT_TRUE(bob.Send(wire::KeepAliveMessage{}));
        }
        const size_t before = bob.Inbox().size();
        StepSeconds(1.0);
        // quiet counts the whole seconds in a row in which Bob received nothing, and resets to 0
        // on any arrival.
        quiet = bob.Inbox().size() == before ? quiet + 1 : 0;
        longestQuiet = std::max(longestQuiet, quiet);
        // At the end of iteration 13, 14 seconds have passed, so Ann must still be present. After
        // all 16 seconds she must be gone.
        if (second == 13) {
            EXPECT_GE(SlotOf("Ann"), 0) << "dropped before 15 s";
        }
    }
    EXPECT_EQ(SlotOf("Ann"), -1);
    EXPECT_TRUE(ann.WaitClosed(1000));
    EXPECT_TRUE(SawLeaveOf(bob, "Ann"));
    EXPECT_GE(SlotOf("Bob"), 0);
    // The lobby sends something at least every 5 s, far inside the client's 15 s.
    EXPECT_LT(longestQuiet, 6);
}

struct BadInput {
    const char* what;
    std::vector<char> bytes;
};

// Each value is narrowed to char, so values above 127 wrap into negative chars.
std::vector<char> Bytes(std::initializer_list<int> values) {
    std::vector<char> out;
    for (int v : values) out.push_back(static_cast<char>(v));
    return out;
}

template <class M>
std::vector<char> Encoded(const M& message) {
    const auto bytes = wire::Encode(message);
    return {bytes.begin(), bytes.end()};
}

// Each entry is sent raw by a freshly joined client, and the test expects every one of them to get
// its sender dropped. They include a team of 7, a vehicle kind of 3, a NaN or infinite aim, and a
// second join from a client that has already joined.
std::vector<BadInput> BadInputs() {
    wire::TeamMessage team;
    team.team = 7;
    wire::VehicleChoiceMessage choice;
    choice.kind = 3;
    wire::ControlsMessage controls;
    controls.aim = std::numeric_limits<float>::quiet_NaN();
    wire::ControlsMessage infinite;
    infinite.aim = std::numeric_limits<float>::infinity();
    wire::JoinRequest join;
    std::strcpy(join.name, "Again");
    return {
        {"unknown type", Bytes({0x39, 0x30, 0, 0, 1, 2, 3, 4})},
        {"zero type", Bytes({0, 0, 0, 0})},
        {"server's own type", Encoded(wire::GameEndMessage{})},
        {"team 7", Encoded(team)},
        {"vehicle kind 3", Encoded(choice)},
        {"aim not a number", Encoded(controls)},
        {"aim infinite", Encoded(infinite)},
        {"second join", Encoded(join)},
    };
}

// The name Mallory is joined again on every round; this only works because the previous Mallory
// was dropped and its slot freed.
TEST_F(ServerLimitsTest, GarbageDropsTheSenderWithNothingElseChanged) {
    StartServer(QuickConfig());
    TestClient& ann = Join("Ann");
    for (const BadInput& input : BadInputs()) {
        SCOPED_TRACE(input.what);
        TestClient& bad = Join("Mallory");
        ASSERT_GE(SlotOf("Mallory"), 0);
        // Clearing Ann's inbox makes the counts below reflect only what this one input caused.
        ann.ClearInbox();
        ASSERT_TRUE(bad.SendRaw(input.bytes));
        Settle();
        EXPECT_EQ(SlotOf("Mallory"), -1);
        EXPECT_TRUE(bad.WaitClosed(1000));
        EXPECT_TRUE(SawLeaveOf(ann, "Mallory"));
        EXPECT_EQ(ann.Count(wire::MsgTeam), 0);
        EXPECT_EQ(ann.Count(wire::MsgChat), 0);
        // The phase stays Lobby, so no bad input set off a countdown.
        EXPECT_EQ(server_->Host().CurrentPhase(), server::Phase::Lobby);
    }
    EXPECT_FALSE(ann.Closed());
}

TEST_F(ServerLimitsTest, AFloodIsDroppedButAFastFrameRateIsNot) {
    StartServer(QuickConfig());
    TestClient& ann = Join("Ann");
    TestClient& fast = Join("Fast");
    // Three messages a tick is 100 a second, a client drawing 100 frames a second.
    for (int tick = 0; tick < 200; ++tick) {
        // Over 200 ticks this client sends 600 controls messages and must not be dropped.
        for (int i = 0; i < 3; ++i) ASSERT_TRUE(fast.Send(wire::ControlsMessage{}));
        Step();
    }
    EXPECT_GE(SlotOf("Fast"), 0);
    TestClient& flood = Join("Flood");
    std::vector<char> burst;
    // The 1000 keep-alives are joined into a single send, so the server meets them all within one
    // Settle.
    for (int i = 0; i < 1000; ++i) {
        const auto one = wire::Encode(wire::KeepAliveMessage{});
        burst.insert(burst.end(), one.begin(), one.end());
    }
    ASSERT_TRUE(flood.SendRaw(burst));
    Settle();
    EXPECT_EQ(SlotOf("Flood"), -1);
    EXPECT_TRUE(SawLeaveOf(ann, "Flood"));
    EXPECT_GE(SlotOf("Fast"), 0);
}

// Whether the server closed a socket that this side only connected, waiting at most a second.
bool ClosedByServer(platform::TcpSocket& socket) {
    char scratch[64];
    // Up to 200 rounds of a receive followed by a 5-unit wait. Either Closed or Failed counts as
    // the server closing; data or nothing keeps the loop going.
    for (int wait = 0; wait < 200; ++wait) {
        int received = 0;
        const platform::SocketStatus status = socket.Receive(scratch, sizeof scratch, received);
        if (status == platform::SocketStatus::Closed || status == platform::SocketStatus::Failed) {
            return true;
        }
        socket.WaitReadable(5);
    }
    return false;
}

TEST_F(ServerLimitsTest, SocketsThatNeverJoinAreClosedAndAPlayerCanThenJoin) {
    server::ServerConfig config = QuickConfig();
    StartServer(config);
    // Raw sockets rather than TestClients, so none of them ever completes a join.
    std::vector<platform::TcpSocket> idle(16);
    wire::JoinRequest join;
    std::strcpy(join.name, "Half");
    const auto half = wire::Encode(join);
    for (size_t i = 0; i < idle.size(); ++i) {
        ASSERT_TRUE(idle[i].Open() && idle[i].Connect(0x7F000001, server_->Port(), 1000));
        // Every other socket sends the first 10 bytes of a join and no more.
        int sent = 0;
        // The odd-numbered sockets send 10 bytes of a join message; the even ones send nothing.
        if (i % 2 == 1) idle[i].Send(half.data(), 10, sent);
    }
    Settle();
    EXPECT_EQ(server_->ConnectionCount(), 16u);
    // Stepping just past the join deadline must close all 16 half-joined or silent connections.
    StepSeconds(config.joinSeconds + 0.1);
    EXPECT_EQ(server_->ConnectionCount(), 0u);
    for (platform::TcpSocket& socket : idle) EXPECT_TRUE(ClosedByServer(socket));
    TestClient& ann = Join("Ann");
    EXPECT_GE(SlotOf("Ann"), 0);
    // The server still accepts a real player afterwards, and that player receives exactly one
    // roster.
    EXPECT_EQ(ann.Count(wire::MsgRoster), 1);
}

TEST_F(ServerLimitsTest, ASlowReaderIsDroppedWhileTheOthersGetEveryTick) {
    server::ServerConfig config = QuickConfig();
    config.options.bots = 6;
    // A small send buffer makes the socket back up quickly once the client stops reading. The 16
    // KiB output queue caps what the server holds for it, and six bots make each states message
    // larger.
    config.sendBuffer = 4096;
    config.limits.outputQueue = 16 * 1024;
    StartServer(config);
    TestClient& ann = Join("Ann");
    TestClient& slow = Join("Slow");
    Enlist(ann, 0);
    ASSERT_TRUE(slow.WaitFor(wire::MsgGameStart, 100));
    // Keep-alives every 50 ticks stop the silence rule from firing, so a drop can come only from
    // the backlog.
    slow.StopReading();
    // Ann's messages are no longer stored; from here her states are measured through Received.
    ann.KeepMessages(false);
    const int statesBefore = ann.Received(wire::MsgPlayerStates);
    int ticks = 0;
    // The loop runs at most 20000 ticks and stops on the first tick where Slow no longer holds a
    // slot.
    for (; ticks < 20000 && SlotOf("Slow") >= 0; ++ticks) {
        if (ticks % 50 == 0) {
            ASSERT_TRUE(slow.Send(wire::KeepAliveMessage{}));
        }
        Step();
    }
    // Every tick's states reached the other client (allowing the system a moment to deliver).
    for (int wait = 0; wait < 200 && ann.Received(wire::MsgPlayerStates) < statesBefore + ticks;
         ++wait) {
        ann.PumpFor(5);
    }
    // Ann should have received one states message per tick stepped, so any shortfall counts as
    // missed ticks.
    const int missedTicks = statesBefore + ticks - ann.Received(wire::MsgPlayerStates);
    EXPECT_EQ(SlotOf("Slow"), -1) << "never dropped";
    EXPECT_EQ(missedTicks, 0);
    EXPECT_GE(SlotOf("Ann"), 0);
    const server::ServerStats& stats = server_->Stats();
    // The server's largest queue on a dropped connection must stay within the configured limit.
    EXPECT_LE(stats.peakQueuedDropped, config.limits.outputQueue);
    // Nothing waits for the slow client: no tick comes near a stall even on a loaded machine.
    EXPECT_LT(stats.worstTickWork, 10 * server::TickSeconds);
    RecordProperty("slow_reader_peak_queued_bytes", static_cast<int>(stats.peakQueuedDropped));
    RecordProperty("worst_tick_work_us", static_cast<int>(stats.worstTickWork * 1e6));
    std::printf("slow reader dropped after %d ticks; peak queued %zu bytes; worst tick %.0f us\n",
                ticks, stats.peakQueuedDropped, stats.worstTickWork * 1e6);
}

// Under AddressSanitizer freed memory waits in a quarantine, so the resident size grows without a
// leak; there the sanitizer's own leak check at exit stands in for the memory comparison.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VELDRUN_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define VELDRUN_ASAN 1
#endif
#ifdef VELDRUN_ASAN
// Under AddressSanitizer the resident-memory check is skipped, but the descriptor check still
// runs.
constexpr bool MemoryIsMeasurable = false;
#else
constexpr bool MemoryIsMeasurable = true;
#endif

// Counts the entries in /proc/self/fd (Linux only). The iterator's own open directory may be among
// them, but the same way in both measurements.
size_t OpenDescriptors() {
    size_t count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd"))
        ++count;
    return count;
}

// Reads the VmRSS line, whose value is in kB. stoul skips the leading spaces and stops at " kB".
// The result is 0 if the line is missing.
size_t ResidentKiB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) return std::stoul(line.substr(6));
    }
    return 0;
}

TEST_F(ServerLimitsTest, AThousandConnectionsComeAndGoWithoutLeaks) {
    StartServer(QuickConfig());
    TestClient& ann = Join("Ann");
    auto cycle = [&](int count) {
        for (int i = 0; i < count; ++i) {
            // Each client is a local object, destroyed at the end of its iteration.
            TestClient client;
            ASSERT_TRUE(client.Join(server_->Port(), "Visitor"));
            // Two Service calls let the server accept and handle the join; the two after Close let
            // it notice the close and drop the connection.
            server_->Service(now_);
            server_->Service(now_);
            client.Close();
            server_->Service(now_);
            server_->Service(now_);
            // Draining and clearing Ann's inbox each round keeps her stored messages from adding
            // to the memory measurement.
            ann.Pump();
            ann.ClearInbox();
        }
    };
    cycle(100);  // warm up the allocator and the vectors
    const size_t descriptors = OpenDescriptors();
    const size_t resident = ResidentKiB();
    cycle(1000);
    // Only Ann's connection is left after 1000 visitors.
    EXPECT_EQ(server_->ConnectionCount(), 1u);
    EXPECT_EQ(OpenDescriptors(), descriptors);
    if (MemoryIsMeasurable) {
        // Growth of less than 1024 KiB is allowed after the warm-up.
        EXPECT_LT(ResidentKiB(), resident + 1024)
            << "resident memory grew from " << resident << " KiB";
    }
    EXPECT_EQ(server_->Host().PlayerCount(), 1);
}

}  // namespace
}  // namespace server_test
