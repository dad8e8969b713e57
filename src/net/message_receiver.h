// Whole messages out of the connection's byte stream, one at a time, each at byte 0 of one reused
// buffer where the handlers read it.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "net/connection.h"
#include "net/wire/layout.h"
#include "net/wire/message_cutter.h"

class MessageReceiver {
public:
    // The type of the next whole message, now at the start of `buffer`, or 0 when none has arrived
    // yet. Reads the connection only when no whole message is held. A type that has no size means
    // the stream can no longer be cut: the connection is closed and 0 returned.
    int32_t Poll();
    // The next whole message already held, without reading the connection; 0 when there is none.
    int32_t TakeNext();
    // Adds bytes to the stream as a read would, as many as there is room for (at least
    // ReceiveBufferSize whenever TakeNext has returned 0); returns how many were taken.
    int Deliver(std::span<const char> bytes);

    // True from a message's arrival until its handler takes it.
    bool pending = false;
    // The message being handled, from byte 0; `length` bytes of it belong to it.
    std::array<char, ReceiveBufferSize> buffer{};
    int length = 0;

private:
    wire::MessageCutter stream_{wire::ServerMessageSize};
    int session_ = 0;
};

extern MessageReceiver TheMessageReceiver;

// Decodes the message the receiver holds as layout M and hands it to `action`; a message shorter
// than its layout (which the receiver never hands on) is ignored.
template <class M>
void ActOnHeldMessage(void (*action)(const M& message)) {
    M message;
    const MessageReceiver& receiver = TheMessageReceiver;
    if (wire::Decode(
            std::span<const char>(receiver.buffer.data(), static_cast<size_t>(receiver.length)),
            message)) {
        action(message);
    }
}
