// Collecting, checking and writing the generated files.
#include "asset_set.h"

#include <filesystem>
#include <fstream>
#include <set>

#include "manifest.h"

namespace assetgen {

// Appends without checking for duplicates, so Find returns the first file stored under a path. The
// picture is kept beside the encoded bytes for later drawing.
void AssetSet::AddBitmap(const std::string& clientPath, const Picture& picture, BmpDepth depth) {
    files_.push_back({clientPath, EncodeBmp(picture, depth), picture});
}

// Sounds and raw files carry an empty Picture. CheckAgainstManifest compares sizes only for bitmap
// entries.
void AssetSet::AddSound(const std::string& clientPath, const Wave& wave, int bits) {
    files_.push_back({clientPath, EncodeWav(wave, bits), Picture()});
}

void AssetSet::AddFile(const std::string& clientPath, Bytes bytes) {
    files_.push_back({clientPath, std::move(bytes), Picture()});
}

// A linear scan with exact string comparison, so paths that differ in case or separator count as
// different files. Returns null when no file matches.
const AssetSet::File* AssetSet::Find(const std::string& clientPath) const {
    for (const File& file : files_) {
        if (file.clientPath == clientPath) return &file;
    }
    return nullptr;
}

AssetSet MakeEverything() {
    AssetSet set;
    MakeFont(set);
    MakeCursorAndStars(set);
    MakeScreens(set);
    MakeInterface(set);
    MakeVehicles(set);
    MakeItems(set);
    MakeHud(set);
    MakeMap(set);
    MakeLoopSounds(set);
    MakeEffectSounds(set);
    return set;
}

// First pass: every manifest path must be present, and bitmaps must match the manifest's width and
// height, while each listed path is collected. Second pass: any file whose path was not collected
// is reported as unlisted.
std::vector<std::string> CheckAgainstManifest(const AssetSet& set) {
    std::vector<std::string> faults;
    std::set<std::string> expected;
    for (const AssetEntry& shape : Manifest()) {
        expected.insert(shape.clientPath);
        const AssetSet::File* file = set.Find(shape.clientPath);
        if (file == nullptr) {
            faults.push_back(std::string("not made: ") + shape.clientPath);
            continue;
        }
        if (shape.kind == AssetKind::Bitmap &&
            (file->picture.width != shape.width || file->picture.height != shape.height)) {
            faults.push_back(std::string("wrong size: ") + shape.clientPath);
        }
    }
    for (const AssetSet::File& file : set.Files()) {
        if (expected.count(file.clientPath) == 0)
            faults.push_back("not listed: " + file.clientPath);
    }
    return faults;
}

// A failure to create directories is held in an error_code rather than thrown. It surfaces when
// the stream fails to open or write. Stops at the first failing file, so files written before it
// remain on disk.
bool WriteAll(const AssetSet& set, const std::string& folder, std::string& error) {
    namespace fs = std::filesystem;
    for (const AssetSet::File& file : set.Files()) {
        const fs::path target = fs::path(folder) / OutputPath(file.clientPath);
        std::error_code failure;
        fs::create_directories(target.parent_path(), failure);
        std::ofstream out(target, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(file.bytes.data()),
                  std::streamsize(file.bytes.size()));
        if (!out) {
            error = "cannot write " + target.string();
            return false;
        }
    }
    return true;
}

}  // namespace assetgen
