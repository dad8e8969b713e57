// TCP sockets over IPv4: the client's connection and the listening side of servers and test peers.
// Plain classes on real sockets, the same under every backend.
#pragma once

#include <cstdint>

namespace platform {

// What one send or receive call did. WouldBlock is the normal "not now" of a non-blocking socket.
enum class SocketStatus { Done, WouldBlock, Closed, Failed };

// Starts the socket system; false when it cannot. `version` receives the interface version the
// system provides, major in the low byte (0x0202 is 2.2).
bool StartSocketSystem(uint16_t& version);

// One TCP stream socket. Owns its descriptor; closed on destruction.
class TcpSocket {
public:
    TcpSocket() = default;
    ~TcpSocket() { Close(); }
    TcpSocket(TcpSocket&& other) noexcept;
    TcpSocket& operator=(TcpSocket&& other) noexcept;
    TcpSocket(const TcpSocket&) = delete;
    TcpSocket& operator=(const TcpSocket&) = delete;

    // Creates an IPv4 stream socket; false when the system refuses one.
    bool Open();
    bool IsOpen() const { return descriptor_ >= 0; }
    // Connects the opened socket to `address`:`port` (host byte order), waiting at most
    // `timeoutMillis` for the other side to answer. On success the socket is non-blocking.
    bool Connect(uint32_t address, uint16_t port, int timeoutMillis);
    // Hands up to `length` bytes to the system; `sent` is how many it took. Never raises a signal
    // when the other side has gone.
    SocketStatus Send(const char* data, int length, int& sent);
    // Reads up to `capacity` bytes; Closed when the other side closed the stream in order.
    SocketStatus Receive(char* buffer, int capacity, int& received);
    // Waits until the socket can take more bytes; false after `timeoutMillis` or on failure.
    bool WaitWritable(int timeoutMillis);
    // Waits until there is something to read (or the stream ended); false after `timeoutMillis`.
    bool WaitReadable(int timeoutMillis);
    // Bytes handed to the system that the other side has not yet acknowledged; -1 on failure.
    int UnacknowledgedBytes() const;
    void Close();

private:
    friend class TcpListener;
    explicit TcpSocket(intptr_t descriptor) : descriptor_(descriptor) {}
    // The system's handle of the socket (a descriptor or a SOCKET), -1 when none.
    intptr_t descriptor_ = -1;
};

// A listening TCP socket.
class TcpListener {
public:
    TcpListener() = default;
    ~TcpListener() { Close(); }
    TcpListener(const TcpListener&) = delete;
    TcpListener& operator=(const TcpListener&) = delete;

    // Listens on `address`:`port` (host byte order; port 0 lets the system choose) with room for
    // `backlog` connections that have not been accepted yet. False when the address is taken.
    bool Listen(uint32_t address, uint16_t port, int backlog);
    bool IsOpen() const { return descriptor_ >= 0; }
    // The port listened on, in host byte order.
    uint16_t Port() const;
    // Takes one waiting connection, waiting at most `timeoutMillis`; the returned socket is
    // non-blocking and not open when none came.
    TcpSocket Accept(int timeoutMillis);
    void Close();

private:
    intptr_t descriptor_ = -1;
};

}  // namespace platform
