// Parsing of the server's options: each option, its range and its line of help.
#include "server/options.h"

#include <charconv>
#include <cstring>
#include <functional>
#include <vector>

namespace server {
namespace {

// The whole string must be a decimal integer within [low, high]. from_chars rejects leading spaces
// and '+', reports overflow as an error, and stops early on "12x", which the ptr == end test
// rejects. An empty string fails.
bool ParseInt(const char* text, long low, long high, long& out) {
    const char* end = text + std::strlen(text);
    auto [ptr, ec] = std::from_chars(text, end, out);
    return ec == std::errc() && ptr == end && out >= low && out <= high;
}

// Same rules for a double. "1.5" and "1e2" pass, negatives fail, "nan" fails both comparisons and
// "inf" exceeds high.
bool ParseSeconds(const char* text, double high, double& out) {
    const char* end = text + std::strlen(text);
    auto [ptr, ec] = std::from_chars(text, end, out);
    return ec == std::errc() && ptr == end && out >= 0.0 && out <= high;
}

// One row of the option table. apply returns false to reject a value, and may already have written
// into the options, as --bind does with an empty value.
struct Option {
    const char* name;
    const char* value;  // how the value is written in the help, or nullptr for a flag
    const char* help;
    std::function<bool(const char*, ServerOptions&)> apply;
};

// Built once on first use and kept for the program's life. Its order is the order of the help
// text.
const std::vector<Option>& Options() {
    static const std::vector<Option> options = {
        {"--bind", "ADDRESS", "IPv4 address to listen on (default 0.0.0.0, every address)",
         [](const char* v, ServerOptions& o) {
             o.bind = v;
             return !o.bind.empty();
         }},
        {"--port", "PORT",
         "TCP port (default 31338, the port every client uses; change it only for tests)",
         [](const char* v, ServerOptions& o) {
             long n = 0;
             if (!ParseInt(v, 0, 65535, n)) return false;
             o.port = static_cast<uint16_t>(n);
             return true;
         }},
        {"--map", "FILE", "map file to play (default maps/VK00.map)",
         [](const char* v, ServerOptions& o) {
             o.map = v;
             return !o.map.empty();
         }},
        {"--bots", "N",
         "fill N player slots with server-side bots (default 0; they count as players)",
         [](const char* v, ServerOptions& o) {
             long n = 0;
             if (!ParseInt(v, 0, 16, n)) return false;
             o.bots = static_cast<int>(n);
             return true;
         }},
        {"--score-total", "N",
         "score a team must reach to win; each team starts with half (default 200)",
         [](const char* v, ServerOptions& o) {
             long n = 0;
             if (!ParseInt(v, 2, 1000000, n)) return false;
             o.scoreTotal = static_cast<int>(n);
             return true;
         }},
        {"--start-delay", "SECONDS",
         "countdown from the first enlistment to the game's start (default 10)",
         [](const char* v, ServerOptions& o) { return ParseSeconds(v, 3600.0, o.startDelay); }},
        {"--time-limit", "SECONDS", "longest game; 0 for no limit (default 600)",
         [](const char* v, ServerOptions& o) { return ParseSeconds(v, 86400.0, o.timeLimit); }},
        {"--max-players", "N", "players at most, bots included, 1 to 16 (default 16)",
         [](const char* v, ServerOptions& o) {
             long n = 0;
             if (!ParseInt(v, 1, 16, n)) return false;
             o.maxPlayers = static_cast<int>(n);
             return true;
         }},
        {"--log-level", "LEVEL",
         "error, warn, info (default: joins, leaves, games, refusals) or debug",
         [](const char* v, ServerOptions& o) {
             // The names follow LogLevel's values 0 to 3, so the index converts directly.
             static const char* const names[] = {"error", "warn", "info", "debug"};
             for (int i = 0; i < 4; ++i) {
                 if (std::strcmp(v, names[i]) == 0) {
                     o.logLevel = static_cast<LogLevel>(i);
                     return true;
                 }
             }
             return false;
         }},
        {"--seed", "N", "seed of the random choices (default: from the clock), for repeatable runs",
         [](const char* v, ServerOptions& o) {
             long n = 0;
             // The range is exactly that of uint32_t, so the cast keeps the value.
             if (!ParseInt(v, 0, 0xFFFFFFFFL, n)) return false;
             o.seed = static_cast<uint32_t>(n);
             return true;
         }},
    };
    return options;
}

}  // namespace

// argv[0] is skipped. --help only sets the flag, so later options are still parsed and can still
// fail. Every other argument must name an option and is followed by its value, taken as is even
// when it starts with "--". The first error stops parsing, and options applied before it stay
// changed.
bool ParseOptions(int argc, const char* const* argv, ServerOptions& options, bool& help,
                  std::string& error) {
    help = false;
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        if (std::strcmp(arg, "--help") == 0 || std::strcmp(arg, "-h") == 0) {
            help = true;
            continue;
        }
        const Option* found = nullptr;
        for (const Option& option : Options()) {
            // There is no break, so the last match would win. The names are distinct, so at most
            // one matches.
            if (std::strcmp(arg, option.name) == 0) found = &option;
        }
        if (found == nullptr) {
            error = std::string("unknown option ") + arg;
            return false;
        }
        if (i + 1 >= argc) {
            error = std::string(arg) + " needs a value";
            return false;
        }
        const char* value = argv[++i];
        if (!found->apply(value, options)) {
            error = std::string("bad value for ") + arg + ": " + value;
            return false;
        }
    }
    // Checked after the loop so the two options may come in either order. "--bots 8 --max-players
    // 4" fails.
    if (options.bots > options.maxPlayers) {
        error = "--bots must not exceed --max-players";
        return false;
    }
    return true;
}

std::string HelpText() {
    std::string text =
        "Usage: veldrun-server [options]\n"
        "Dedicated game server: players connect to TCP port 31338, chat and enlist in the lobby,\n"
        "then play; bots fill empty slots. Ctrl-C or SIGTERM stops it.\n\nOptions:\n";
    for (const Option& option : Options()) {
        std::string left = std::string("  ") + option.name;
        if (option.value != nullptr) left += std::string(" ") + option.value;
        // The left column is padded, or cut, to 26 characters. "  --port PORT" is 13 characters
        // and gets 13 spaces.
        left.resize(26, ' ');
        text += left + option.help + "\n";
    }
    // Written by hand with the same 26-column alignment as the table rows.
    text += "  --help                  this text\n";
    return text;
}

}  // namespace server
