// The server's command-line options: what they hold, how they are parsed and the --help text.
#pragma once

#include <cstdint>
#include <string>

namespace server {

enum class LogLevel { Error = 0, Warn = 1, Info = 2, Debug = 3 };

struct ServerOptions {
    std::string bind = "0.0.0.0";
    uint16_t port = 31338;
    std::string map = "maps/VK00.map";
    int bots = 0;
    int scoreTotal = 200;
    double startDelay = 10.0;  // seconds of countdown before a game
    double timeLimit = 600.0;  // seconds a game lasts at most; 0 for no limit
    int maxPlayers = 16;       // bots count
    LogLevel logLevel = LogLevel::Info;
    uint32_t seed = 0;  // 0 draws one from the clock
};

// Parses argv into options. Returns false with `error` set on an unknown option, a missing or bad
// value, or a value out of range; `help` is set when --help was given (the caller prints HelpText).
bool ParseOptions(int argc, const char* const* argv, ServerOptions& options, bool& help,
                  std::string& error);

std::string HelpText();

}  // namespace server
