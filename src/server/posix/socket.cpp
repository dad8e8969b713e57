// POSIX sockets of the server.
#include "server/socket.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace server {

// Self-assignment is a no-op. Otherwise this descriptor's own socket is closed before taking the
// other's, which is left at -1 so only one owner closes it.
Descriptor& Descriptor::operator=(Descriptor&& other) noexcept {
    if (this != &other) {
        Close();
        fd_ = other.fd_;
        other.fd_ = -1;
    }
    return *this;
}

// Calling this repeatedly is harmless: after the first call fd_ is -1.
void Descriptor::Close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

bool ListenTcp(const std::string& address, uint16_t port, Descriptor& out, std::string& error) {
    sockaddr_in where{};
    where.sin_family = AF_INET;
    where.sin_port = htons(port);
    // The address is checked before any socket exists, so a bad address leaves nothing open. `out`
    // is assigned only on success.
    if (inet_pton(AF_INET, address.c_str(), &where.sin_addr) != 1) {
        error = "not an IPv4 address: " + address;
        return false;
    }
    Descriptor socket(::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    if (!socket.IsOpen()) {
        error = std::string("socket: ") + std::strerror(errno);
        return false;
    }
    const int yes = 1;
    ::setsockopt(socket.Get(), SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    if (::bind(socket.Get(), reinterpret_cast<const sockaddr*>(&where), sizeof where) != 0) {
        error = "cannot listen on " + address + ":" + std::to_string(port) + ": " +
                std::strerror(errno);
        return false;
    }
    if (::listen(socket.Get(), 64) != 0) {
        error = std::string("listen: ") + std::strerror(errno);
        return false;
    }
    out = std::move(socket);
    return true;
}

// Reads back the bound port, which matters when port 0 let the system choose. Returns 0 if the
// query fails.
uint16_t LocalPort(const Descriptor& socket) {
    sockaddr_in where{};
    socklen_t length = sizeof where;
    if (::getsockname(socket.Get(), reinterpret_cast<sockaddr*>(&where), &length) != 0) return 0;
    return ntohs(where.sin_port);
}

// The listener is non-blocking, so with nothing pending, or on error, the returned descriptor is
// not open; callers test IsOpen. TCP_NODELAY sends small messages without coalescing, and a
// sendBuffer of 0 or less keeps the system's buffer size.
Descriptor AcceptTcp(const Descriptor& listener, int sendBuffer) {
    Descriptor stream(::accept4(listener.Get(), nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC));
    if (!stream.IsOpen()) return stream;
    const int yes = 1;
    ::setsockopt(stream.Get(), IPPROTO_TCP, TCP_NODELAY, &yes, sizeof yes);
    if (sendBuffer > 0) {
        ::setsockopt(stream.Get(), SOL_SOCKET, SO_SNDBUF, &sendBuffer, sizeof sendBuffer);
    }
    return stream;
}

IoStatus SendSome(const Descriptor& socket, const char* data, size_t length, size_t& count) {
    count = 0;
    // A partial send is still Done, with `count` telling how much went. MSG_NOSIGNAL turns a write
    // to a closed peer into EPIPE instead of a SIGPIPE signal.
    const ssize_t sent = ::send(socket.Get(), data, length, MSG_NOSIGNAL);
    if (sent >= 0) {
        count = static_cast<size_t>(sent);
        return IoStatus::Done;
    }
    if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) return IoStatus::WouldBlock;
    return errno == EPIPE || errno == ECONNRESET ? IoStatus::Closed : IoStatus::Failed;
}

IoStatus ReceiveSome(const Descriptor& socket, char* buffer, size_t capacity, size_t& count) {
    count = 0;
    // `capacity` must be nonzero: recv then returns 0 only on the peer's orderly shutdown, which
    // is reported as Closed.
    const ssize_t received = ::recv(socket.Get(), buffer, capacity, 0);
    if (received > 0) {
        // Acknowledge at once: a client that leaves small-packet delay on would otherwise hold its
        // next message until our delayed acknowledgement, tens of milliseconds later.
        const int yes = 1;
        ::setsockopt(socket.Get(), IPPROTO_TCP, TCP_QUICKACK, &yes, sizeof yes);
        count = static_cast<size_t>(received);
        return IoStatus::Done;
    }
    if (received == 0) return IoStatus::Closed;
    if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) return IoStatus::WouldBlock;
    return errno == ECONNRESET ? IoStatus::Closed : IoStatus::Failed;
}

Poller::Poller() {
    entries_.reserve(64);
}
Poller::~Poller() = default;

void Poller::Clear() {
    entries_.clear();
}

// The returned index is how Readable and Writable find this entry. Indexes stay valid until the
// next Clear, and reading is always watched.
size_t Poller::Add(int fd, bool wantWrite) {
    pollfd entry{};
    entry.fd = fd;
    entry.events = static_cast<short>(POLLIN | (wantWrite ? POLLOUT : 0));
    entries_.push_back(entry);
    return entries_.size() - 1;
}

// revents are zeroed first and poll's result is ignored, so a timeout or failed poll looks like no
// activity on any entry.
void Poller::Wait(int timeoutMillis) {
    for (pollfd& entry : entries_) entry.revents = 0;
    ::poll(entries_.data(), entries_.size(), timeoutMillis);
}

bool Poller::Readable(size_t index) const {
    // Hang-up and error count as readable so that the next ReceiveSome discovers the closure or
    // failure.
    return (entries_[index].revents & (POLLIN | POLLHUP | POLLERR)) != 0;
}

bool Poller::Writable(size_t index) const {
    return (entries_[index].revents & POLLOUT) != 0;
}

}  // namespace server
