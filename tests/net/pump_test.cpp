// The receive pumps on a real loopback stream: how many messages a frame handles and how long it
// sleeps, messages split across reads, a stream that cannot be cut, floods, and the keep-alive.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "net/wire/game_layouts.h"
#include "net/wire/lobby_layouts.h"
#include "net_fixture.h"
#include "support/recorded_stream.h"
#include "support/test_peer.h"

namespace {

using testing_support::TestPeer;

// Encodes a message and copies its bytes into a char vector that the test peer can send.
template <class M>
std::vector<char> Bytes(const M& message) {
    auto bytes = wire::Encode(message);
    return std::vector<char>(bytes.begin(), bytes.end());
}

wire::JoinNotice Join(const char* name) {
    wire::JoinNotice join;
    wire::CopyText(join.name, wire::NameWidth, name);
    return join;
}

// The chat handler lambda captures nothing, so the lines it receives go to this file-level vector.
// Each test clears it.
std::vector<std::string> chatLines;

class PumpTest : public NetTest {
protected:
    PumpTest() {
        chatLines.clear();
        LobbyChatHandler = [](const char* line) { chatLines.emplace_back(line); };
        // Every test starts connected, with the client's join already read off the peer.
        Connect(peer);
    }
    void Connect(TestPeer& server) {
        ASSERT_TRUE(server.Listening());
        ASSERT_EQ(TheConnection.Connect(server.Address()), 0);
        ASSERT_TRUE(server.Accept());
        // Reading the 36-byte join on connect leaves the peer's input empty, so later reads see
        // only what the client sends after that.
        ASSERT_EQ(server.Read(36).size(), 36u);
    }
    void SendAndWait(TestPeer& server, const std::vector<char>& bytes) {
        ASSERT_TRUE(server.Send(bytes));
        // Waiting for delivery lets the next frame see every sent byte at once, instead of
        // depending on socket timing.
        ASSERT_TRUE(server.WaitDelivered());
    }
    // Runs one lobby frame and says how long its pump slept.
    int64_t LobbyFrame() {
        // Sleeps go to the scripted clock, so sleptMillis measures the pump's sleep in virtual
        // time without real waiting.
        int64_t before = backend.clock.sleptMillis;
        PumpLobbyMessages();
        return backend.clock.sleptMillis - before;
    }

