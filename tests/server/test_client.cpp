// The server tests' client: non-blocking reads, the inbox and the counts.
#include "test_client.h"

#include <chrono>

#include "net/wire/lobby_layouts.h"

namespace server_test {

namespace {
// Host address every Join hands to the link, alongside the caller's port and name.
constexpr uint32_t Loopback = 0x7F000001;
}

bool TestClient::Join(uint16_t port, const char* name) {
    return link_.Join(Loopback, name, port);
}

// Returns false without reading once StopReading was called or the link is down, so a stopped
// client leaves the server's bytes unread. Each message is counted whether or not it is kept, with
// a new pair appended at a type's first arrival; for example, Chat, Chat, Join gives counts_ of
// {Chat 2, Join 1}.
bool TestClient::Take(int timeoutMillis) {
    if (!reading_ || !link_.Connected()) return false;
    std::optional<testing_support::ReceivedMessage> message = link_.Next(timeoutMillis);
    if (!message) return false;
    bool counted = false;
    for (auto& [type, count] : counts_) {
        if (type == message->type) {
            ++count;
            counted = true;
        }
    }
    if (!counted) counts_.emplace_back(message->type, 1);
    if (keep_) inbox_.push_back(std::move(*message));
    return true;
}

// Drains with zero waits until nothing is ready, then reports the link's state rather than whether
// anything arrived.
bool TestClient::Pump() {
    while (Take(0)) {
    }
    return link_.Connected();
}

// Checks Received rather than Count, so a matching message taken before the call, or one that was
// not kept, satisfies it at once.
bool TestClient::WaitFor(wire::MessageType type, int timeoutMillis) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMillis);
    while (Received(type) == 0 && !Closed() && std::chrono::steady_clock::now() < end) Take(5);
    return Received(type) > 0;
}

void TestClient::PumpFor(int millis) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(millis);
    while (!Closed() && std::chrono::steady_clock::now() < end) Take(1);
}

bool TestClient::WaitClosed(int timeoutMillis) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMillis);
    while (!Closed() && std::chrono::steady_clock::now() < end) Take(5);
    return Closed();
}

// Scans only the inbox, so it drops to zero after ClearInbox and misses messages taken while
// keeping was off.
int TestClient::Count(wire::MessageType type) const {
    int count = 0;
    for (const auto& message : inbox_) count += message.type == type ? 1 : 0;
    return count;
}

int TestClient::Received(wire::MessageType type) const {
    for (const auto& [t, count] : counts_) {
        if (t == type) return count;
    }
    return 0;
}

std::vector<std::string> TestClient::ChatLines() const {
    std::vector<std::string> lines;
    for (const auto& message : inbox_) {
        if (message.type == wire::MsgChat) lines.emplace_back(message.As<wire::ChatMessage>().text);
    }
    return lines;
}

}  // namespace server_test
