// Formatting of the server's log lines.
#include "server/server_log.h"

#include <ctime>

namespace server {

void ServerLog::Write(LogLevel level, const std::string& text) {
    if (!Enabled(level)) return;
    static const char* const names[] = {"error", "warn", "info", "debug"};
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[16];
    std::strftime(stamp, sizeof stamp, "%H:%M:%S", &local);
    std::fprintf(out_, "%s %-5s %s\n", stamp, names[static_cast<int>(level)], text.c_str());
    std::fflush(out_);
}

}  // namespace server
