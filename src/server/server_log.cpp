// Formatting of the server's log lines.
#include "server/server_log.h"

#include <ctime>
#include <mutex>

namespace server {

void ServerLog::Write(LogLevel level, const std::string& text) {
    if (!Enabled(level)) return;
    static const char* const names[] = {"error", "warn", "info", "debug"};
    std::time_t now = std::time(nullptr);
    std::tm local{};
    {
        // localtime's result is shared by the whole process: copied out under one lock, as
        // servers in one process (the tests run several) may log at the same time.
        static std::mutex clockMutex;
        std::lock_guard<std::mutex> hold(clockMutex);
        if (const std::tm* converted = std::localtime(&now)) local = *converted;
    }
    char stamp[16];
    std::strftime(stamp, sizeof stamp, "%H:%M:%S", &local);
    std::fprintf(out_, "%s %-5s %s\n", stamp, names[static_cast<int>(level)], text.c_str());
    std::fflush(out_);
}

}  // namespace server
