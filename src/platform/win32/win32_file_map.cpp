// File mapping on Win32: CreateFileA, CreateFileMappingA and MapViewOfFile, with the process's
// table of held files keyed by the volume and the file index.
#include "platform/file_map.h"
#include "platform/win32/win32_api.h"

namespace platform {

namespace {

// Closes a handle when the scope ends.
struct HandleCloser {
    HANDLE handle;
    ~HandleCloser() {
        if (handle != nullptr && handle != INVALID_HANDLE_VALUE) CloseHandle(handle);
    }
};

}  // namespace

std::unique_ptr<MappedFile> MappedFile::Open(const std::string& path) {
    HandleCloser file{CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr)};
    if (file.handle == INVALID_HANDLE_VALUE || GetFileType(file.handle) != FILE_TYPE_DISK) {
        return nullptr;
    }
    BY_HANDLE_FILE_INFORMATION info;
    if (!GetFileInformationByHandle(file.handle, &info) ||
        (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
        return nullptr;
    }
    const uint64_t size = (static_cast<uint64_t>(info.nFileSizeHigh) << 32) | info.nFileSizeLow;
    const uint64_t volume = info.dwVolumeSerialNumber;
    const uint64_t index = (static_cast<uint64_t>(info.nFileIndexHigh) << 32) | info.nFileIndexLow;
    if (size == 0 || static_cast<size_t>(size) != size || !detail::HoldFile(volume, index))
        return nullptr;
    HandleCloser mapping{CreateFileMappingA(file.handle, nullptr, PAGE_READONLY, 0, 0, nullptr)};
    // The view keeps the mapping and the file open by itself once both handles are closed.
    void* view = mapping.handle != nullptr
                     ? MapViewOfFile(mapping.handle, FILE_MAP_READ, 0, 0, static_cast<SIZE_T>(size))
                     : nullptr;
    if (view == nullptr) {
        detail::ReleaseFile(volume, index);
        return nullptr;
    }
    return std::unique_ptr<MappedFile>(new MappedFile(static_cast<const uint8_t*>(view),
                                                      static_cast<size_t>(size), volume, index));
}

MappedFile::~MappedFile() {
    UnmapViewOfFile(view_);
    detail::ReleaseFile(device_, inode_);
}

}  // namespace platform
