// The connection to the game server.
#include "net/connection.h"

#include <chrono>

#include "net/local_player.h"
#include "net/wire/lobby_layouts.h"
#include "platform/platform.h"

// Constant-initialised, so it exists before any exit action is registered: the program's exit
// action that closes it runs before its destructor.
constinit Connection TheConnection;

int Connection::Startup(int (*shutdown)()) {
    const char* failure = nullptr;
    if (!platform::StartSocketSystem(socketSystemVersion)) {
        failure = "Error Initiating Winsock!";
    } else if (socketSystemVersion != 0x0202) {
        failure = "Winsock version 2.2 not found!";
    }
    if (failure == nullptr) return 0;
    // The box has no caption of its own: the system's default one.
    platform::Current().Window().MessageBox(failure, "Error", platform::MB_ICONEXCLAMATION);
    if (shutdown != nullptr) shutdown();
    return -1;
}

int Connection::Connect(uint32_t hostAddress) {
    Close();
    if (!socket_.Open()) return -1;
    serverAddress = hostAddress;
    if (!socket_.Connect(hostAddress, ServerPort, ConnectTimeoutMillis)) {
        socket_.Close();
        return -1;
    }
    connected = true;
    silenceTime = 0.0f;
    ++session;
    wire::JoinRequest join;
    wire::CopyText(join.name, wire::NameWidth, LocalPlayerName);
    auto bytes = wire::Encode(join);
    Send(bytes.data(), static_cast<int>(bytes.size()));
    return 0;
}

int Connection::Send(const char* data, int length) {
    if (!connected) return -1;
    // A full send buffer holds the frame until the socket takes the bytes, but for SendStallMillis
    // in all at most: a server that stops reading must not freeze the client.
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(SendStallMillis);
    int done = 0;
    while (done < length) {
        int sent = 0;
        switch (socket_.Send(data + done, length - done, sent)) {
            case platform::SocketStatus::Done:
                done += sent;
                break;
            case platform::SocketStatus::WouldBlock: {
                auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
                if (left.count() <= 0 || !socket_.WaitWritable(static_cast<int>(left.count()))) {
                    Close();
                    return -1;
                }
                break;
            }
            default:
                return -1;
        }
    }
    return 0;
}

int Connection::Receive(std::span<char> buffer, int& received) {
    received = 0;
    if (!connected) return ReceiveClosed;
    int capacity =
        buffer.size() < ReceiveBufferSize ? static_cast<int>(buffer.size()) : ReceiveBufferSize;
    if (capacity == 0) return ReceiveNothing;
    switch (socket_.Receive(buffer.data(), capacity, received)) {
        case platform::SocketStatus::Done:
            silenceTime = 0.0f;
            return ReceiveData;
        case platform::SocketStatus::WouldBlock:
            return ReceiveNothing;
        default:
            Close();
            return ReceiveClosed;
    }
}

int Connection::Close() {
    if (connected) {
        socket_.Close();
        connected = false;
    }
    return 0;
}

bool Connection::CheckTimeout() {
    if (silenceTime > SilenceTimeout) {
        Close();
        return true;
    }
    return false;
}
