// veldrun-server: parses the options, reads the map, and serves until Ctrl-C or SIGTERM.
#include <atomic>
#include <csignal>
#include <cstdio>

#include "server/map_loader.h"
#include "server/options.h"
#include "server/server.h"

namespace {

std::atomic<bool> StopRequested{false};

void OnStopSignal(int) {
    StopRequested.store(true);
}

}  // namespace

int main(int argc, char** argv) {
    server::ServerConfig config;
    bool help = false;
    std::string error;
    if (!server::ParseOptions(argc, argv, config.options, help, error)) {
        std::fprintf(stderr, "veldrun-server: %s\n%s", error.c_str(), server::HelpText().c_str());
        return 2;
    }
    if (help) {
        std::fputs(server::HelpText().c_str(), stdout);
        return 0;
    }
    server::ServerLog log(config.options.logLevel);
    std::unique_ptr<server::Arena> arena = server::LoadArena(config.options.map, error);
    if (!arena) {
        log.Error(error);
        return 1;
    }
    server::Server server(config, *arena, log);
    if (!server.Listen(error)) {
        log.Error(error);
        return 1;
    }
    // The socket layer never raises a signal for a peer that has gone (sends say so instead), so
    // the stop signals are the only ones the server takes.
    std::signal(SIGINT, OnStopSignal);
    std::signal(SIGTERM, OnStopSignal);
    server.Run(StopRequested);
    log.Info("stopped");
    return 0;
}
