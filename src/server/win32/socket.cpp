// Windows Sockets 2.2 of the server. A SOCKET is kept in the layer's int: Windows keeps socket
// handles within 32 bits so that 32-bit and 64-bit programs can share them.
#include "server/socket.h"

#include <winsock2.h>
#include <ws2tcpip.h>

#include <string>

namespace server {

namespace {

// A socket is stored in the int, so INVALID_SOCKET becomes -1 there and Descriptor::IsOpen reports
// it as not open.
SOCKET Handle(int fd) {
    return static_cast<SOCKET>(fd);
}

// The socket system starts once, on the first socket the server makes.
bool StartSockets(std::string& error) {
    // The lambda runs once per process, as a function-local static. Its result is kept, so after a
    // failed start every later call reports the same code.
    static const int started = [] {
        WSADATA data;
        return WSAStartup(MAKEWORD(2, 2), &data);
    }();
    if (started != 0) error = "Windows Sockets 2.2 cannot start: error " + std::to_string(started);
    return started == 0;
}

std::string LastError() {
    return "error " + std::to_string(WSAGetLastError());
}

// An interrupted call is treated like a call that would block, so the caller just tries again
// later.
bool IsWouldBlock(int error) {
    return error == WSAEWOULDBLOCK || error == WSAEINTR;
}

}  // namespace

// The self-check stops a descriptor from closing its own socket when moved onto itself.
Descriptor& Descriptor::operator=(Descriptor&& other) noexcept {
    if (this != &other) {
        Close();
        fd_ = other.fd_;
        other.fd_ = -1;
    }
    return *this;
}

void Descriptor::Close() {
    if (fd_ >= 0) closesocket(Handle(fd_));
    fd_ = -1;
}

// Any failure returns false and leaves `out` untouched. A socket already made is closed when the
// local Descriptor goes out of scope.
bool ListenTcp(const std::string& address, uint16_t port, Descriptor& out, std::string& error) {
    if (!StartSockets(error)) return false;
    sockaddr_in where{};
    where.sin_family = AF_INET;
    where.sin_port = htons(port);
    if (inet_pton(AF_INET, address.c_str(), &where.sin_addr) != 1) {
        error = "not an IPv4 address: " + address;
        return false;
    }
    Descriptor socket(static_cast<int>(::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP)));
    if (!socket.IsOpen()) {
        error = "socket: " + LastError();
        return false;
    }
    // No other program may take the port while the server listens on it.
    BOOL yes = TRUE;
    // A failed option is not treated as an error; listening goes on without it.
    setsockopt(Handle(socket.Get()), SOL_SOCKET, SO_EXCLUSIVEADDRUSE,
               reinterpret_cast<const char*>(&yes), sizeof yes);
    u_long nonBlocking = 1;
    if (ioctlsocket(Handle(socket.Get()), FIONBIO, &nonBlocking) != 0 ||
        bind(Handle(socket.Get()), reinterpret_cast<const sockaddr*>(&where), sizeof where) != 0) {
        error = "cannot listen on " + address + ":" + std::to_string(port) + ": " + LastError();
        return false;
    }
    if (listen(Handle(socket.Get()), 64) != 0) {
        error = "listen: " + LastError();
        return false;
    }
    out = std::move(socket);
    return true;
}

// Returns 0 when the address cannot be read. The port comes back in network byte order and is
// converted to host order.
uint16_t LocalPort(const Descriptor& socket) {
    sockaddr_in where{};
    int length = sizeof where;
    if (getsockname(Handle(socket.Get()), reinterpret_cast<sockaddr*>(&where), &length) != 0) {
        return 0;
    }
    return ntohs(where.sin_port);
}

// The listener is non-blocking, so accept gives INVALID_SOCKET when nothing is waiting as well as
// on errors. If non-blocking mode cannot be set, the stream closes as it goes out of scope. The
// caller then sees an empty Descriptor, the same as when nothing is waiting.
Descriptor AcceptTcp(const Descriptor& listener, int sendBuffer) {
    Descriptor stream(static_cast<int>(accept(Handle(listener.Get()), nullptr, nullptr)));
    if (!stream.IsOpen()) return stream;
    u_long nonBlocking = 1;
    if (ioctlsocket(Handle(stream.Get()), FIONBIO, &nonBlocking) != 0) return Descriptor();
    BOOL yes = TRUE;
    setsockopt(Handle(stream.Get()), IPPROTO_TCP, TCP_NODELAY, reinterpret_cast<const char*>(&yes),
               sizeof yes);
    if (sendBuffer > 0) {
        setsockopt(Handle(stream.Get()), SOL_SOCKET, SO_SNDBUF,
                   reinterpret_cast<const char*>(&sendBuffer), sizeof sendBuffer);
    }
    return stream;
}

IoStatus SendSome(const Descriptor& socket, const char* data, size_t length, size_t& count) {
    count = 0;
    // send takes an int length, so one call moves at most INT32_MAX bytes. count may be less than
    // length, and the caller sends the rest later.
    const int chunk = static_cast<int>(length > INT32_MAX ? INT32_MAX : length);
    const int sent = send(Handle(socket.Get()), data, chunk, 0);
    if (sent != SOCKET_ERROR) {
        count = static_cast<size_t>(sent);
        return IoStatus::Done;
    }
    const int error = WSAGetLastError();
    if (IsWouldBlock(error)) return IoStatus::WouldBlock;
    // A reset or aborted connection counts as Closed; any other error is Failed.
    return error == WSAECONNRESET || error == WSAECONNABORTED ? IoStatus::Closed : IoStatus::Failed;
}

IoStatus ReceiveSome(const Descriptor& socket, char* buffer, size_t capacity, size_t& count) {
    count = 0;
    const int chunk = static_cast<int>(capacity > INT32_MAX ? INT32_MAX : capacity);
    const int received = recv(Handle(socket.Get()), buffer, chunk, 0);
    if (received > 0) {
        count = static_cast<size_t>(received);
        return IoStatus::Done;
    }
    // recv returning 0 means the peer shut down its side of the stream.
    if (received == 0) return IoStatus::Closed;
    const int error = WSAGetLastError();
    if (IsWouldBlock(error)) return IoStatus::WouldBlock;
    return error == WSAECONNRESET || error == WSAECONNABORTED ? IoStatus::Closed : IoStatus::Failed;
}

Poller::Poller() {
    entries_.reserve(64);
}
Poller::~Poller() = default;

void Poller::Clear() {
    entries_.clear();
}

size_t Poller::Add(int fd, bool wantWrite) {
    pollfd entry{};
    entry.fd = Handle(fd);
    entry.events = static_cast<short>(POLLRDNORM | (wantWrite ? POLLWRNORM : 0));
    entries_.push_back(entry);
    return entries_.size() - 1;
}

// An empty set is not handed to WSAPoll; the call sleeps instead. The WSAPoll result is not
// checked, and revents starts at zero so stale readiness from an earlier wait cannot remain.
void Poller::Wait(int timeoutMillis) {
    for (pollfd& entry : entries_) entry.revents = 0;
    if (entries_.empty()) {
        Sleep(static_cast<DWORD>(timeoutMillis));
        return;
    }
    WSAPoll(entries_.data(), static_cast<ULONG>(entries_.size()), timeoutMillis);
}

bool Poller::Readable(size_t index) const {
    // Hang-up and error also count as readable, so a read then reports the closure.
    return (entries_[index].revents & (POLLRDNORM | POLLHUP | POLLERR)) != 0;
}

bool Poller::Writable(size_t index) const {
    return (entries_[index].revents & POLLWRNORM) != 0;
}

}  // namespace server
