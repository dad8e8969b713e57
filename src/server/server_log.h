// The server's log: one line per event on standard output, filtered by level.
#pragma once

#include <cstdio>
#include <string>

#include "server/options.h"

namespace server {

class ServerLog {
public:
    explicit ServerLog(LogLevel level = LogLevel::Info, std::FILE* out = stdout)
        : level_(level), out_(out) {}

    bool Enabled(LogLevel level) const { return out_ != nullptr && level <= level_; }
    // Writes "HH:MM:SS level text" and flushes, so each event is seen as it happens.
    void Write(LogLevel level, const std::string& text);

    void Error(const std::string& text) { Write(LogLevel::Error, text); }
    void Warn(const std::string& text) { Write(LogLevel::Warn, text); }
    void Info(const std::string& text) { Write(LogLevel::Info, text); }
    void Debug(const std::string& text) { Write(LogLevel::Debug, text); }

private:
    LogLevel level_;
    std::FILE* out_;
};

}  // namespace server
