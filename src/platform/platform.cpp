// The installed backend.
#include "platform/platform.h"

#include <cstdio>
#include <cstdlib>

namespace platform {

namespace {
// Not owned here; it stays null until Install, and a later Install replaces it without deleting
// the earlier backend.
Backend* installed = nullptr;
}

void Install(Backend* backend) {
    installed = backend;
}

Backend& Current() {
    if (installed == nullptr) {
        std::fputs("veldrun: no platform backend installed\n", stderr);
        std::abort();
    }
    return *installed;
}

bool Installed() {
    return installed != nullptr;
}

}  // namespace platform
