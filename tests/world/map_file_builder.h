// Builds map files for the tests: header, object chunk, layer chunk and trailer, with the offsets
// of each part kept so that a test can break one field at a time.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "world/map_file.h"

namespace world_test {

struct MapFileBytes {
    std::string bytes;
    size_t objectChunk = 0;  // file offsets of the chunks and the trailer
    size_t layerChunk = 0;
    size_t trailer = 0;
};

// Objects in file order; the grid holds rows x columns tile numbers (zeros when left empty).
// The layer chunk comes first when layerFirst is set.
MapFileBytes BuildMapFile(const std::vector<MapObjectRecord>& objects, uint16_t rows,
                          uint16_t columns, std::vector<uint8_t> grid = {},
                          bool layerFirst = false);

void PutU16(std::string& bytes, size_t offset, uint16_t value);
void PutU32(std::string& bytes, size_t offset, uint32_t value);

// An object code from its kind letter and second byte.
constexpr uint32_t Code(char kind, char second = 0) {
    return static_cast<uint8_t>(kind) | static_cast<uint32_t>(static_cast<uint8_t>(second)) << 8;
}

}  // namespace world_test
