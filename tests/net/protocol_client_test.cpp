// The headless test client against the scripted peer: it joins, and receives the server's messages
// whole however the peer splits them.
#include "support/protocol_client.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

#include "net/wire/lobby_layouts.h"
#include "support/recorded_stream.h"
#include "support/test_peer.h"

namespace {

using testing_support::ProtocolClient;
using testing_support::TestPeer;

TEST(ProtocolClient, JoinsAndReceivesWholeMessagesFromPieces) {
    TestPeer peer;
    ProtocolClient client;
    ASSERT_TRUE(client.Join(peer.Address(), "robot"));
    ASSERT_TRUE(peer.Accept());
    // The client's join request is 36 bytes, the client size of a join in the wire layouts.
    std::vector<char> join = peer.Read(36);
    ASSERT_EQ(join.size(), 36u);
    wire::JoinRequest request;
    ASSERT_TRUE(wire::Decode(join, request));
    EXPECT_STREQ(request.name, "robot");

    auto recorded = testing_support::EveryServerMessage();
    std::vector<char> stream = testing_support::Concatenate(recorded);
    // The stream goes out in 333-byte pieces with short pauses, so messages reach the client split
    // across separate reads.
    for (size_t at = 0; at < stream.size(); at += 333) {
        size_t count = std::min<size_t>(333, stream.size() - at);
        ASSERT_TRUE(peer.Send(std::span<const char>(stream.data() + at, count)));
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    for (const auto& expected : recorded) {
        auto message = client.Next();
        ASSERT_TRUE(message.has_value());
        EXPECT_EQ(message->type, expected.type);
        EXPECT_EQ(message->bytes, expected.bytes);
    }
    // After the last recorded message nothing more has been sent, so a short wait for a message
    // comes back empty.
    EXPECT_FALSE(client.Next(50).has_value());

    ASSERT_TRUE(peer.SendMessage(wire::GameStartMessage{}));
    // A game start sent as one message is found by waiting for its type.
    EXPECT_TRUE(client.WaitFor(wire::MsgGameStart).has_value());
    peer.CloseClient();
    // Once the peer closes the client's stream, Next returns nothing and the client reports that
    // it is no longer connected.
    EXPECT_FALSE(client.Next().has_value());
    EXPECT_FALSE(client.Connected());
}

}  // namespace
