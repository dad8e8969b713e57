// TCP sockets on Windows Sockets 2.2.
#include <winsock2.h>
#include <ws2tcpip.h>

#include <cstdlib>
#include <cstring>
#include <utility>

#include "platform/socket.h"

namespace platform {

namespace {

// Descriptors are stored as intptr_t with -1 for none; SOCKET is unsigned, so every call converts
// back.
SOCKET Handle(intptr_t descriptor) {
    return static_cast<SOCKET>(descriptor);
}

// A non-blocking socket makes connect, send, recv and accept return at once with WSAEWOULDBLOCK
// instead of waiting.
bool SetNonBlocking(SOCKET socket) {
    u_long yes = 1;
    return ioctlsocket(socket, FIONBIO, &yes) == 0;
}

void SetNoDelay(SOCKET socket) {
    // Controls go out as one small message per frame: send each at once rather than letting the
    // system hold it back to gather a fuller packet.
    BOOL yes = TRUE;
    setsockopt(socket, IPPROTO_TCP, TCP_NODELAY, reinterpret_cast<const char*>(&yes), sizeof yes);
}

// Address and port arrive in host order and are stored in network order: port 80 is stored as the
// bytes 00 50.
sockaddr_in MakeAddress(uint32_t address, uint16_t port) {
    sockaddr_in result{};
    result.sin_family = AF_INET;
    result.sin_port = htons(port);
    result.sin_addr.s_addr = htonl(address);
    return result;
}

enum class Wait { Read, Write };

// Waits until the socket is ready for `what` (or in an error state, which the next call reports).
bool WaitFor(intptr_t descriptor, Wait what, int timeoutMillis) {
    // A closed socket counts as not ready.
    if (descriptor < 0) return false;
    fd_set ready;
    fd_set failed;
    FD_ZERO(&ready);
    FD_ZERO(&failed);
    FD_SET(Handle(descriptor), &ready);
    FD_SET(Handle(descriptor), &failed);
    // Example: 1500 ms becomes 1 second and 500000 microseconds.
    timeval limit{timeoutMillis / 1000, (timeoutMillis % 1000) * 1000};
    // Winsock ignores select's first argument; an error lands in the failed set, so it also counts
    // as ready and the caller's next call reports it.
    int count = what == Wait::Read ? select(0, &ready, nullptr, &failed, &limit)
                                   : select(0, nullptr, &ready, &failed, &limit);
    // Both a timeout (0) and SOCKET_ERROR give false.
    return count > 0;
}

// A test of the client's start-up can make the socket system fail as an old or broken machine's
// would: VELDRUN_SOCKET_FAULT=startup (no socket system) or =version (an older interface).
const char* InjectedFault() {
    const char* fault = std::getenv("VELDRUN_SOCKET_FAULT");
    return fault != nullptr ? fault : "";
}

}  // namespace

bool StartSocketSystem(uint16_t& version) {
    version = 0;
    if (std::strcmp(InjectedFault(), "startup") == 0) return false;
    WSADATA data;
    if (WSAStartup(MAKEWORD(2, 2), &data) != 0) return false;
    // wVersion is the version Winsock agreed to, with the major number in the low byte.
    version = data.wVersion;
    if (std::strcmp(InjectedFault(), "version") == 0) version = MAKEWORD(1, 1);
    return true;
}

// The moved-from object is left holding -1, so it no longer owns the socket.
TcpSocket::TcpSocket(TcpSocket&& other) noexcept
    : descriptor_(std::exchange(other.descriptor_, -1)) {}

TcpSocket& TcpSocket::operator=(TcpSocket&& other) noexcept {
    if (this != &other) {
        // The object's own socket is closed before it takes the other one.
        Close();
        descriptor_ = std::exchange(other.descriptor_, -1);
    }
    return *this;
}

bool TcpSocket::Open() {
    Close();
    SOCKET socket = ::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    if (socket == INVALID_SOCKET) return false;
    descriptor_ = static_cast<intptr_t>(socket);
    // A failure to set no-delay is ignored; the socket still works.
    SetNoDelay(socket);
    return true;
}

bool TcpSocket::Connect(uint32_t address, uint16_t port, int timeoutMillis) {
    // The socket stays non-blocking after connecting, so later Send and Receive calls never wait.
    if (descriptor_ < 0 || !SetNonBlocking(Handle(descriptor_))) return false;
    sockaddr_in target = MakeAddress(address, port);
    if (connect(Handle(descriptor_), reinterpret_cast<const sockaddr*>(&target), sizeof target) ==
        0) {
        return true;
    }
    // WSAEWOULDBLOCK means the connect is still in progress; any other error ends it here.
    if (WSAGetLastError() != WSAEWOULDBLOCK) return false;
    // The socket turns writable when the connect finishes either way; SO_ERROR then tells success
    // from failure.
    if (!WaitFor(descriptor_, Wait::Write, timeoutMillis)) return false;
    int error = 0;
    int length = sizeof error;
    if (getsockopt(Handle(descriptor_), SOL_SOCKET, SO_ERROR, reinterpret_cast<char*>(&error),
                   &length) != 0) {
        return false;
    }
    return error == 0;
}

SocketStatus TcpSocket::Send(const char* data, int length, int& sent) {
    sent = 0;
    if (descriptor_ < 0) return SocketStatus::Failed;
    int count = send(Handle(descriptor_), data, length, 0);
    if (count != SOCKET_ERROR) {
        // The count may be less than length; the caller must send the rest later.
        sent = count;
        return SocketStatus::Done;
    }
    return WSAGetLastError() == WSAEWOULDBLOCK ? SocketStatus::WouldBlock : SocketStatus::Failed;
}

SocketStatus TcpSocket::Receive(char* buffer, int capacity, int& received) {
    received = 0;
    if (descriptor_ < 0) return SocketStatus::Failed;
    int count = recv(Handle(descriptor_), buffer, capacity, 0);
    if (count > 0) {
        received = count;
        return SocketStatus::Done;
    }
    // A zero result with room to read means the peer closed the stream; with a capacity of 0 it
    // only means nothing was asked for.
    if (count == 0) return capacity > 0 ? SocketStatus::Closed : SocketStatus::Done;
    return WSAGetLastError() == WSAEWOULDBLOCK ? SocketStatus::WouldBlock : SocketStatus::Failed;
}

bool TcpSocket::WaitWritable(int timeoutMillis) {
    return WaitFor(descriptor_, Wait::Write, timeoutMillis);
}

bool TcpSocket::WaitReadable(int timeoutMillis) {
    return WaitFor(descriptor_, Wait::Read, timeoutMillis);
}

// -1 stands for unknown.
int TcpSocket::UnacknowledgedBytes() const {
    // Windows keeps no count of unacknowledged bytes that a program can read on every version.
    return -1;
}

void TcpSocket::Close() {
    // The descriptor is set to -1 before closing, so a second Close does nothing.
    if (descriptor_ >= 0) closesocket(Handle(std::exchange(descriptor_, -1)));
}

bool TcpListener::Listen(uint32_t address, uint16_t port, int backlog) {
    Close();
    SOCKET socket = ::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    if (socket == INVALID_SOCKET) return false;
    descriptor_ = static_cast<intptr_t>(socket);
    // No other program may take the port while we listen on it.
    BOOL yes = TRUE;
    // The result is not checked.
    setsockopt(socket, SOL_SOCKET, SO_EXCLUSIVEADDRUSE, reinterpret_cast<const char*>(&yes),
               sizeof yes);
    sockaddr_in local = MakeAddress(address, port);
    // Any failing step closes the socket, so a failed Listen leaves nothing open.
    if (bind(socket, reinterpret_cast<const sockaddr*>(&local), sizeof local) != 0 ||
        listen(socket, backlog) != 0 || !SetNonBlocking(socket)) {
        Close();
        return false;
    }
    return true;
}

// Gives the port actually bound, which matters when port 0 let the system choose one.
uint16_t TcpListener::Port() const {
    sockaddr_in local{};
    int length = sizeof local;
    if (descriptor_ < 0 ||
        getsockname(Handle(descriptor_), reinterpret_cast<sockaddr*>(&local), &length) != 0) {
        return 0;
    }
    return ntohs(local.sin_port);
}

TcpSocket TcpListener::Accept(int timeoutMillis) {
    // Accept after a successful WaitFor does not stall, because the listener is non-blocking.
    if (!WaitFor(descriptor_, Wait::Read, timeoutMillis)) return TcpSocket();
    SOCKET socket = accept(Handle(descriptor_), nullptr, nullptr);
    if (socket == INVALID_SOCKET) return TcpSocket();
    TcpSocket stream(static_cast<intptr_t>(socket));
    if (!SetNonBlocking(socket)) return TcpSocket();
    SetNoDelay(socket);
    return stream;
}

void TcpListener::Close() {
    if (descriptor_ >= 0) closesocket(Handle(std::exchange(descriptor_, -1)));
}

}  // namespace platform
