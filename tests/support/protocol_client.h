// A headless client of the game protocol for tests: connects to a server on loopback, sends
// messages built by the wire layouts and keeps every whole message it receives, in order.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "net/wire/layout.h"
#include "net/wire/message_cutter.h"
#include "platform/socket.h"

namespace testing_support {

class ProtocolClient {
public:
    // Connects to 127.0.0.1:port; false when the server does not answer within a second.
    bool Connect(uint16_t port);
    // Connects and sends MsgJoin with `name`.
    bool Join(uint16_t port, const char* name);

    template <class M>
    bool Send(const M& message) {
        return SendRaw(wire::Encode(message));
    }
    bool SendRaw(std::span<const char> bytes);

    // Reads whatever has arrived, without waiting. False once the server has closed the stream.
    bool Pump();
    // Pumps until a message of `type` has been received (ever, kept or not) or `timeoutMillis`
    // pass.
    bool WaitFor(wire::MessageType type, int timeoutMillis);
    // Pumps until the server closes the stream or `timeoutMillis` pass; true when it closed.
    bool WaitClosed(int timeoutMillis);
    bool Closed() const { return closed_; }

    // Messages received so far, oldest first; each starts with its type.
    const std::vector<std::vector<char>>& Inbox() const { return inbox_; }
    int Count(wire::MessageType type) const;
    // The latest message of the layout's type, decoded; false when none came.
    template <class M>
    bool Latest(M& out) const {
        for (auto it = inbox_.rbegin(); it != inbox_.rend(); ++it) {
            if (TypeOf(*it) == M::Type) return wire::Decode(*it, out);
        }
        return false;
    }
    // Every chat line received, in order.
    std::vector<std::string> ChatLines() const;
    void ClearInbox() { inbox_.clear(); }
    // Stops keeping messages (a client that only counts), or starts again.
    void KeepMessages(bool keep) { keep_ = keep; }
    // A client that stops reading (Pump does nothing) lets the server's queue for it fill up.
    void StopReading() { reading_ = false; }
    // Messages received of each type since the start, kept or not.
    int Received(wire::MessageType type) const;

    void Close() { socket_.Close(); }

    static wire::MessageType TypeOf(const std::vector<char>& message);

private:
    platform::TcpSocket socket_;
    wire::MessageCutter cutter_{wire::ServerMessageSize};
    std::vector<std::vector<char>> inbox_;
    std::vector<std::pair<wire::MessageType, int>> counts_;
    bool closed_ = false;
    bool keep_ = true;
    bool reading_ = true;
};

}  // namespace testing_support
