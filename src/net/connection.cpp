// The connection to the game server.
#include "net/connection.h"

#include "net/local_player.h"
#include "net/wire/lobby_layouts.h"
#include "platform/platform.h"

Connection TheConnection;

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
    int done = 0;
    while (done < length) {
        int sent = 0;
        switch (socket_.Send(data + done, length - done, sent)) {
            case platform::SocketStatus::Done:
                done += sent;
                break;
            case platform::SocketStatus::WouldBlock:
                // A full send buffer: wait for room, but never hold the frame for good.
                if (!socket_.WaitWritable(SendStallMillis)) {
                    Close();
                    return -1;
                }
                break;
            default:
                return -1;
        }
    }
    return 0;
}

int Connection::Receive(std::span<char> buffer, int& received) {
    received = 0;
    if (!connected) return ReceiveClosed;
    int capacity = buffer.size() < ReceiveBufferSize ? static_cast<int>(buffer.size())
                                                     : ReceiveBufferSize;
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