    TestPeer peer;
};

TEST_F(PumpTest, AFrameHandlesEveryWaitingMessageAndSleepsForEach) {
    wire::ChatMessage chat;
    wire::CopyText(chat.text, wire::ChatTextWidth, "alpha> hi");
    std::vector<char> three = Bytes(Join("alpha"));
    for (const std::vector<char>& more : {Bytes(Join("bravo")), Bytes(chat)}) {
        three.insert(three.end(), more.begin(), more.end());
    }
    SendAndWait(peer, three);
    // Three whole messages in one frame mean three handled messages and three sleeps. The next
    // frame finds nothing and sleeps 0.
    EXPECT_EQ(LobbyFrame(), 3 * LobbyMessageSleepMillis);
    // Slots are given out in order of joining: alpha takes 0 and bravo takes 1.
    EXPECT_EQ(ThePlayerRoster.FindByName("alpha"), 0);
    EXPECT_EQ(ThePlayerRoster.FindByName("bravo"), 1);
    EXPECT_EQ(chatLines, std::vector<std::string>{"alpha> hi"});
    EXPECT_EQ(LobbyFrame(), 0);
}

TEST_F(PumpTest, HalfAMessageWaitsForItsRest) {
    wire::RosterMessage roster;
    wire::CopyText(roster.slots[4].name, wire::NameWidth, "late");
    roster.slots[4].inUse = 1;
    std::vector<char> bytes = Bytes(roster);
    // Only the first 100 bytes of the roster arrive, so the frame handles nothing and sleeps
    // nothing.
    SendAndWait(peer, std::vector<char>(bytes.begin(), bytes.begin() + 100));
    EXPECT_EQ(LobbyFrame(), 0);
    EXPECT_EQ(ThePlayerRoster.FindByName("late"), -1);
    SendAndWait(peer, std::vector<char>(bytes.begin() + 100, bytes.end()));
    EXPECT_EQ(LobbyFrame(), LobbyMessageSleepMillis);
    EXPECT_EQ(ThePlayerRoster.FindByName("late"), 4);
}

TEST_F(PumpTest, AServerClosingMidMessageHandsOutNothing) {
    std::vector<char> bytes = Bytes(Join("cut-off"));
    SendAndWait(peer, std::vector<char>(bytes.begin(), bytes.begin() + 12));
    peer.CloseClient();
    // The loop runs frames, with a short real pause between them, until the pump notices the
    // close, giving up after 400 frames. The 12 bytes already sent never add up to a message.
    for (int frame = 0; frame < 400 && TheConnection.connected; ++frame) {
        EXPECT_EQ(LobbyFrame(), 0);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_FALSE(TheConnection.connected);
    EXPECT_EQ(ThePlayerRoster.FindByName("cut-off"), -1);
}

TEST_F(PumpTest, ATypeWithoutSizeClosesTheConnection) {
    std::vector<char> bytes = Bytes(Join("before"));
    // The four bytes after the first join form a type with no server size, and four more junk
    // bytes follow it.
    for (char byte : {'\x0c', '\0', '\0', '\0', 'j', 'u', 'n', 'k'}) bytes.push_back(byte);
    std::vector<char> after = Bytes(Join("after"));
    bytes.insert(bytes.end(), after.begin(), after.end());
    SendAndWait(peer, bytes);
    // Only the join before the unknown type is handled. The join after it is dropped, and the
    // client closes its side, which the peer sees.
    EXPECT_EQ(LobbyFrame(), LobbyMessageSleepMillis);
    EXPECT_EQ(ThePlayerRoster.FindByName("before"), 0);
    EXPECT_EQ(ThePlayerRoster.FindByName("after"), -1);
    EXPECT_FALSE(TheConnection.connected);
    EXPECT_TRUE(peer.ClientClosed());
}

TEST_F(PumpTest, AFloodIsHandledAFewDozenMessagesPerFrame) {
    std::vector<char> flood;
    for (int i = 0; i < 100; ++i) {
        wire::ChatMessage chat;
        wire::CopyText(chat.text, wire::ChatTextWidth, ("line " + std::to_string(i)).c_str());
        std::vector<char> bytes = Bytes(chat);
        flood.insert(flood.end(), bytes.begin(), bytes.end());
    }
    SendAndWait(peer, flood);
    // With 100 lines waiting, one frame handles 32 of them: the totals read 32, 64 and 96, and the
    // fourth frame takes the last 4.
    for (size_t expected : {32u, 64u, 96u, 100u}) {
        LobbyFrame();
        EXPECT_EQ(chatLines.size(), expected);
    }
    EXPECT_EQ(chatLines.back(), "line 99");
}

TEST_F(PumpTest, ANewConnectionDropsWhatTheOldOneLeftHalfSent) {
    std::vector<char> bytes = Bytes(Join("stale"));
    // Ten bytes of a join are left half sent on the old connection before a new one is made.
    SendAndWait(peer, std::vector<char>(bytes.begin(), bytes.begin() + 10));
    LobbyFrame();
    TestPeer next;
    Connect(next);
    SendAndWait(next, Bytes(Join("fresh")));
    // The fresh join is handled whole and takes slot 0, so the stale bytes were not joined onto
    // the new stream's first message.
    EXPECT_EQ(LobbyFrame(), LobbyMessageSleepMillis);
    EXPECT_EQ(ThePlayerRoster.FindByName("fresh"), 0);
}

TEST_F(PumpTest, TheGamePumpHandsEveryMessageToTheGameHandler) {
    // The handler lambda captures nothing, so what it records must sit in a static.
    static std::vector<int32_t> handled;
    handled.clear();
    GameMessageHandler = [](int32_t type) {
        // The pump marks a message pending before each call. Clearing the flag here stands for the
        // handler taking the message.
        ASSERT_TRUE(TheMessageReceiver.pending);
        TheMessageReceiver.pending = false;
        handled.push_back(type);
    };
    auto traffic = testing_support::GameTraffic(3);
    SendAndWait(peer, testing_support::Concatenate(traffic));
    int64_t before = backend.clock.sleptMillis;
    PumpGameMessages();
    // The game pump sleeps once per message, GameMessageSleepMillis each time.
    EXPECT_EQ(backend.clock.sleptMillis - before,
              static_cast<int64_t>(traffic.size() * GameMessageSleepMillis));
    std::vector<int32_t> expected;
    for (const auto& message : traffic) expected.push_back(message.type);
    EXPECT_EQ(handled, expected);
}

TEST_F(PumpTest, KeepAlivesGoOutOnEveryFourthSecondLongFrame) {
    // A keep-alive is type 9 in four little-endian bytes, the same bytes as in the wire layout
    // test.
    const std::vector<char> keepAlive{9, 0, 0, 0};
    for (int frame = 1; frame <= 12; ++frame) {
        // Each frame is one second long, so keep-alives are expected after frames 4, 8 and 12 and
        // no others.
        FrameDelta = 1.0f;
        PumpLobbyMessages();
        // Up to 20 waiting bytes are read, so a doubled keep-alive or any extra message would show
        // up.
        std::vector<char> sent = peer.ReadAvailable(20);
        if (frame % 4 == 0) {
            EXPECT_EQ(sent, keepAlive) << "frame " << frame;
        } else {
            EXPECT_TRUE(sent.empty()) << "frame " << frame;
        }
    }
}

}  // namespace
