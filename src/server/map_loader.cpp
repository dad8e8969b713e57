// Reading the server's map file into an arena.
#include "server/map_loader.h"

#include "world/map_file.h"
#include "world/tile_rules.h"

namespace server {
namespace {

// Wraps the shared tile rule as the blocking test the arena takes.
bool Blocks(uint8_t tile) {
    return TileBlocksVehicle(tile);
}

}  // namespace

std::unique_ptr<Arena> LoadArena(const std::string& path, std::string& error) {
    MapFileContents contents;
    // A result other than 1 counts as a failed read.
    if (ReadMapFile(contents, path.c_str()) != 1) {
        error = "cannot read the map file " + path;
        return nullptr;
    }
    const size_t slash = path.find_last_of("/\\");
    auto arena = std::make_unique<Arena>(
        contents, Blocks, slash == std::string::npos ? path : path.substr(slash + 1));
    // Spawning items and vehicles draws from the free tiles, so a map without any is refused.
    if (arena->FreeTiles().empty()) {
        error = "the map " + path + " has no tile a vehicle can drive on";
        return nullptr;
    }
    return arena;
}

}  // namespace server
