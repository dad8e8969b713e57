// The map file: "LTNM" header, "MOBJ" placed objects and "LAY1" tile grid, located by a 12-byte
// trailer of chunk offsets. The reader needs no display, so the server and the asset generator use
// it as well; everything in the file is untrusted and every size is checked before it is used.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class ByteReader;

// Map tiles are this many world pixels square.
constexpr int32_t TileSize = 64;

// Larger files are refused before anything is read: no real map comes near this.
constexpr size_t MaxMapFileSize = 64u << 20;

// One placed object of the "MOBJ" chunk.
struct MapObjectRecord {
    uint32_t code = 0;  // low byte: kind letter; higher bytes: attributes of the kind
    int32_t x = 0;
    int32_t y = 0;
};

// The "LAY1" chunk: height rows of width tile numbers, row by row.
struct MapLayerChunk {
    uint16_t reserved = 0;
    uint16_t rows = 0;
    uint16_t columns = 0;
    std::vector<uint8_t> grid;
};

// What the reader found in a map file.
struct MapFileContents {
    uint32_t reserved = 0;
    uint16_t objectCount = 0;
    MapLayerChunk layer;
    // The object records in the reverse of their file order (the order in which they are routed).
    std::vector<MapObjectRecord> objects;
};

// Reads and checks a whole map file; 1 when it was read and every check passed, else 0.
int ReadMapFile(MapFileContents& contents, const char* path);

// The same for a map file already held in memory (what ReadMapFile does after reading the file).
int ReadMapBuffer(MapFileContents& contents, const uint8_t* data, size_t size);

// Reads an object chunk at the reader's position: the tag, the 16-bit count (stored in count) and
// the records, which are put before those already in records in the reverse of their file order.
// 1 on success; 0 on a wrong tag or when the records do not fit in what is left of the data.
int ReadObjectChunk(ByteReader& reader, std::vector<MapObjectRecord>& records, const char* tag,
                    uint16_t& count);

// Reads a layer chunk at the reader's position into layer. 1 on success; 0 on a wrong tag, an
// empty grid (no rows or no columns) or a grid larger than what is left of the data.
int ReadLayerChunk(ByteReader& reader, MapLayerChunk& layer, const char* tag);
