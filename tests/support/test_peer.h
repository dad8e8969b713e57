// A game server stand-in for tests: a listener on the game port of a loopback address of its own,
// which a test scripts byte by byte (what to send, what it expects to read).
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "net/wire/layout.h"
#include "platform/socket.h"

namespace testing_support {

class TestPeer {
public:
    // Listens on port 31338 of a fresh address in 127.0.0.0/8, so that tests running side by side
    // never meet; `backlog` is how many unaccepted connections the system queues.
    explicit TestPeer(int backlog = 4);

    bool Listening() const { return listener_.IsOpen(); }
    // The address to connect to, in host byte order.
    uint32_t Address() const { return address_; }
    // Takes the client's connection; false when none came within the time.
    bool Accept(int timeoutMillis = 2000);
    bool HasClient() const { return client_.IsOpen(); }

    // Sends every byte; false when the client has gone.
    bool Send(std::span<const char> bytes);
    template <class M>
    bool SendMessage(const M& message) {
        auto bytes = wire::Encode(message);
        return Send(bytes);
    }
    // Waits until the client's system has taken every byte sent so far (they can be read at once
    // there); false after the time.
    bool WaitDelivered(int timeoutMillis = 2000);
    // Exactly `count` bytes, or fewer when the time ran out or the client closed.
    std::vector<char> Read(int count, int timeoutMillis = 2000);
    // Whatever arrives until nothing more has come for `quietMillis`.
    std::vector<char> ReadAvailable(int quietMillis = 50);
    // True when the client has closed its side (its stream ended) within the time.
    bool ClientClosed(int timeoutMillis = 2000);
    // Closes the connection to the client, as a server that drops it.
    void CloseClient() { client_.Close(); }
    void StopListening() { listener_.Close(); }

private:
    platform::TcpListener listener_;
    platform::TcpSocket client_;
    uint32_t address_ = 0;
};

// A loopback address where nothing listens on the game port.
uint32_t UnusedLoopbackAddress();
// "a.b.c.d" for an IPv4 address in host byte order.
std::string DottedQuad(uint32_t address);

}  // namespace testing_support
