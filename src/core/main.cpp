// The veldrun program: the static start of the client's global objects, the machine's backend,
// the run.
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "core/entry.h"
#include "core/error_log.h"
#include "frontend/front_end.h"
#include "net/connection.h"
#include "platform/native_backend.h"

namespace {

void CloseErrorLog() {
    TheErrorLog.Close();
}
void CloseConnection() {
    TheConnection.Close();
}

// Static start, in the client's order; each exit action is registered as its object starts, so the
// exit actions run in the reverse order after main returns.
struct StaticStart {
    StaticStart() {
        // The menu's and the lobby's item lists are deleted last, if they still exist.
        std::atexit(DeleteMenuItems);
        std::atexit(DeleteLobbyItems);
        std::srand(static_cast<unsigned>(std::time(nullptr)));
        TheErrorLog.Open();
        std::atexit(CloseErrorLog);
        // Registered after the error log's, so the socket is closed before the session footer.
        std::atexit(CloseConnection);
    }
};
StaticStart staticStart;

}  // namespace

int main() {
    std::string why;
    std::unique_ptr<platform::Backend> backend = platform::CreateNativeBackend(why);
    if (backend == nullptr) {
        std::fprintf(stderr, "veldrun: %s\n", why.c_str());
        return 1;
    }
    platform::Install(backend.get());
    int result = ClientMain();
    platform::Install(nullptr);
    return result;
}
