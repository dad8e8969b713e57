// The connection against a scripted peer on loopback: connect, join, reads, closes, the silence
// check on virtual time, and the bounds on how long connecting and sending may hold the frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "net/senders.h"
#include "net/wire/lobby_layouts.h"
#include "net_fixture.h"
#include "support/test_peer.h"

namespace {

using testing_support::TestPeer;
using Clock = std::chrono::steady_clock;

// Encodes a join request carrying the given name. ConnectTo compares it with the first 36 bytes
// the peer reads after accepting.
std::vector<char> JoinBytes(const char* name) {
    wire::JoinRequest join;
    wire::CopyText(join.name, wire::NameWidth, name);
    auto bytes = wire::Encode(join);
    return std::vector<char>(bytes.begin(), bytes.end());
}

class ConnectionTest : public NetTest {
protected:
    // Connects to the peer and takes the join message off the line.
    void ConnectTo(TestPeer& peer) {
        ASSERT_TRUE(peer.Listening());
        ASSERT_EQ(TheConnection.Connect(peer.Address()), 0);
        ASSERT_TRUE(peer.Accept());
        // The name "tester" is the local player name, the same one the chat cases below use as
        // their prefix.
        ASSERT_EQ(peer.Read(36), JoinBytes("tester"));
    }
    // Reads until the connection reports something other than "nothing yet".
    int ReceiveSoon(std::vector<char>& buffer, int& received) {
        // Peer bytes reach the socket asynchronously, so Receive is polled up to 200 times, 5 ms
        // apart, which is about a second. Only a result other than ReceiveNothing ends the wait
        // early.
        for (int attempt = 0; attempt < 200; ++attempt) {
            int result = TheConnection.Receive(buffer, received);
            if (result != ReceiveNothing) return result;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return ReceiveNothing;
    }
    // One buffer of the receive size serves every Receive call in a test.
    std::vector<char> buffer = std::vector<char>(ReceiveBufferSize);
};

TEST_F(ConnectionTest, StartupFindsTheSocketSystem) {
    // A null argument still lets startup succeed. It records the version compared below and opens
    // no message box.
    EXPECT_EQ(TheConnection.Startup(nullptr), 0);
    EXPECT_EQ(TheConnection.socketSystemVersion, 0x0202);
    EXPECT_TRUE(backend.native.messageBoxes.empty());
}

TEST_F(ConnectionTest, RefusedConnectFails) {
    EXPECT_EQ(TheConnection.Connect(testing_support::UnusedLoopbackAddress()), -1);
    EXPECT_FALSE(TheConnection.connected);
    int received = 0;
    // After a failed connect, Receive reports closed rather than nothing, and Send returns -1.
    EXPECT_EQ(TheConnection.Receive(buffer, received), ReceiveClosed);
    EXPECT_EQ(TheConnection.Send("abcd", 4), -1);
}

TEST_F(ConnectionTest, ConnectAnnouncesThePlayerAndResetsTheSilence) {
    TestPeer peer;
    // Any leftover silence must be cleared by a successful connect.
    TheConnection.silenceTime = 9.0f;
    // "fifteen-letters" has 15 characters, the length the lobby test shows a name without a zero
    // byte being cut to.
    wire::CopyText(LocalPlayerName, wire::NameWidth, "fifteen-letters");
    ASSERT_EQ(TheConnection.Connect(peer.Address()), 0);
    EXPECT_TRUE(TheConnection.connected);
    EXPECT_EQ(TheConnection.silenceTime, 0.0f);
    ASSERT_TRUE(peer.Accept());
    EXPECT_EQ(peer.Read(36), JoinBytes("fifteen-letters"));
}

TEST_F(ConnectionTest, ConnectAgainClosesTheOldSocketAndJoinsAfresh) {
    TestPeer first;
    TestPeer second;
    ConnectTo(first);
    ConnectTo(second);
    // The second connect must close the first socket before it joins again, which the first peer
    // sees as a close.
    EXPECT_TRUE(first.ClientClosed());
}

TEST_F(ConnectionTest, CloseTwiceClosesOnce) {
    TestPeer peer;
    ConnectTo(peer);
    EXPECT_EQ(TheConnection.Close(), 0);
    EXPECT_FALSE(TheConnection.connected);
    // A socket opened now may get the closed one's descriptor; a second close must not touch it.
    TestPeer other;
    platform::TcpSocket bystander;
    ASSERT_TRUE(bystander.Open());
    ASSERT_TRUE(bystander.Connect(other.Address(), ServerPort, 1000));
    // The second Close still returns 0, and the bystander's send and the peer's read below show
    // that it left the reused descriptor alone.
    EXPECT_EQ(TheConnection.Close(), 0);
    int sent = 0;
    EXPECT_EQ(bystander.Send("ping", 4, sent), platform::SocketStatus::Done);
    ASSERT_TRUE(other.Accept());
    EXPECT_EQ(other.Read(4), (std::vector<char>{'p', 'i', 'n', 'g'}));
    EXPECT_TRUE(peer.ClientClosed());
}

TEST_F(ConnectionTest, AnyDataResetsTheSilenceAndNothingLeavesItGrowing) {
    TestPeer peer;
    ConnectTo(peer);
    TheConnection.silenceTime = 4.0f;
    int received = 0;
    // A Receive that finds nothing leaves the silence count at 4.0; only arriving bytes reset it.
    EXPECT_EQ(TheConnection.Receive(buffer, received), ReceiveNothing);
    EXPECT_EQ(TheConnection.silenceTime, 4.0f);
    ASSERT_TRUE(peer.Send(std::vector<char>{7}));
    EXPECT_EQ(ReceiveSoon(buffer, received), ReceiveData);
    EXPECT_EQ(received, 1);
    EXPECT_EQ(buffer[0], 7);
    EXPECT_EQ(TheConnection.silenceTime, 0.0f);
}

TEST_F(ConnectionTest, ServerClosingIsFoundByTheSilenceCheckAfterFifteenSeconds) {
    TestPeer peer;
    ConnectTo(peer);
    // These four bytes match the keep-alive that the senders test expects on the line.
    ASSERT_TRUE(peer.Send(std::vector<char>{9, 0, 0, 0}));
    int received = 0;
    ASSERT_EQ(ReceiveSoon(buffer, received), ReceiveData);
    peer.CloseClient();
    EXPECT_EQ(ReceiveSoon(buffer, received), ReceiveClosed);
    EXPECT_FALSE(TheConnection.connected);
    // Once closed, Receive keeps reporting closed on later calls.
    EXPECT_EQ(TheConnection.Receive(buffer, received), ReceiveClosed);
    // Half-second frames of virtual time: exactly 15.0 seconds is not yet a time-out.
    for (int frame = 1; frame <= 30; ++frame) {
        Frame(0.5);
        TheConnection.silenceTime += FrameDelta;
        ASSERT_FALSE(TheConnection.CheckTimeout()) << "frame " << frame;
    }
    EXPECT_EQ(TheConnection.silenceTime, 15.0f);
    Frame(0.5);
    TheConnection.silenceTime += FrameDelta;
    EXPECT_TRUE(TheConnection.CheckTimeout());
}

TEST_F(ConnectionTest, ASilentOpenConnectionIsClosedByTheCheck) {
    TestPeer peer;
    ConnectTo(peer);
    // Just past 15 seconds, the check itself closes an open connection, and the peer sees the
    // close.
    TheConnection.silenceTime = 15.01f;
    EXPECT_TRUE(TheConnection.CheckTimeout());
    EXPECT_FALSE(TheConnection.connected);
    EXPECT_TRUE(peer.ClientClosed());
}

std::vector<char> Chat(const std::string& line) {
    // 104 bytes: 30 in the first byte, the text from offset 4, and zeros after it. In the long
    // case "tester> " plus 91 characters is 99, which leaves the last of the 100 text bytes zero.
    std::vector<char> bytes(104, 0);
    bytes[0] = 30;
    std::copy(line.begin(), line.end(), bytes.begin() + 4);
    return bytes;
}

TEST_F(ConnectionTest, SendersPutTheirExactMessagesOnTheLine) {
    TestPeer peer;
    ConnectTo(peer);
    // 21 bytes: 17 first, the team 1 last, zeros between.
    std::vector<char> team(21, 0);
    team[0] = 17;
    team[20] = 1;
    struct Case {
        const char* what;
        void (*send)();
        std::vector<char> expected;
    } cases[] = {
        {"chat", [] { SendChat("hello"); }, Chat("tester> hello")},
        {"long chat cut to the field", [] { SendChat(std::string(120, 'z').c_str()); },
         Chat("tester> " + std::string(91, 'z'))},
        {"team", [] { SendTeamChoice(1); }, team},
        {"controls",
         [] { SendControls(0x41, 90.0f); },
         {'\xEA', '\x03', 0, 0, '\x41', 0, 0, 0, 0, 0, '\xB4', '\x42'}},
        {"vehicle", [] { SendVehicleChoice(2); }, {'\xEB', '\x03', 0, 0, 2, 0, 0, 0}},
        {"keep-alive", [] { SendKeepAlive(); }, {9, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        c.send();
        // The peer reads exactly each case's size, so any extra bytes from one sender would shift
        // every later comparison.
        EXPECT_EQ(peer.Read(static_cast<int>(c.expected.size())), c.expected) << c.what;
    }
}

TEST_F(ConnectionTest, ASendThatStaysBlockedGivesUpAndCloses) {
    TestPeer peer;
    ConnectTo(peer);  // the peer reads nothing from now on
    std::vector<char> block(ReceiveBufferSize, 'x');
    int result = 0;
    Clock::duration lastSend{};
    // The peer never reads, so the socket buffers fill and a send eventually stalls. The 200000
    // cap bounds the loop if Send keeps succeeding.
    for (int i = 0; i < 200000 && result == 0; ++i) {
        Clock::time_point start = Clock::now();
        result = TheConnection.Send(block.data(), static_cast<int>(block.size()));
        lastSend = Clock::now() - start;
    }
    EXPECT_EQ(result, -1);
    EXPECT_FALSE(TheConnection.connected);
    // Only the last, failing send is timed. It must have waited about SendStallMillis, from 100 ms
    // under to 2 s over.
    EXPECT_GE(lastSend, std::chrono::milliseconds(SendStallMillis - 100));
    EXPECT_LT(lastSend, std::chrono::milliseconds(SendStallMillis + 2000));
}

TEST_F(ConnectionTest, AnAddressThatNeverAnswersGivesUpWithinSeconds) {
    // A listener whose queue of unaccepted connections is full drops further attempts unanswered.
    TestPeer peer(0);
    ASSERT_TRUE(peer.Listening());
    // Each filler tries to connect with a 200 ms limit, and the result is ignored; the attempts
    // only serve to take up the listener's queue.
    std::vector<platform::TcpSocket> fillers(3);
    for (platform::TcpSocket& filler : fillers) {
        ASSERT_TRUE(filler.Open());
        filler.Connect(peer.Address(), ServerPort, 200);
    }
    Clock::time_point start = Clock::now();
    // The connect must fail within roughly ConnectTimeoutMillis, from 100 ms under to 2 s over,
    // rather than waiting on the operating system's own limit.
    EXPECT_EQ(TheConnection.Connect(peer.Address()), -1);
    Clock::duration waited = Clock::now() - start;
    EXPECT_FALSE(TheConnection.connected);
    EXPECT_GE(waited, std::chrono::milliseconds(ConnectTimeoutMillis - 100));
    EXPECT_LT(waited, std::chrono::milliseconds(ConnectTimeoutMillis + 2000));
}

}  // namespace
