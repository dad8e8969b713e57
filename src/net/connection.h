// The client's one TCP connection to the game server: connect and announce the player, send whole
// messages, read whatever has arrived without blocking the frame, give up after 15 s of silence.
#pragma once

#include <cstdint>
#include <span>

#include "platform/socket.h"

constexpr uint16_t ServerPort = 31338;
// The most bytes one Connection::Receive reads.
constexpr int ReceiveBufferSize = 1024;
// Seconds without data after which Connection::CheckTimeout gives the connection up.
constexpr float SilenceTimeout = 15.0f;

// Results of Connection::Receive.
constexpr int ReceiveData = 0;
constexpr int ReceiveNothing = 10035;
constexpr int ReceiveClosed = -1;

// How long Connection::Connect waits for the server to answer before it gives up, and how long one
// Connection::Send may wait for a full send buffer to take its bytes before it drops the
// connection. Both hold the frame, so both are short.
constexpr int ConnectTimeoutMillis = 3000;
constexpr int SendStallMillis = 2000;

class Connection {
public:
    Connection() = default;
    ~Connection() { Close(); }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Starts the socket system once, before any screen runs. On failure shows why in a message
    // box, runs `shutdown` (the client's subsystem shutdown) and returns -1; otherwise 0.
    int Startup(int (*shutdown)());
    // Closes an open connection, connects to `hostAddress` (IPv4, host byte order) on ServerPort
    // and sends the join message with LocalPlayerName. 0 when connected, -1 on any failure. Holds
    // the frame for at most ConnectTimeoutMillis.
    int Connect(uint32_t hostAddress);
    // Hands the whole message to the socket: 0, or -1 when the socket failed or stayed full for
    // SendStallMillis (the connection is then closed and the silence check reports it).
    int Send(const char* data, int length);
    // One read of at most ReceiveBufferSize bytes into the start of `buffer`; `received` is how
    // many came. ReceiveData, ReceiveNothing, or ReceiveClosed (the socket is closed by then).
    int Receive(std::span<char> buffer, int& received);
    // Closes the socket if one is open. Returns 0.
    int Close();
    // True, and the connection closed, when silenceTime has passed SilenceTimeout. Called once per
    // frame by the lobby and the game, right after they add FrameDelta to silenceTime.
    bool CheckTimeout();

    // The socket system's interface version, as Startup found it.
    uint16_t socketSystemVersion = 0;
    // The server last connected to (IPv4, host byte order).
    uint32_t serverAddress = 0;
    bool connected = false;
    // Seconds since data last arrived; advanced by the screens that receive.
    float silenceTime = 0.0f;
    // Counts successful connects, so that a reader can tell a new stream from the one before.
    int session = 0;

private:
    platform::TcpSocket socket_;
};

extern Connection TheConnection;
