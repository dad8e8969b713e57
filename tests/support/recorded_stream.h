// A recorded stream of the server's messages, every type once with lively contents, for the tests,
// the benchmark and the fuzzer's seeds.
#pragma once

#include <vector>

#include "net/wire/message_types.h"

namespace testing_support {

struct RecordedMessage {
    wire::MessageType type;
    std::vector<char> bytes;
};

// Every message the server sends, lobby ones first, in a plausible order.
std::vector<RecordedMessage> EveryServerMessage();
// A stretch of a game: player states, scores, missiles and items as a busy server sends them.
std::vector<RecordedMessage> GameTraffic(int ticks);
// The messages' bytes one after another, as they travel.
std::vector<char> Concatenate(const std::vector<RecordedMessage>& messages);

}  // namespace testing_support
