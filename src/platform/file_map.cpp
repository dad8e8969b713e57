// The process's table of the files held by a mapping, the same on every system.
#include "platform/file_map.h"

#include <mutex>
#include <set>
#include <utility>

namespace platform::detail {

namespace {
std::mutex heldMutex;
std::set<std::pair<uint64_t, uint64_t>> held;
}  // namespace

bool HoldFile(uint64_t device, uint64_t inode) {
    std::lock_guard<std::mutex> guard(heldMutex);
    return held.insert({device, inode}).second;
}

void ReleaseFile(uint64_t device, uint64_t inode) {
    std::lock_guard<std::mutex> guard(heldMutex);
    held.erase({device, inode});
}

}  // namespace platform::detail
