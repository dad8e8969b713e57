// Case-insensitive, either-separator path resolution over the real file system, with cached
// listings.
#include "platform/paths.h"

#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>

#include <map>
#include <mutex>
#include <vector>

namespace platform {

namespace {

// The mutex guards `listings`, which maps each folder path as passed to the names its last read
// returned.
std::mutex cacheMutex;
std::map<std::string, std::vector<std::string>> listings;

bool Exists(const std::string& path) {
    struct stat info;
    // stat follows links, and any kind of entry counts as existing.
    return ::stat(path.c_str(), &info) == 0;
}

std::vector<std::string> ReadListing(const std::string& folder) {
    std::vector<std::string> names;
    DIR* dir = ::opendir(folder.c_str());
    // An unreadable folder gives an empty list, and MatchEntry caches that too.
    if (dir == nullptr) return names;
    while (dirent* entry = ::readdir(dir)) names.emplace_back(entry->d_name);
    ::closedir(dir);
    return names;
}

const std::string* FindIgnoringCase(const std::vector<std::string>& names,
                                    const std::string& part) {
    for (const std::string& name : names) {
        // The first match in listing order wins, so with names differing only by case the pick
        // depends on readdir's order.
        if (::strcasecmp(name.c_str(), part.c_str()) == 0) return &name;
    }
    return nullptr;
}

// The entry of folder whose name equals part ignoring case; empty when there is none.
std::string MatchEntry(const std::string& folder, const std::string& part) {
    // The lock is held through ReadListing as well, so concurrent lookups wait on each other's
    // disk reads.
    std::lock_guard<std::mutex> hold(cacheMutex);
    auto cached = listings.find(folder);
    if (cached != listings.end()) {
        // A cached hit is returned without looking at the disk, so an entry removed since is still
        // found until ForgetResolvedPaths.
        if (const std::string* hit = FindIgnoringCase(cached->second, part)) return *hit;
    }
    // Not listed (or never listed): the folder may have changed since, so read it afresh.
    std::vector<std::string>& names = listings[folder];
    names = ReadListing(folder);
    const std::string* hit = FindIgnoringCase(names, part);
    return hit != nullptr ? *hit : std::string();
}

// An empty folder means the relative start, which gives the part alone with no "./". The root
// gives "/x", not "//x".
std::string Join(const std::string& folder, const std::string& part) {
    if (folder.empty()) return part;
    if (folder == "/") return "/" + part;
    return folder + "/" + part;
}

}  // namespace

std::string ResolvePath(const std::string& name) {
    std::vector<std::string> parts;
    std::string current;
    for (char c : name) {
        // Runs of separators and trailing ones give no empty parts: "a//b\" splits into a and b.
        if (c == '/' || c == '\\') {
            if (!current.empty()) parts.push_back(current);
            current.clear();
        } else {
            current.push_back(c);
        }
    }
    if (!current.empty()) parts.push_back(current);

    const bool absolute = !name.empty() && (name[0] == '/' || name[0] == '\\');
    std::string resolved = absolute ? "/" : "";
    // `plain` is the name rebuilt with "/" separators and no case changes. It is returned when any
    // part is missing.
    std::string plain = resolved;
    bool found = true;
    for (const std::string& part : parts) {
        plain = Join(plain, part);
        // "." and ".." are kept literally. After the first miss, every later part is appended as
        // written.
        if (!found || part == "." || part == "..") {
            resolved = Join(resolved, part);
            continue;
        }
        std::string exact = Join(resolved, part);
        // The exact spelling is tried first, so listings are read only when the case differs.
        if (Exists(exact)) {
            resolved = exact;
            continue;
        }
        // A relative first part is looked up in ".".
        std::string entry = MatchEntry(resolved.empty() ? "." : resolved, part);
        if (entry.empty()) {
            // Example: for "BITMAPS\game\health.bmp" on disk as bitmaps/Game/health.bmp, the
            // result is "bitmaps/Game/health.bmp". If health.bmp is missing, the result is
            // "BITMAPS/game/health.bmp".
            found = false;
            resolved = exact;
        } else {
            resolved = Join(resolved, entry);
        }
    }
    return found ? resolved : plain;
}

void ForgetResolvedPaths() {
    std::lock_guard<std::mutex> hold(cacheMutex);
    // Only the cache is cleared. A miss already rereads its folder.
    listings.clear();
}

}  // namespace platform
