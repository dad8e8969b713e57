// File mapping on POSIX: open, mmap and the process's table of held files, so that a file is held
// by at most one mapping of this process while other programs (a second client on the same
// machine, a test running beside it) can still map it.
#include "platform/file_map.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

std::unique_ptr<MappedFile> MappedFile::Open(const std::string& path) {
    int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) return nullptr;
    struct stat info;
    if (::fstat(descriptor, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size <= 0 ||
        !detail::HoldFile(info.st_dev, info.st_ino)) {
        ::close(descriptor);
        return nullptr;
    }
    size_t size = static_cast<size_t>(info.st_size);
    void* view = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, descriptor, 0);
    // The mapping keeps the file open by itself.
    ::close(descriptor);
    if (view == MAP_FAILED) {
        detail::ReleaseFile(info.st_dev, info.st_ino);
        return nullptr;
    }
    return std::unique_ptr<MappedFile>(
        new MappedFile(static_cast<const uint8_t*>(view), size, info.st_dev, info.st_ino));
}

MappedFile::~MappedFile() {
    ::munmap(const_cast<uint8_t*>(view_), size_);
    detail::ReleaseFile(device_, inode_);
}

}  // namespace platform
