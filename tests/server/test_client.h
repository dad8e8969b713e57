// A player's client in the server's tests: the shared headless protocol client, read without
// waiting so that the test drives the server's clock, keeping every message it receives in order.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "net/wire/layout.h"
#include "support/protocol_client.h"

namespace server_test {

class TestClient {
public:
    // Connects to 127.0.0.1:port and sends MsgJoin with `name`.
    bool Join(uint16_t port, const char* name);

    template <class M>
    bool Send(const M& message) {
        return link_.Send(message);
    }
    bool SendRaw(std::span<const char> bytes) {
        return link_.SendBytes(bytes.data(), static_cast<int>(bytes.size()));
    }

    // Takes whatever has arrived, without waiting. False once the server has closed the stream.
    bool Pump();
    // Pumps until a message of `type` has been received (kept or not) or `timeoutMillis` pass.
    bool WaitFor(wire::MessageType type, int timeoutMillis);
    // Takes what arrives during `millis` milliseconds.
    void PumpFor(int millis);
    // Pumps until the server closes the stream or `timeoutMillis` pass; true when it closed.
    bool WaitClosed(int timeoutMillis);
    bool Closed() const { return !link_.Connected(); }
    void Close() { link_.Close(); }

    // Messages kept so far, oldest first; each starts with its type.
    const std::vector<testing_support::ReceivedMessage>& Inbox() const { return inbox_; }
    int Count(wire::MessageType type) const;
    // The latest kept message of the layout's type, decoded; false when none came.
    template <class M>
    bool Latest(M& out) const {
        for (auto it = inbox_.rbegin(); it != inbox_.rend(); ++it) {
            if (it->type == M::Type) {
                out = it->As<M>();
                return true;
            }
        }
        return false;
    }
    std::vector<std::string> ChatLines() const;
    void ClearInbox() { inbox_.clear(); }
    // Stops keeping messages (a client that only counts them).
    void KeepMessages(bool keep) { keep_ = keep; }
    // A client that stops reading (Pump does nothing) lets the server's queue for it fill up.
    void StopReading() { reading_ = false; }
    // Messages of a type received since the start, kept or not.
    int Received(wire::MessageType type) const;

private:
    // Takes one message, waiting at most `timeoutMillis`; false when none came.
    bool Take(int timeoutMillis);

    testing_support::ProtocolClient link_;
    std::vector<testing_support::ReceivedMessage> inbox_;
    std::vector<std::pair<wire::MessageType, int>> counts_;
    bool keep_ = true;
    bool reading_ = true;
};

}  // namespace server_test
