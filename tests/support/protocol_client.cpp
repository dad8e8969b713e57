// The headless test client.
#include "support/protocol_client.h"

#include <chrono>

#include "net/wire/byte_io.h"
#include "net/wire/lobby_layouts.h"

namespace testing_support {

namespace {
using Clock = std::chrono::steady_clock;

// Rounds the time left up to whole milliseconds, so a deadline 0.4 ms away still allows a 1 ms
// wait instead of 0. A deadline that has passed gives 0.
int MillisLeft(Clock::time_point deadline) {
    auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left > 0 ? static_cast<int>(left) : 0;
}
}  // namespace

bool ProtocolClient::Join(uint32_t address, const char* name, uint16_t port) {
    // Clearing the cutter keeps bytes left over from an earlier connection from being cut into
    // this connection's messages.
    stream_.Clear();
    // The connect waits at most 2000 ms. On any failure the socket is closed, so Connected()
    // reports false.
    if (!socket_.Open() || !socket_.Connect(address, port, 2000)) {
        socket_.Close();
        return false;
    }
    wire::JoinRequest join;
    wire::CopyText(join.name, wire::NameWidth, name);
    return Send(join);
}

// Loops until every byte is out. A partial send advances `done`, WouldBlock waits up to 2 s for
// room, and any other status or a wait that times out returns false.
bool ProtocolClient::SendBytes(const char* data, int length) {
    int done = 0;
    while (done < length) {
        int sent = 0;
        platform::SocketStatus status = socket_.Send(data + done, length - done, sent);
        if (status == platform::SocketStatus::Done) {
            done += sent;
        } else if (status != platform::SocketStatus::WouldBlock || !socket_.WaitWritable(2000)) {
            return false;
        }
    }
    return true;
}

std::optional<ReceivedMessage> ProtocolClient::Next(int timeoutMillis) {
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeoutMillis);
    for (;;) {
        std::span<const char> message;
        // Bytes already buffered are tried first, so messages that arrived together are returned
        // one per call without touching the socket.
        switch (stream_.Next(message)) {
            case wire::MessageCutter::Cut::Whole:
                // The message's first 32-bit field is its type, and the bytes are copied out whole
                // with the type included.
                return ReceivedMessage{wire::WireReader(message).I32(),
                                       std::vector<char>(message.begin(), message.end())};
            case wire::MessageCutter::Cut::Unknown:
                return std::nullopt;
            case wire::MessageCutter::Cut::NeedMore:
                break;
        }
        // Each wait gets only the time left, so a run of partial reads cannot stretch the call
        // past its deadline.
        if (!socket_.WaitReadable(MillisLeft(deadline))) return std::nullopt;
        std::span<char> space = stream_.ReadSpace();
        int received = 0;
        platform::SocketStatus status =
            socket_.Receive(space.data(), static_cast<int>(space.size()), received);
        if (status == platform::SocketStatus::Done) {
            stream_.Received(received);
        } else if (status != platform::SocketStatus::WouldBlock) {
            // A closed or failed receive closes the socket, so Connected() turns false.
            socket_.Close();
            return std::nullopt;
        }
    }
}

std::optional<ReceivedMessage> ProtocolClient::WaitFor(wire::MessageType type, int timeoutMillis) {
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeoutMillis);
    // One deadline covers every skipped message. Each Next gets only what remains, so a steady
    // stream of other types still ends at the timeout.
    while (std::optional<ReceivedMessage> message = Next(MillisLeft(deadline))) {
        if (message->type == type) return message;
    }
    return std::nullopt;
}

}  // namespace testing_support
