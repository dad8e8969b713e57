// A client connection: reads, the flood allowance, and the bounded output queue.
#include "server/connection.h"

#include <algorithm>
#include <cstring>

namespace server {

Connection::Connection(Descriptor socket, double now, const ConnectionLimits& limits)
    : connectedAt(now),
      lastHeard(now),
      socket_(std::move(socket)),
      limits_(limits),
      tokens_(limits.floodBurst),
      tokensAt_(now) {
    // The token bucket starts full at floodBurst. The queue has a fixed capacity of outputQueue
    // bytes and is never grown.
    queue_.resize(limits.outputQueue);
}

Connection::ReadResult Connection::ReadOnce(double now) {
    std::span<char> space = cutter_.ReadSpace();
    if (space.empty()) return ReadResult::Nothing;  // the held bytes are drained first
    size_t count = 0;
    switch (ReceiveSome(socket_, space.data(), space.size(), count)) {
        case IoStatus::Done:
            // Only a read that returned data moves the silence clock.
            cutter_.Received(static_cast<int>(count));
            lastHeard = now;
            return ReadResult::Data;
        case IoStatus::WouldBlock:
            return ReadResult::Nothing;
        case IoStatus::Closed:
            dropReason = "closed the connection";
            return ReadResult::Ended;
        case IoStatus::Failed:
            dropReason = "connection failed";
            return ReadResult::Ended;
    }
    return ReadResult::Ended;
}

void Connection::DiscardInput() {
    char scratch[1024];
    size_t count = 0;
    // At most 16 reads of 1024 bytes, stopping at the first read that does not return data.
    for (int read = 0; read < 16; ++read) {
        if (ReceiveSome(socket_, scratch, sizeof scratch, count) != IoStatus::Done) return;
    }
}

bool Connection::Admit(double now) {
    // Tokens refill at floodRate per second, capped at floodBurst. At 200 per second, 0.01 seconds
    // later 2 more are available.
    tokens_ = std::min(limits_.floodBurst, tokens_ + (now - tokensAt_) * limits_.floodRate);
    tokensAt_ = now;
    if (tokens_ < 1.0) return false;
    tokens_ -= 1.0;
    return true;
}

bool Connection::Send(std::span<const char> bytes) {
    if (!dropReason.empty()) return false;
    // Once anything is queued, new bytes must go behind it, or messages would reach the client out
    // of order.
    if (queued_ > 0) return Queue(bytes.data(), bytes.size());
    size_t sent = 0;
    const IoStatus status = SendSome(socket_, bytes.data(), bytes.size(), sent);
    if (status == IoStatus::Closed || status == IoStatus::Failed) {
        dropReason = "connection failed while sending";
        return false;
    }
    // If the send was partial, only the bytes not yet sent join the queue.
    return sent == bytes.size() || Queue(bytes.data() + sent, bytes.size() - sent);
}

bool Connection::Queue(const char* data, size_t length) {
    if (queued_ + length > queue_.size()) {
        dropReason = "stopped reading (output queue full)";
        return false;
    }
    // If the tail would run past the end, the held bytes move to the front first. With capacity
    // 100, head 60, 30 held and 20 new, the 30 bytes move to 0 and the new ones go at 30.
    if (head_ + queued_ + length > queue_.size()) {
        std::memmove(queue_.data(), queue_.data() + head_, queued_);
        head_ = 0;
    }
    std::memcpy(queue_.data() + head_ + queued_, data, length);
    queued_ += length;
    peakQueued_ = std::max(peakQueued_, queued_);
    return true;
}

bool Connection::Flush() {
    while (queued_ > 0) {
        size_t sent = 0;
        const IoStatus status = SendSome(socket_, queue_.data() + head_, queued_, sent);
        // When the socket takes nothing now, the rest stays queued for a later Flush.
        if (status == IoStatus::WouldBlock || (status == IoStatus::Done && sent == 0)) return true;
        if (status != IoStatus::Done) {
            dropReason = "connection failed while sending";
            return false;
        }
        head_ += sent;
        queued_ -= sent;
        // Rewinding the head once the queue is empty lets the next Queue write from the front
        // without moving any bytes.
        if (queued_ == 0) head_ = 0;
    }
    return true;
}

}  // namespace server
