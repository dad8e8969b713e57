// The run folder the build filled with assets, and the list of files the tests expect in it.
//
// The expected files come from ExpectedAssets(). Today that is the generator's manifest; once the
// client's loaders and path lists exist, ExpectedAssets() collects the paths from the client's
// code instead and looks each one up in the manifest (FindAsset) for its size, so that a path the
// client names and the generator forgot fails here.
#pragma once

#include <string>
#include <vector>

#include "asset_readers.h"
#include "assetgen/manifest.h"

namespace asset_tests {

// Every file the client loads, with its expected size and kind.
std::vector<assetgen::AssetEntry> ExpectedAssets(assetgen::AssetKind kind);

// The run folder (the client's working directory) as the build made it.
std::string RunFolder();

// The file a client path names in the run folder, found the way the client finds it (either
// separator, any letter case); empty when there is none.
std::string ResolveInRunFolder(const std::string& clientPath);

// The decoded files; a failure to find or decode is reported and gives false.
bool LoadBitmap(const assetgen::AssetEntry& shape, Bitmap& out);
bool LoadSound(const assetgen::AssetEntry& shape, Sound& out);
bool LoadMap(Map& out);

}  // namespace asset_tests
