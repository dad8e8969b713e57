// File mapping on POSIX: open, an exclusive flock held for the mapping's life, mmap.
#include "platform/file_map.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

std::unique_ptr<MappedFile> MappedFile::Open(const std::string& path) {
    int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) return nullptr;
    // The lock belongs to this open file, so a second open of the same file, even in this process,
    // cannot take it while the first mapping lives; closing the descriptor releases it.
    struct stat info;
    if (::flock(descriptor, LOCK_EX | LOCK_NB) != 0 || ::fstat(descriptor, &info) != 0 ||
        !S_ISREG(info.st_mode) || info.st_size <= 0) {
        ::close(descriptor);
        return nullptr;
    }
    size_t size = static_cast<size_t>(info.st_size);
    void* view = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, descriptor, 0);
    if (view == MAP_FAILED) {
        ::close(descriptor);
        return nullptr;
    }
    return std::unique_ptr<MappedFile>(
        new MappedFile(descriptor, static_cast<const uint8_t*>(view), size));
}

MappedFile::~MappedFile() {
    ::munmap(const_cast<uint8_t*>(view_), size_);
    ::close(descriptor_);
}

}  // namespace platform
