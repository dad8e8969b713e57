// One client's TCP connection on the server: the byte stream cut into messages, the flood limit,
// the silence clock and a bounded queue for what the socket could not take at once.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <vector>

#include "net/wire/message_cutter.h"
#include "server/socket.h"

namespace server {

struct ConnectionLimits {
    size_t outputQueue = 64 * 1024;  // bytes waiting for the socket, at most
    double floodRate = 200.0;        // messages a second, sustained
    double floodBurst = 400.0;       // messages at once
};

class Connection {
public:
    Connection(Descriptor socket, double now, const ConnectionLimits& limits);

    const Descriptor& Socket() const { return socket_; }

    enum class ReadResult { Data, Nothing, Ended };
    // One read into the message cutter.
    ReadResult ReadOnce(double now);
    wire::MessageCutter::Cut Next(std::span<const char>& message) { return cutter_.Next(message); }
    int HeldBytes() const { return cutter_.HeldBytes(); }

    // Reads and throws away whatever the client has sent and the server has not read (bounded).
    void DiscardInput();

    // Takes one message from the flood allowance; false when the client is over its limit.
    bool Admit(double now);

    // Sends one whole message: a single send of its bytes when nothing is queued, else the bytes
    // join the queue. False when the queue would overflow or the socket failed: drop the client.
    bool Send(std::span<const char> bytes);
    // Writes as much of the queue as the socket takes; false when the socket failed.
    bool Flush();
    bool HasQueued() const { return queued_ > 0; }
    size_t PeakQueued() const { return peakQueued_; }

    int slot = -1;  // the player's slot once joined
    double connectedAt;
    double lastHeard;
    bool closeAfterFlush = false;  // refused: close once the last line has gone out
    std::string dropReason;        // set when the connection must be closed

private:
    bool Queue(const char* data, size_t length);

    Descriptor socket_;
    ConnectionLimits limits_;
    wire::MessageCutter cutter_{wire::ClientMessageSize};
    double tokens_;
    double tokensAt_;
    std::vector<char> queue_;
    size_t head_ = 0;
    size_t queued_ = 0;
    size_t peakQueued_ = 0;
};

}  // namespace server
