// Fuzzes the map file reader with arbitrary bytes, then sorts what it read into the object layers
// and spots as the loader does.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "world/map_codes.h"
#include "world/map_file.h"
#include "world/object_layers.h"
#include "world/spot_list.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    MapFileContents contents;
    if (ReadMapBuffer(contents, data, size) != 1) return 0;
    const MapLayerChunk& layer = contents.layer;
    if (layer.rows == 0 || layer.columns == 0 ||
        layer.grid.size() != static_cast<size_t>(layer.rows) * layer.columns ||
        layer.grid.size() > size || contents.objects.size() != contents.objectCount)
        std::abort();
    ObjectLayerList layers;
    SpotList spots;
    for (const MapObjectRecord& record : contents.objects) {
        if (KindLetterOf(record.code) == MapKindLayerObject)
            layers.Add(record.code, record.x, record.y);
        if (KindLetterOf(record.code) == MapKindSpot) {
            const bool team0 = TeamOfCode(record.code) == 0;
            spots.Add(record.x, record.y, team0, !team0);
        }
    }
    return 0;
}
