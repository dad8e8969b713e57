// Cuts a TCP byte stream into whole messages by the fixed size of each message type. A read may
// hold part of a message, several messages, or both; the cutter keeps what is not yet whole.
#pragma once

#include <array>
#include <span>

#include "net/wire/message_types.h"

namespace wire {

class MessageCutter {
public:
    // The size of a message of each type in the direction being cut; 0 for a type that cannot come.
    using SizeFunction = int (*)(MessageType type);
    // The most bytes one read adds.
    static constexpr int ReadSize = 1024;

    enum class Cut {
        Whole,     // a whole message is ready
        NeedMore,  // the bytes held are the start of a message (or nothing)
        Unknown,   // the next message's type has no size: the stream cannot be cut any further
    };

    explicit MessageCutter(SizeFunction sizeOf) : sizeOf_(sizeOf) {}

    // Where the next read may put its bytes: at least ReadSize bytes whenever Next has said
    // NeedMore. Moves the bytes held to the front first.
    std::span<char> ReadSpace();
    // Takes `count` bytes that a read put at the start of ReadSpace().
    void Received(int count);
    // Hands out the next whole message, if there is one. `message` stays valid until the next call
    // of ReadSpace, Received or Clear. After Unknown the cutter keeps answering Unknown until
    // cleared.
    Cut Next(std::span<const char>& message);
    // Drops every byte held, for a new stream.
    void Clear();
    int HeldBytes() const { return end_ - start_; }

private:
    static constexpr int Capacity = ReadSize + LargestMessageSize;

    SizeFunction sizeOf_;
    std::array<char, Capacity> bytes_{};
    int start_ = 0;
    int end_ = 0;
};

}  // namespace wire
