// The stream cutter: however the stream is split into reads, the same whole messages come out.
#include "net/wire/message_cutter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "support/recorded_stream.h"

namespace {

using testing_support::RecordedMessage;

// Feeds `stream` to a cutter in reads of the given lengths (the last read takes the rest) and
// collects every whole message handed out.
std::vector<std::vector<char>> CutInReads(const std::vector<char>& stream,
                                          const std::vector<size_t>& reads) {
    // The cutter gets the server's size for each message type, so it cuts the stream at the
    // lengths the server sends.
    wire::MessageCutter cutter(wire::ServerMessageSize);
    std::vector<std::vector<char>> messages;
    size_t at = 0;
    size_t next = 0;
    // Each turn hands the cutter one read. `at` moves only by the bytes actually copied, so no
    // byte of the stream is skipped or sent twice.
    while (at < stream.size()) {
        std::span<char> space = cutter.ReadSpace();
        // Once the list of read lengths runs out, one read asks for the rest of the stream. For
        // example, reads {split} gives a first read of split bytes and then one read for the
        // remainder.
        size_t want = next < reads.size() ? reads[next++] : stream.size() - at;
        // The read is capped by the free space the cutter offers as well as by what is left. A
        // capped read still uses up its entry in `reads`, and the next turn takes the next length.
        size_t count = std::min({want, space.size(), stream.size() - at});
        std::copy_n(stream.begin() + static_cast<long>(at), count, space.begin());
        // Received must follow the copy into ReadSpace and come before Next, because it tells the
        // cutter how many of those bytes are now filled.
        cutter.Received(static_cast<int>(count));
        at += count;
        std::span<const char> message;
        // The cutter is drained after every read, because one read can complete several messages.
        // Draining stops at the first result other than Whole.
        while (cutter.Next(message) == wire::MessageCutter::Cut::Whole) {
            messages.emplace_back(message.begin(), message.end());
        }
    }
    // The recorded stream ends on a message boundary, so after the last read the cutter should
    // hold nothing.
    EXPECT_EQ(cutter.HeldBytes(), 0);
    return messages;
}

class MessageCutterTest : public ::testing::Test {
protected:
    // Each test gets every recorded server message, the same messages joined into one stream, and
    // the bytes each message must come out as.
    MessageCutterTest() : recorded(testing_support::EveryServerMessage()) {
        stream = testing_support::Concatenate(recorded);
        for (const RecordedMessage& message : recorded) expected.push_back(message.bytes);
    }
    std::vector<RecordedMessage> recorded;
    std::vector<char> stream;
    std::vector<std::vector<char>> expected;
};

TEST_F(MessageCutterTest, ASplitAtEveryByteGivesTheSameMessages) {
    // The split runs from 1 to size-1, so the first read ends at every possible byte, both inside
    // messages and between them.
    for (size_t split = 1; split < stream.size(); ++split) {
        ASSERT_EQ(CutInReads(stream, {split}), expected) << "split at " << split;
    }
}

TEST_F(MessageCutterTest, RandomReadsGiveTheSameMessages) {
    // A fixed seed makes every run repeat exactly, and the failure text names the run.
    std::mt19937 random(1234);
    for (int run = 0; run < 200; ++run) {
        // Even runs use reads of at most 40 bytes, which cut messages into many pieces. Odd runs
        // allow up to 1024 bytes, so one read can span several messages.
        std::uniform_int_distribution<size_t> length(1, run % 2 == 0 ? 40 : 1024);
        std::vector<size_t> reads;
        // Lengths are drawn until they cover the stream. The last one may run past the end, and
        // CutInReads clamps it to what is left.
        for (size_t total = 0; total < stream.size(); total += reads.back()) {
            reads.push_back(length(random));
        }
        ASSERT_EQ(CutInReads(stream, reads), expected) << "run " << run;
    }
}

TEST_F(MessageCutterTest, HalfAMessageWaitsForTheRest) {
    wire::MessageCutter cutter(wire::ServerMessageSize);
    const std::vector<char>& roster = expected[0];
    std::span<const char> message;
    std::span<char> space = cutter.ReadSpace();
    // The first recorded message must be longer than 150 bytes. Otherwise the second half's
    // length, roster.size() - 150, wraps around.
    std::copy_n(roster.begin(), 150, space.begin());
    cutter.Received(150);
    EXPECT_EQ(cutter.Next(message), wire::MessageCutter::Cut::NeedMore);
    // ReadSpace is asked for again after Received, so the rest is copied in after the 150 bytes
    // already held.
    space = cutter.ReadSpace();
    std::copy(roster.begin() + 150, roster.end(), space.begin());
    cutter.Received(static_cast<int>(roster.size() - 150));
    ASSERT_EQ(cutter.Next(message), wire::MessageCutter::Cut::Whole);
    // The handed-out message is the roster rejoined from both halves, byte for byte.
    EXPECT_TRUE(std::equal(message.begin(), message.end(), roster.begin(), roster.end()));
}

TEST_F(MessageCutterTest, OneReadOfThreeMessagesHandsOutThree) {
    std::vector<char> three;
    // Messages 2, 3 and 4 go in back to back and are fed as a single read.
    for (int i : {2, 3, 4}) three.insert(three.end(), expected[i].begin(), expected[i].end());
    EXPECT_EQ(CutInReads(three, {three.size()}),
              (std::vector<std::vector<char>>{expected[2], expected[3], expected[4]}));
}

TEST_F(MessageCutterTest, TypesWithoutSizeStopTheStream) {
    // Each of these types has no server size, so the cutter cannot tell where such a message ends.
    for (int32_t type : {0, 12, 1002, -5}) {
        wire::MessageCutter cutter(wire::ServerMessageSize);
        std::vector<char> bytes(expected[2]);  // a whole join before the unknown type
        // The type goes in as four bytes, lowest byte first, right after the whole join.
        for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<char>(type >> (8 * i)));
        // Sixteen zero bytes follow the type, so Unknown cannot come from a lack of bytes.
        bytes.resize(bytes.size() + 16, 0);
        std::span<char> space = cutter.ReadSpace();
        std::copy(bytes.begin(), bytes.end(), space.begin());
        cutter.Received(static_cast<int>(bytes.size()));
        std::span<const char> message;
        EXPECT_EQ(cutter.Next(message), wire::MessageCutter::Cut::Whole);
        EXPECT_EQ(cutter.Next(message), wire::MessageCutter::Cut::Unknown) << "type " << type;
        // Asking again still gives Unknown. The cutter stays stuck on the bad type and does not
        // skip past it.
        EXPECT_EQ(cutter.Next(message), wire::MessageCutter::Cut::Unknown) << "type " << type;
        cutter.Clear();
        // Clear drops every held byte, so an empty cutter asks for more.
        EXPECT_EQ(cutter.Next(message), wire::MessageCutter::Cut::NeedMore);
    }
}

}  // namespace
