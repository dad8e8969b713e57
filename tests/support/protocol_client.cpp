// The headless protocol client: connecting, sending, and cutting what arrives into messages.
#include "support/protocol_client.h"

#include <chrono>
#include <cstring>

#include "net/wire/byte_io.h"
#include "net/wire/lobby_layouts.h"

namespace testing_support {

namespace {
constexpr uint32_t Loopback = 0x7F000001;
}

bool ProtocolClient::Connect(uint16_t port) {
    return socket_.Open() && socket_.Connect(Loopback, port, 1000);
}

bool ProtocolClient::Join(uint16_t port, const char* name) {
    if (!Connect(port)) return false;
    wire::JoinRequest join;
    wire::CopyText(join.name, wire::NameWidth, name);
    return Send(join);
}

bool ProtocolClient::SendRaw(std::span<const char> bytes) {
    size_t done = 0;
    for (int attempt = 0; attempt < 1000 && done < bytes.size(); ++attempt) {
        int sent = 0;
        const platform::SocketStatus status =
            socket_.Send(bytes.data() + done, static_cast<int>(bytes.size() - done), sent);
        if (status == platform::SocketStatus::Failed || status == platform::SocketStatus::Closed) {
            return false;
        }
        done += static_cast<size_t>(sent);
        if (done < bytes.size()) socket_.WaitWritable(10);
    }
    return done == bytes.size();
}

bool ProtocolClient::Pump() {
    while (!closed_ && reading_) {
        std::span<char> space = cutter_.ReadSpace();
        int received = 0;
        const platform::SocketStatus status =
            socket_.Receive(space.data(), static_cast<int>(space.size()), received);
        if (status == platform::SocketStatus::WouldBlock) break;
        if (status != platform::SocketStatus::Done) {
            closed_ = true;
            break;
        }
        cutter_.Received(received);
        std::span<const char> message;
        while (cutter_.Next(message) == wire::MessageCutter::Cut::Whole) {
            const wire::MessageType type = TypeOf({message.begin(), message.end()});
            bool counted = false;
            for (auto& [t, n] : counts_) {
                if (t == type) {
                    ++n;
                    counted = true;
                }
            }
            if (!counted) counts_.emplace_back(type, 1);
            if (keep_) inbox_.emplace_back(message.begin(), message.end());
        }
    }
    return !closed_;
}

bool ProtocolClient::WaitFor(wire::MessageType type, int timeoutMillis) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMillis);
    for (;;) {
        Pump();
        if (Received(type) > 0) return true;
        if (closed_ || std::chrono::steady_clock::now() >= end) return false;
        socket_.WaitReadable(5);
    }
}

bool ProtocolClient::WaitClosed(int timeoutMillis) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMillis);
    while (!closed_ && std::chrono::steady_clock::now() < end) {
        Pump();
        socket_.WaitReadable(5);
    }
    return closed_;
}

int ProtocolClient::Count(wire::MessageType type) const {
    int count = 0;
    for (const auto& message : inbox_) count += TypeOf(message) == type ? 1 : 0;
    return count;
}

int ProtocolClient::Received(wire::MessageType type) const {
    for (const auto& [t, n] : counts_) {
        if (t == type) return n;
    }
    return 0;
}

std::vector<std::string> ProtocolClient::ChatLines() const {
    std::vector<std::string> lines;
    for (const auto& message : inbox_) {
        wire::ChatMessage chat;
        if (TypeOf(message) == wire::MsgChat && wire::Decode(message, chat))
            lines.emplace_back(chat.text);
    }
    return lines;
}

wire::MessageType ProtocolClient::TypeOf(const std::vector<char>& message) {
    if (message.size() < 4) return 0;
    wire::WireReader reader(std::span<const char>(message.data(), 4));
    return reader.I32();
}

}  // namespace testing_support
