// TCP sockets on the POSIX socket interface.
#include "platform/socket.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <linux/sockios.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace platform {

namespace {

bool SetNonBlocking(int descriptor) {
    // The flags are read first, so O_NONBLOCK is added without clearing the others; false if
    // either fcntl fails.
    int flags = ::fcntl(descriptor, F_GETFL, 0);
    return flags != -1 && ::fcntl(descriptor, F_SETFL, flags | O_NONBLOCK) != -1;
}

sockaddr_in MakeAddress(uint32_t address, uint16_t port) {
    // Address and port arrive in host byte order; htonl and htons put them in the network order
    // that sockaddr_in needs.
    sockaddr_in result{};
    result.sin_family = AF_INET;
    result.sin_port = htons(port);
    result.sin_addr.s_addr = htonl(address);
    return result;
}

// Waits for `events` on one descriptor; true when one of them (or an error state) is signalled.
bool WaitFor(int descriptor, short events, int timeoutMillis) {
    if (descriptor < 0) return false;
    pollfd entry{descriptor, events, 0};
    for (;;) {
        // A negative timeout waits without limit, as poll defines. An interrupted poll is retried,
        // while a timeout or any other error returns false.
        int ready = ::poll(&entry, 1, timeoutMillis);
        if (ready > 0) return true;
        if (ready == 0 || errno != EINTR) return false;
    }
}

bool IsWouldBlock(int error) {
    // Both codes are checked because POSIX lets them have different values.
    return error == EAGAIN || error == EWOULDBLOCK;
}

}  // namespace

bool StartSocketSystem(uint16_t& version) {
    // POSIX sockets need no start-up; they offer everything the 2.2 interface did.
    version = 0x0202;
    return true;
}

TcpSocket::TcpSocket(TcpSocket&& other) noexcept
    : descriptor_(std::exchange(other.descriptor_, -1)) {}

TcpSocket& TcpSocket::operator=(TcpSocket&& other) noexcept {
    // This guards against a self-move, which would otherwise close the descriptor it is about to
    // take.
    if (this != &other) {
        Close();
        descriptor_ = std::exchange(other.descriptor_, -1);
    }
    return *this;
}

bool TcpSocket::Open() {
    // Any earlier descriptor is closed first, so reopening never leaks one.
    Close();
    descriptor_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (descriptor_ < 0) return false;
    // Controls go out as one small message per frame: send each at once rather than letting the
    // system hold it back to gather a fuller packet.
    int yes = 1;
    ::setsockopt(descriptor_, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
    return true;
}

bool TcpSocket::Connect(uint32_t address, uint16_t port, int timeoutMillis) {
    // The socket stays non-blocking after Connect, so later Send and Receive calls return
    // WouldBlock instead of waiting.
    if (descriptor_ < 0 || !SetNonBlocking(descriptor_)) return false;
    sockaddr_in target = MakeAddress(address, port);
    if (::connect(descriptor_, reinterpret_cast<const sockaddr*>(&target), sizeof target) == 0) {
        return true;
    }
    // EINPROGRESS or EINTR mean the attempt goes on in the background, so the code waits for the
    // socket to become writable.
    if (errno != EINPROGRESS && errno != EINTR) return false;
    if (!WaitFor(descriptor_, POLLOUT, timeoutMillis)) return false;
    int error = 0;
    socklen_t length = sizeof error;
    // A failed attempt also wakes the wait, so SO_ERROR decides: zero means connected.
    if (::getsockopt(descriptor_, SOL_SOCKET, SO_ERROR, &error, &length) != 0) return false;
    return error == 0;
}

SocketStatus TcpSocket::Send(const char* data, int length, int& sent) {
    sent = 0;
    if (descriptor_ < 0) return SocketStatus::Failed;
    for (;;) {
        // MSG_NOSIGNAL turns a write to a closed peer into a Failed status instead of a SIGPIPE. A
        // partial send still returns Done, with `sent` below `length`.
        ssize_t count = ::send(descriptor_, data, static_cast<size_t>(length), MSG_NOSIGNAL);
        if (count >= 0) {
            sent = static_cast<int>(count);
            return SocketStatus::Done;
        }
        if (errno == EINTR) continue;
        return IsWouldBlock(errno) ? SocketStatus::WouldBlock : SocketStatus::Failed;
    }
}

SocketStatus TcpSocket::Receive(char* buffer, int capacity, int& received) {
    received = 0;
    if (descriptor_ < 0) return SocketStatus::Failed;
    for (;;) {
        ssize_t count = ::recv(descriptor_, buffer, static_cast<size_t>(capacity), 0);
        if (count > 0) {
            received = static_cast<int>(count);
            return SocketStatus::Done;
        }
        // Zero bytes mean the peer has closed, except when capacity is zero, because recv then
        // returns zero without reading anything.
        if (count == 0) return capacity > 0 ? SocketStatus::Closed : SocketStatus::Done;
        if (errno == EINTR) continue;
        return IsWouldBlock(errno) ? SocketStatus::WouldBlock : SocketStatus::Failed;
    }
}

bool TcpSocket::WaitWritable(int timeoutMillis) {
    return WaitFor(descriptor_, POLLOUT, timeoutMillis);
}

bool TcpSocket::WaitReadable(int timeoutMillis) {
    return WaitFor(descriptor_, POLLIN, timeoutMillis);
}

int TcpSocket::UnacknowledgedBytes() const {
    int count = 0;
    // SIOCOUTQ reports the bytes still held in the send queue; the result is -1 when the socket is
    // closed or the query fails.
    if (descriptor_ < 0 || ::ioctl(descriptor_, SIOCOUTQ, &count) != 0) return -1;
    return count;
}

void TcpSocket::Close() {
    if (descriptor_ >= 0) ::close(std::exchange(descriptor_, -1));
}

bool TcpListener::Listen(uint32_t address, uint16_t port, int backlog) {
    Close();
    descriptor_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (descriptor_ < 0) return false;
    int yes = 1;
    ::setsockopt(descriptor_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in local = MakeAddress(address, port);
    // On any failure the listener is closed, so Listen leaves nothing half set up.
    if (::bind(descriptor_, reinterpret_cast<const sockaddr*>(&local), sizeof local) != 0 ||
        ::listen(descriptor_, backlog) != 0 || !SetNonBlocking(descriptor_)) {
        Close();
        return false;
    }
    return true;
}

// Reads the bound port back, which shows the port the system chose when Listen was given port 0.
// It returns 0 when the listener is closed or the query fails.
uint16_t TcpListener::Port() const {
    sockaddr_in local{};
    socklen_t length = sizeof local;
    if (descriptor_ < 0 ||
        ::getsockname(descriptor_, reinterpret_cast<sockaddr*>(&local), &length) != 0) {
        return 0;
    }
    return ntohs(local.sin_port);
}

TcpSocket TcpListener::Accept(int timeoutMillis) {
    // Nothing ready in time, or a failed accept, yields a default-constructed TcpSocket. An
    // accepted socket is already non-blocking and close-on-exec.
    if (!WaitFor(descriptor_, POLLIN, timeoutMillis)) return TcpSocket();
    int descriptor = ::accept4(descriptor_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (descriptor < 0) return TcpSocket();
    // Accepted connections get the same no-delay setting that Open gives outgoing ones.
    int yes = 1;
    ::setsockopt(descriptor, IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
    return TcpSocket(descriptor);
}

void TcpListener::Close() {
    if (descriptor_ >= 0) ::close(std::exchange(descriptor_, -1));
}

}  // namespace platform
