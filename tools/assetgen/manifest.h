// Every file the client loads, named exactly as the client names it, with the size and kind the
// client's drawing and sound code rely on. The generator checks what it makes against this list
// and the asset tests check the written files against it.
#pragma once

#include <string>
#include <vector>

namespace assetgen {

enum class AssetKind { Bitmap, Sound, Map };

// How the client draws a bitmap: with magenta see-through, without, or (the tile strip) keyed
// for the first tiles and opaque for the rest.
enum class KeyUse { Keyed, Opaque, TileStrip };

struct AssetEntry {
    const char* clientPath;  // exactly as the client names it, separators and case included
    AssetKind kind;
    int width = 0;  // bitmaps: the whole picture
    int height = 0;
    KeyUse keyUse = KeyUse::Keyed;
    double seconds = 0;  // sounds: the intended length
    bool loops = false;  // sounds: played over and over, so the end must run into the start
};

const std::vector<AssetEntry>& Manifest();

// The shape of a client path, compared as the client's path resolver would (either separator,
// any letter case); null when the manifest has no such file.
const AssetEntry* FindAsset(const std::string& clientPath);

// The shape of a client path the generator makes; throws std::out_of_range for one the manifest
// does not list (a fault of the generator, reported by the program).
const AssetEntry& RequireAsset(const std::string& clientPath);

// Where the generator writes a client path below the run folder: "/" separators and lower-case
// folder names, the file name as the client spells it.
std::string OutputPath(const std::string& clientPath);

// The number of tiles in the map's tile strip and the tile size.
constexpr int kTileSize = 64;

}  // namespace assetgen
