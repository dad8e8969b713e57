// The server's POSIX sockets: a listening socket, accepted streams and one poll over all of them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct pollfd;

namespace server {

// Owns one file descriptor; closes it when destroyed.
class Descriptor {
public:
    Descriptor() = default;
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() { Close(); }
    Descriptor(Descriptor&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
    Descriptor& operator=(Descriptor&& other) noexcept;
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int Get() const { return fd_; }
    bool IsOpen() const { return fd_ >= 0; }
    void Close();

private:
    int fd_ = -1;
};

// Listens on an IPv4 address and port (0: any free port); false with `error` set on failure.
bool ListenTcp(const std::string& address, uint16_t port, Descriptor& out, std::string& error);
uint16_t LocalPort(const Descriptor& socket);

// Takes one waiting connection, made non-blocking with small-packet delay off; `sendBuffer`
// bytes of kernel send buffer when not 0. Not open when nothing was waiting.
Descriptor AcceptTcp(const Descriptor& listener, int sendBuffer);

enum class IoStatus { Done, WouldBlock, Closed, Failed };

// One send or receive call on a non-blocking stream; `count` is what moved.
IoStatus SendSome(const Descriptor& socket, const char* data, size_t length, size_t& count);
IoStatus ReceiveSome(const Descriptor& socket, char* buffer, size_t capacity, size_t& count);

// One poll over a set of descriptors, rebuilt before each wait.
class Poller {
public:
    Poller();
    ~Poller();
    void Clear();
    // Returns the entry's index.
    size_t Add(int fd, bool wantWrite);
    // Waits at most `timeoutMillis` for any entry to be ready.
    void Wait(int timeoutMillis);
    bool Readable(size_t index) const;
    bool Writable(size_t index) const;

private:
    std::vector<pollfd> entries_;
};

}  // namespace server
