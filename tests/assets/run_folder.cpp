// Finding and decoding the generated files in the run folder.
#include "run_folder.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/paths.h"

namespace asset_tests {

// Keeps the manifest entries of the one kind, in manifest order; a kind with no entries gives an
// empty list, and the tests that loop over it then check nothing.
std::vector<assetgen::AssetEntry> ExpectedAssets(assetgen::AssetKind kind) {
    std::vector<assetgen::AssetEntry> wanted;
    for (const assetgen::AssetEntry& shape : assetgen::Manifest()) {
        if (shape.kind == kind) wanted.push_back(shape);
    }
    return wanted;
}

std::string RunFolder() {
    // VELDRUN_RUN_DIR comes from the build as a macro; the path is returned as it stands, without
    // checking that it exists.
    return VELDRUN_RUN_DIR;
}

std::string ResolveInRunFolder(const std::string& clientPath) {
    namespace fs = std::filesystem;
    const fs::path previous = fs::current_path();
    // ResolvePath works against the working directory, so the process moves into the run folder to
    // find the file as the client would, and moves back once the file is checked.
    fs::current_path(RunFolder());
    // Resolved paths are forgotten before resolving here and again after moving back, so each
    // lookup stays tied to the directory it was made in.
    platform::ForgetResolvedPaths();
    const std::string resolved = platform::ResolvePath(clientPath);
    const bool found = fs::is_regular_file(resolved);
    fs::current_path(previous);
    platform::ForgetResolvedPaths();
    // The resolved path is relative to the run folder, so it is joined onto it; an empty string
    // stands for a file that is not there.
    return found ? (fs::path(RunFolder()) / resolved).string() : std::string();
}

namespace {

bool Load(const std::string& clientPath, Bytes& bytes) {
    const std::string path = ResolveInRunFolder(clientPath);
    // The non-fatal failure names both the client path and the folder, so the Load functions below
    // only return false without a second message.
    if (path.empty()) {
        ADD_FAILURE() << clientPath << " is not in " << RunFolder();
        return false;
    }
    bytes = ReadWholeFile(path);
    return true;
}

}  // namespace

bool LoadBitmap(const assetgen::AssetEntry& shape, Bitmap& out) {
    Bytes bytes;
    std::string error;
    if (!Load(shape.clientPath, bytes)) return false;
    if (!DecodeBmp(bytes, out, error)) {
        ADD_FAILURE() << shape.clientPath << ": " << error;
        return false;
    }
    return true;
}

bool LoadSound(const assetgen::AssetEntry& shape, Sound& out) {
    Bytes bytes;
    std::string error;
    if (!Load(shape.clientPath, bytes)) return false;
    if (!DecodeWav(bytes, out, error)) {
        ADD_FAILURE() << shape.clientPath << ": " << error;
        return false;
    }
    return true;
}

bool LoadMap(Map& out) {
    Bytes bytes;
    std::string error;
    if (!Load("maps/VK00.map", bytes)) return false;
    if (!DecodeMap(bytes, out, error)) {
        ADD_FAILURE() << "maps/VK00.map: " << error;
        return false;
    }
    return true;
}

}  // namespace asset_tests
