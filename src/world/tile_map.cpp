// Loading the map: the grid, the tile strip and the routing of the placed objects.
#include "world/tile_map.h"

#include "platform/paths.h"
#include "present/display.h"
#include "world/map_codes.h"
#include "world/map_file.h"
#include "world/map_items.h"
#include "world/object_layers.h"
#include "world/spot_list.h"
#include "world/world_lists.h"

// These world pointers start null; RouteObject checks each before adding to it, so an object whose
// list has not been created is dropped.
AgentList* TheAgentList = nullptr;
TileMap* TheTileMap = nullptr;
MapItemList* TheMapItemList = nullptr;
ObjectLayerList* TheObjectLayerList = nullptr;
SpotList* TheSpotList = nullptr;

namespace {

constexpr const char* kTileImage = "maps/TD01.bmp";

void RouteObject(const MapObjectRecord& record) {
    // The kind letter taken from the object's code picks the list; every code that is neither a
    // layer object nor a spot goes to the item list.
    switch (KindLetterOf(record.code)) {
        case MapKindLayerObject:
            if (TheObjectLayerList != nullptr)
                TheObjectLayerList->Add(record.code, record.x, record.y);
            break;
        case MapKindSpot:
            if (TheSpotList != nullptr) {
                // A spot of team 0 gets only team0 set, and a spot of any other team number gets
                // only team1 set.
                const bool team0 = TeamOfCode(record.code) == 0;
                TheSpotList->Add(record.x, record.y, team0, !team0);
            }
            break;
        default:
            if (TheMapItemList != nullptr) TheMapItemList->Add(record.code, record.x, record.y);
            break;
    }
}

}  // namespace

int LoadMap(TileMap& map, const char* path) {
    // The records live here only: nothing needs them once they are routed.
    MapFileContents contents;
    // On a null path or any read result other than 1, the grid, the sizes and the tile image keep
    // their old values; only loaded is cleared.
    if (path == nullptr || ReadMapFile(contents, platform::ResolvePath(path).c_str()) != 1) {
        map.loaded = false;
        return 1;
    }
    map.grid = std::move(contents.layer.grid);
    map.width = contents.layer.columns;
    map.height = contents.layer.rows;
    // The pixel sizes are the tile counts times TileSize.
    map.widthPx = map.width * TileSize;
    map.heightPx = map.height * TileSize;
    map.loaded = true;
    TheDisplay.LoadImage(&map.tileImage, kTileImage);
    TheDisplay.SetColorKey(map.tileImage);
    // Objects are routed in file order, after the grid and sizes are already set.
    for (const MapObjectRecord& record : contents.objects) RouteObject(record);
    return 0;
}

void UnloadMap(TileMap& map) {
    map.loaded = false;
    // Swapping with an empty vector releases the grid's storage, which clear() would keep
    // allocated.
    std::vector<uint8_t>().swap(map.grid);
    TheDisplay.ReleaseImage(&map.tileImage);
}
