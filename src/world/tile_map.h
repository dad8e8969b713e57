// The loaded map: the tile grid with its tile strip, and loading it from the map file, which also
// hands every placed object to the list that keeps objects of its kind.
#pragma once

#include <cstdint>
#include <vector>

#include "present/image.h"

struct TileMap {
    bool loaded = false;        // true after a successful LoadMap, until UnloadMap
    std::vector<uint8_t> grid;  // height x width tile numbers, row by row
    int32_t width = 0;          // tile columns
    int32_t height = 0;         // tile rows
    int32_t widthPx = 0;
    int32_t heightPx = 0;
    Image tileImage;  // the tile strip, tile t at (0, 64 t)
};

// Reads the map file (a client asset name) into the map, loads the tile strip and routes the
// placed objects: 'Q' to TheObjectLayerList, 'S' to TheSpotList, the rest to TheMapItemList (a list
// that does not exist is skipped). 0 on success; 1, with loaded false and nothing else changed,
// when the file cannot be read or fails any check.
int LoadMap(TileMap& map, const char* path);

// Frees the grid and releases the tile strip; the sizes keep their values.
void UnloadMap(TileMap& map);
