// File mapping on POSIX: open, mmap, and a process-wide table of the files held, so that a file
// is held by at most one mapping of this process while other programs (a second client on the
// same machine, a test running beside it) can still map it.
#include "platform/file_map.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <mutex>
#include <set>
#include <utility>

namespace platform {

namespace {

using FileIdentity = std::pair<dev_t, ino_t>;

std::mutex heldMutex;

// Never destroyed: mappings owned by other globals (the sound system's samples) are released
// during the program's exit, after a table destroyed in its turn could already be gone.
std::set<FileIdentity>& Held() {
    static auto* held = new std::set<FileIdentity>();
    return *held;
}

// Takes the file for this process; false when another mapping of it exists.
bool Hold(const FileIdentity& identity) {
    std::lock_guard<std::mutex> guard(heldMutex);
    return Held().insert(identity).second;
}

void Release(const FileIdentity& identity) {
    std::lock_guard<std::mutex> guard(heldMutex);
    Held().erase(identity);
}

}  // namespace

std::unique_ptr<MappedFile> MappedFile::Open(const std::string& path) {
    int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) return nullptr;
    struct stat info;
    if (::fstat(descriptor, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size <= 0) {
        ::close(descriptor);
        return nullptr;
    }
    FileIdentity identity{info.st_dev, info.st_ino};
    if (!Hold(identity)) {
        ::close(descriptor);
        return nullptr;
    }
    size_t size = static_cast<size_t>(info.st_size);
    void* view = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, descriptor, 0);
    if (view == MAP_FAILED) {
        Release(identity);
        ::close(descriptor);
        return nullptr;
    }
    return std::unique_ptr<MappedFile>(new MappedFile(descriptor, static_cast<const uint8_t*>(view),
                                                      size, info.st_dev, info.st_ino));
}

MappedFile::~MappedFile() {
    ::munmap(const_cast<uint8_t*>(view_), size_);
    ::close(descriptor_);
    Release(FileIdentity{static_cast<dev_t>(device_), static_cast<ino_t>(inode_)});
}

}  // namespace platform
