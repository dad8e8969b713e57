// A file mapped read-only and whole into memory, held exclusively within the process: while one
// mapping of a file exists, opening the same file again fails.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace platform {

class MappedFile {
public:
    // Maps the existing file at `path` (used as given: resolve asset names first). Null when the
    // file is missing, empty, not a regular file, already held by another MappedFile of this
    // process, or cannot be mapped.
    static std::unique_ptr<MappedFile> Open(const std::string& path);
    ~MappedFile();
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    const uint8_t* Data() const { return view_; }
    size_t Size() const { return size_; }

private:
    MappedFile(const uint8_t* view, size_t size, uint64_t device, uint64_t inode)
        : view_(view), size_(size), device_(device), inode_(inode) {}

    const uint8_t* view_;
    size_t size_;
    uint64_t device_;  // which file this is, for the process's table of held files
    uint64_t inode_;
};

namespace detail {
// The process's table of held files, by the identity the system gives a file (its device or
// volume and its number there). HoldFile is false when the file is already held.
bool HoldFile(uint64_t device, uint64_t inode);
void ReleaseFile(uint64_t device, uint64_t inode);
}  // namespace detail

}  // namespace platform
