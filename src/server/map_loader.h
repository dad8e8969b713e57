// Reading the map the server plays on, with the tile rule shared with the map generator.
#pragma once

#include <memory>
#include <string>

#include "server/arena.h"

namespace server {

// Reads and checks the map file; nullptr with `error` set when it cannot be used (no file, a bad
// file, or a map with no free tile).
std::unique_ptr<Arena> LoadArena(const std::string& path, std::string& error);

}  // namespace server
