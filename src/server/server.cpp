// The server's loop over its sockets and its tick.
#include "server/server.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "net/wire/byte_io.h"
#include "net/wire/layout.h"
#include "net/wire/lobby_layouts.h"
#include "server/rules.h"

namespace server {
namespace {

// Reads per client per pass, so that one busy client cannot hold the loop.
constexpr int ReadsPerPass = 8;
// Ticks the loop may fall behind before it gives up catching up.
constexpr int MaxLateTicks = 10;

}  // namespace

double SteadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// The host is built with this server as its outbox, so it calls back into Send and Admitted. It is
// given config_.options, not config.options. This works only because config_ is declared before
// host_ and so is built first.
Server::Server(const ServerConfig& config, const Arena& arena, ServerLog& log)
    : config_(config), log_(log), host_(config_.options, arena, *this, log) {
    // This only sets the starting capacity. More than 64 connections still fit.
    connections_.reserve(64);
}

Server::~Server() = default;

// On failure it returns false with the error text from ListenTcp and logs nothing. The log line
// uses Port(), so a configured port of 0 is logged as the port the system chose.
bool Server::Listen(std::string& error) {
    if (!ListenTcp(config_.options.bind, config_.options.port, listener_, error)) return false;
    log_.Info("listening on " + config_.options.bind + ":" + std::to_string(Port()) + " with " +
              std::to_string(config_.options.bots) + " bots, up to " +
              std::to_string(config_.options.maxPlayers) + " players");
    return true;
}

// The poll set is rebuilt on every call. The listener only ever waits for input. A connection also
// waits for writability only while it has queued output, so an idle connection whose queue is
// empty cannot wake the loop over and over.
void Server::Wait(int millis) {
    poller_.Clear();
    poller_.Add(listener_.Get(), false);
    for (const auto& connection : connections_) {
        poller_.Add(connection->Socket().Get(), connection->HasQueued());
    }
    poller_.Wait(millis);
}

// Connections dropped while reading or by the clock checks are closed before the ticks, so the
// ticks no longer include them. Queues are written after the ticks, so output made by this pass's
// ticks goes out in the same pass. The second CloseFinished closes refused connections whose
// refusal line has just been flushed.
void Server::Service(double now) {
    AcceptAll(now);
    for (size_t i = 0; i < connections_.size(); ++i) ReadClient(*connections_[i], now);
    CheckClocks(now);
    CloseFinished(now);
    RunTicks(now);
    for (const auto& connection : connections_) {
        if (connection->HasQueued() && !connection->Flush()) continue;
    }
    CloseFinished(now);
}

// Before the first tick, nextTick_ is negative and the wait is 0 ms. Otherwise the wait lasts
// until the next tick is due, rounded up and kept within 0..1000 ms. For example, with the tick
// due in 12.3 ms it waits 13 ms, and when the tick is overdue it waits 0 ms. The time is read
// again after the wait.
void Server::Run(const std::atomic<bool>& stop) {
    while (!stop.load()) {
        const double now = SteadySeconds();
        const double untilTick = nextTick_ < 0.0 ? 0.0 : nextTick_ - now;
        Wait(std::clamp(static_cast<int>(std::ceil(untilTick * 1000.0)), 0, 1000));
        Service(SteadySeconds());
    }
    log_.Info("stopping: closing " + std::to_string(connections_.size()) + " connections");
    // The connections are discarded here without host_.Leave, unlike in CloseFinished.
    connections_.clear();
    listener_.Close();
}

// Accepts until AcceptTcp returns a descriptor that is not open. A refused socket also continues
// the loop, so every pending connection is taken off the backlog in one pass. For example, with
// maxWaiting 32 and 32 connections not yet joined, the next one is refused.
void Server::AcceptAll(double now) {
    for (;;) {
        Descriptor socket = AcceptTcp(listener_, config_.sendBuffer);
        if (!socket.IsOpen()) return;
        // This is counted again for each accept, because each accepted connection joins the count
        // of those with no slot.
        const auto waiting = std::count_if(connections_.begin(), connections_.end(),
                                           [](const auto& c) { return c->slot < 0; });
        if (waiting >= config_.maxWaiting) {
            log_.Warn("refused a connection: too many connections have not joined yet");
            continue;  // closed as `socket` goes
        }
        connections_.push_back(
            std::make_unique<Connection>(std::move(socket), now, config_.limits));
        log_.Debug("connection accepted (" + std::to_string(connections_.size()) + " open)");
    }
}

// Each connection gets at most ReadsPerPass reads, and one read may yield several messages.
// Reading stops early when the connection is dropped, when it is waiting to close after a refusal,
// or when a read gives no data. Unread bytes wait for the next pass.
void Server::ReadClient(Connection& connection, double now) {
    for (int read = 0; read < ReadsPerPass && connection.dropReason.empty(); ++read) {
        // After a refusal no more input is handled; the connection only needs its queue flushed.
        if (connection.closeAfterFlush) return;
        const Connection::ReadResult result = connection.ReadOnce(now);
        if (result != Connection::ReadResult::Data) return;
        std::span<const char> message;
        for (;;) {
            const wire::MessageCutter::Cut cut = connection.Next(message);
            // NeedMore leaves a partial message buffered until a later read completes it.
            if (cut == wire::MessageCutter::Cut::NeedMore) break;
            if (cut == wire::MessageCutter::Cut::Unknown) {
                connection.dropReason = "sent a message of unknown type";
                return;
            }
            HandleMessage(connection, message, now);
            if (!connection.dropReason.empty() || connection.closeAfterFlush) return;
        }
    }
}

// The flood check comes first, so every message counts against the limit, join attempts included.
// The first four bytes give the message type, so the message must hold at least four bytes.
void Server::HandleMessage(Connection& connection, std::span<const char> message, double now) {
    if (!connection.Admit(now)) {
        connection.dropReason = "flooded the server";
        return;
    }
    wire::WireReader reader(message.first(4));
    const wire::MessageType type = reader.I32();
    if (connection.slot >= 0) {
        // A joined connection hands the whole message, type included, to the host. A false return
        // drops the connection.
        if (!host_.Handle(connection.slot, message, now)) {
            connection.dropReason = "sent a malformed message (type " + std::to_string(type) + ")";
        }
        return;
    }
    if (type != wire::MsgJoin) {
        connection.dropReason = "sent type " + std::to_string(type) + " before joining";
        return;
    }
    wire::JoinRequest request;
    wire::Decode(message, request);
    // joining_ points at this connection only for the length of Join. Admitted, called back by the
    // host from inside Join, can then tie the slot to the right connection. Admitted calls at any
    // other time do nothing.
    joining_ = &connection;
    const JoinResult result = host_.Join(request, now);
    joining_ = nullptr;
    // A refusal is sent as a chat line and the connection is marked to close. CloseFinished closes
    // it once the queue is empty.
    if (result.slot < 0) {
        wire::ChatMessage line;
        wire::CopyText(line.text, wire::ChatTextWidth, result.refusal.c_str());
        connection.Send(wire::Encode(line));
        connection.closeAfterFlush = true;
    }
}

void Server::Admitted(int slot) {
    if (joining_ == nullptr) return;
    joining_->slot = slot;
    bySlot_[static_cast<size_t>(slot)] = joining_;
}

// Output from the host for a slot is ignored when the slot is empty or its connection is already
// being dropped. When Connection::Send returns false, that connection's peak queue size feeds
// peakQueuedDropped.
void Server::Send(int slot, std::span<const char> bytes) {
    Connection* connection = bySlot_[static_cast<size_t>(slot)];
    if (connection == nullptr || !connection->dropReason.empty()) return;
    if (!connection->Send(bytes)) {
        stats_.peakQueuedDropped = std::max(stats_.peakQueuedDropped, connection->PeakQueued());
    }
}

// A connection that has not joined is timed from connectedAt against joinSeconds. Every other
// connection is timed from lastHeard against silenceSeconds. For example, with joinSeconds 5, a
// connection made at 100.0 that has not joined by 105.1 is dropped. A connection is marked once
// only, since ones already marked are skipped.
void Server::CheckClocks(double now) {
    for (const auto& connection : connections_) {
        if (!connection->dropReason.empty()) continue;
        if (connection->slot < 0 && now - connection->connectedAt > config_.joinSeconds) {
            connection->dropReason = "did not join in time";
        } else if (now - connection->lastHeard > config_.silenceSeconds) {
            connection->dropReason = "was silent too long";
        }
    }
}

// The first call starts the schedule at now. When it falls more than MaxLateTicks ticks behind,
// the schedule jumps to now and the missed ticks are skipped rather than run in a burst. Otherwise
// one tick runs for each TickSeconds elapsed. For example, with nextTick_ three ticks behind now,
// three ticks run back to back.
void Server::RunTicks(double now) {
    if (nextTick_ < 0.0) nextTick_ = now;
    if (now - nextTick_ > MaxLateTicks * TickSeconds) nextTick_ = now;
    while (now >= nextTick_) {
        const auto started = std::chrono::steady_clock::now();
        // The host is given the scheduled tick time, not now, so consecutive ticks it sees are
        // exactly TickSeconds apart. Only the host's own work is timed for worstTickWork.
        host_.Tick(nextTick_);
        const double work =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        stats_.worstTickWork = std::max(stats_.worstTickWork, work);
        ++stats_.ticks;
        nextTick_ += TickSeconds;
        // Connections dropped during a tick leave before the next tick of the same burst runs.
        CloseFinished(now);
    }
}

// After each close the scan starts again from the front. Erasing shifts the indices, and Leave may
// send to other players and so mark more connections. Every drop reason except "closed the
// connection" is logged as a warning. A refused connection that never joined closes without a log
// line.
void Server::CloseFinished(double now) {
    // Leaving tells the others, which may find more connections to close: repeat until none.
    for (bool closedAny = true; closedAny;) {
        closedAny = false;
        for (size_t i = 0; i < connections_.size(); ++i) {
            Connection& connection = *connections_[i];
            const bool refusedAndSent = connection.closeAfterFlush && !connection.HasQueued();
            if (connection.dropReason.empty() && !refusedAndSent) continue;
            // The connection is moved out before erasing, so it stays alive through Leave and the
            // logging and is destroyed at the end of this step.
            std::unique_ptr<Connection> gone = std::move(connections_[i]);
            // Unread input makes the system reset the stream, which could lose the refusal line.
            if (refusedAndSent) gone->DiscardInput();
            connections_.erase(connections_.begin() + static_cast<std::ptrdiff_t>(i));
            const int slot = gone->slot;
            if (slot >= 0) {
                // The slot is cleared before Leave, so anything the host sends to that slot during
                // Leave is ignored by Send. The name is read before Leave runs.
                bySlot_[static_cast<size_t>(slot)] = nullptr;
                const std::string name = host_.Players()[static_cast<size_t>(slot)].name;
                const bool abuse = gone->dropReason != "closed the connection";
                if (abuse) {
                    log_.Warn("dropped " + name + ": " + gone->dropReason + " (peak queued " +
                              std::to_string(gone->PeakQueued()) + " bytes)");
                }
                host_.Leave(slot, now);
            } else if (!refusedAndSent) {
                log_.Info("closed a connection that had not joined: " + gone->dropReason);
            }
            closedAny = true;
            break;
        }
    }
}

}  // namespace server
