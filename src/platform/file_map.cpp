// The process's table of the files held by a mapping, the same on every system.
#include <mutex>
#include <set>
#include <utility>

#include "platform/file_map.h"

namespace platform::detail {

namespace {

struct HeldFiles {
    std::mutex mutex;
    std::set<std::pair<uint64_t, uint64_t>> files;
};

// Made on first use and never destroyed: mappings owned by other global objects are released
// while the program exits, after this file's own globals would be gone.
HeldFiles& Held() {
    static HeldFiles* const held = new HeldFiles;
    return *held;
}

}  // namespace

bool HoldFile(uint64_t device, uint64_t inode) {
    HeldFiles& held = Held();
    std::lock_guard<std::mutex> guard(held.mutex);
    return held.files.insert({device, inode}).second;
}

void ReleaseFile(uint64_t device, uint64_t inode) {
    HeldFiles& held = Held();
    std::lock_guard<std::mutex> guard(held.mutex);
    held.files.erase({device, inode});
}

}  // namespace platform::detail
