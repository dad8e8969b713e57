// A headless game client for tests of a server: connects, joins, sends any client message and
// receives the server's messages whole, cut from the stream as the real client cuts them.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "net/wire/layout.h"
#include "net/wire/message_cutter.h"
#include "platform/socket.h"

namespace testing_support {

struct ReceivedMessage {
    wire::MessageType type = 0;
    std::vector<char> bytes;  // the whole message, type first

    template <class M>
    M As() const {
        M message;
        wire::Decode(bytes, message);
        return message;
    }
};

class ProtocolClient {
public:
    // Connects to `address`:`port` (host byte order) and sends the join message with `name`.
    bool Join(uint32_t address, const char* name, uint16_t port = 31338);
    bool Connected() const { return socket_.IsOpen(); }

    template <class M>
    bool Send(const M& message) {
        auto bytes = wire::Encode(message);
        return SendBytes(bytes.data(), static_cast<int>(bytes.size()));
    }
    // Raw bytes, for half messages and garbage.
    bool SendBytes(const char* data, int length);

    // The next whole message, waiting at most `timeoutMillis`; none when the time ran out, the
    // server closed the connection, or the stream held a type that has no size.
    std::optional<ReceivedMessage> Next(int timeoutMillis = 2000);
    // Skips messages until one of `type` arrives.
    std::optional<ReceivedMessage> WaitFor(wire::MessageType type, int timeoutMillis = 2000);
    void Close() { socket_.Close(); }

private:
    platform::TcpSocket socket_;
    wire::MessageCutter stream_{wire::ServerMessageSize};
};

}  // namespace testing_support
