// The server's loop: the listening socket, the client connections, the fixed tick, and the
// drops (silence, floods, malformed messages, clients that stop reading).
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "server/arena.h"
#include "server/connection.h"
#include "server/host.h"
#include "server/options.h"
#include "server/server_log.h"
#include "server/socket.h"

namespace server {

struct ServerConfig {
    ServerOptions options;
    ConnectionLimits limits;
    double silenceSeconds = 15.0;  // nothing heard for this long: dropped
    double joinSeconds = 5.0;      // no join within this long after connecting: closed
    int maxWaiting = 32;           // connections that have not joined yet, at most
    int sendBuffer = 64 * 1024;    // kernel send buffer per client; 0 for the system's default
};

struct ServerStats {
    uint64_t ticks = 0;
    double worstTickWork = 0.0;    // seconds of work in the longest tick
    size_t peakQueuedDropped = 0;  // the largest output queue of a client dropped for it
};

class Server : public Outbox {
public:
    Server(const ServerConfig& config, const Arena& arena, ServerLog& log);
    ~Server() override;

    bool Listen(std::string& error);
    uint16_t Port() const { return LocalPort(listener_); }

    // Sleeps until a socket has something or `millis` have passed.
    void Wait(int millis);
    // Accepts, reads and handles every client, runs the ticks due by `now`, writes queues and
    // closes what must close. `now` is in seconds on any steady clock.
    void Service(double now);
    // Wait and Service on the steady clock until `stop` becomes true.
    void Run(const std::atomic<bool>& stop);

    GameHost& Host() { return host_; }
    const ServerStats& Stats() const { return stats_; }
    size_t ConnectionCount() const { return connections_.size(); }

    void Send(int slot, std::span<const char> bytes) override;
    void Admitted(int slot) override;

private:
    void AcceptAll(double now);
    void ReadClient(Connection& connection, double now);
    void HandleMessage(Connection& connection, std::span<const char> message, double now);
    void CheckClocks(double now);
    void RunTicks(double now);
    void CloseFinished(double now);

    ServerConfig config_;
    ServerLog& log_;
    GameHost host_;
    Descriptor listener_;
    Poller poller_;
    std::vector<std::unique_ptr<Connection>> connections_;
    std::array<Connection*, SlotCount> bySlot_{};
    Connection* joining_ = nullptr;
    double nextTick_ = -1.0;
    ServerStats stats_;
};

// Seconds on the steady clock.
double SteadySeconds();

}  // namespace server
