// The scripted loopback peer.
#include "support/test_peer.h"

#include <chrono>
#include <random>
#include <thread>

namespace testing_support {

namespace {

constexpr uint16_t GamePort = 31338;

// 127.a.b.c with a, b, c from 1 to 254: sixteen million addresses, all of them this machine.
uint32_t RandomLoopbackAddress() {
    // The generator is seeded once and kept across calls, so each peer draws a new address. Parts
    // run from 1 to 254, which leaves out 0 and 255.
    static std::mt19937 generator{std::random_device{}()};
    std::uniform_int_distribution<uint32_t> part(1, 254);
    // For example, parts 10, 20 and 30 give 0x7F0A141E, which is 127.10.20.30.
    return (127u << 24) | (part(generator) << 16) | (part(generator) << 8) | part(generator);
}

}  // namespace

TestPeer::TestPeer(int backlog) {
    // Up to 20 addresses are tried. If all of them fail, the listener stays closed and Listening()
    // reports false.
    for (int attempt = 0; attempt < 20 && !listener_.IsOpen(); ++attempt) {
        address_ = RandomLoopbackAddress();
        listener_.Listen(address_, GamePort, backlog);
    }
}

bool TestPeer::Accept(int timeoutMillis) {
    // Assigning replaces any earlier client connection.
    client_ = listener_.Accept(timeoutMillis);
    return client_.IsOpen();
}

bool TestPeer::Send(std::span<const char> bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        int sent = 0;
        platform::SocketStatus status =
            client_.Send(bytes.data() + done, static_cast<int>(bytes.size() - done), sent);
        if (status == platform::SocketStatus::Done) {
            done += static_cast<size_t>(sent);
        } else if (status != platform::SocketStatus::WouldBlock || !client_.WaitWritable(2000)) {
            return false;
        }
    }
    return true;
}

bool TestPeer::WaitDelivered(int timeoutMillis) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMillis);
    // Polls every millisecond until no sent byte is left unacknowledged or the deadline passes.
    while (client_.UnacknowledgedBytes() != 0) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

std::vector<char> TestPeer::Read(int count, int timeoutMillis) {
    std::vector<char> bytes(static_cast<size_t>(count));
    int done = 0;
    // The timeout applies to each wait rather than to the whole read. A status of Closed or Failed
    // stops the read early.
    while (done < count && client_.WaitReadable(timeoutMillis)) {
        int received = 0;
        platform::SocketStatus status =
            client_.Receive(bytes.data() + done, count - done, received);
        if (status != platform::SocketStatus::Done &&
            status != platform::SocketStatus::WouldBlock) {
            break;
        }
        done += received;
    }
    // Shrinks the buffer to what actually arrived; for example it is empty when nothing came.
    bytes.resize(static_cast<size_t>(done));
    return bytes;
}

std::vector<char> TestPeer::ReadAvailable(int quietMillis) {
    std::vector<char> bytes;
    char chunk[4096];
    while (client_.WaitReadable(quietMillis)) {
        int received = 0;
        // Any status other than Done ends the read, and that includes WouldBlock.
        if (client_.Receive(chunk, sizeof chunk, received) != platform::SocketStatus::Done) break;
        bytes.insert(bytes.end(), chunk, chunk + received);
    }
    return bytes;
}

bool TestPeer::ClientClosed(int timeoutMillis) {
    char chunk[4096];
    // Whatever the client sends is read and dropped. Only Closed or Failed counts as closed, and a
    // quiet timeout returns false.
    while (client_.WaitReadable(timeoutMillis)) {
        int received = 0;
        platform::SocketStatus status = client_.Receive(chunk, sizeof chunk, received);
        if (status == platform::SocketStatus::Closed || status == platform::SocketStatus::Failed) {
            return true;
        }
    }
    return false;
}

uint32_t UnusedLoopbackAddress() {
    platform::TcpListener probe;
    uint32_t address = RandomLoopbackAddress();
    for (int attempt = 0; attempt < 20 && !probe.Listen(address, GamePort, 1); ++attempt) {
        address = RandomLoopbackAddress();
    }
    return address;  // the probe closes here: nothing listens any more
}

std::string DottedQuad(uint32_t a) {
    return std::to_string(a >> 24) + "." + std::to_string((a >> 16) & 0xFF) + "." +
           std::to_string((a >> 8) & 0xFF) + "." + std::to_string(a & 0xFF);
}

}  // namespace testing_support
