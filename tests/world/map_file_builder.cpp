// Map files for the tests, laid out as the game's own files are.
#include "map_file_builder.h"

namespace world_test {

namespace {

// Little-endian, low byte first: 0x1234 appends 0x34 and then 0x12.
void AppendU16(std::string& bytes, uint16_t value) {
    bytes.push_back(static_cast<char>(value & 0xFF));
    bytes.push_back(static_cast<char>(value >> 8));
}

void AppendU32(std::string& bytes, uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<char>(value >> shift));
}

}  // namespace

// Unlike the Append helpers, this overwrites bytes already present, so the offset plus the field
// size must lie inside the string; tests patch single fields this way.
void PutU16(std::string& bytes, size_t offset, uint16_t value) {
    bytes[offset] = static_cast<char>(value & 0xFF);
    bytes[offset + 1] = static_cast<char>(value >> 8);
}

void PutU32(std::string& bytes, size_t offset, uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[offset + i] = static_cast<char>(value >> (8 * i));
}

// Example with one object and a 2 x 3 grid, objects first: a 12-byte header, MOBJ at 12 (4 + 2 +
// 12 bytes), LAY1 at 30 (4 + 6 + 6 bytes), the trailer at 46 and a total of 58.
MapFileBytes BuildMapFile(const std::vector<MapObjectRecord>& objects, uint16_t rows,
                          uint16_t columns, std::vector<uint8_t> grid, bool layerFirst) {
    // A grid passed in is appended as given, even when its size is not rows times columns.
    if (grid.empty()) grid.assign(static_cast<size_t>(rows) * columns, 0);
    MapFileBytes file;
    std::string& b = file.bytes;
    b = "LTNM";
    AppendU32(b, 0);           // length, patched below
    AppendU32(b, 0x5EED0001);  // reserved
    // Each chunk records its start before writing, so the offsets are right in either order.
    auto appendObjects = [&] {
        file.objectChunk = b.size();
        b += "MOBJ";
        AppendU16(b, static_cast<uint16_t>(objects.size()));
        for (const MapObjectRecord& record : objects) {
            AppendU32(b, record.code);
            AppendU32(b, static_cast<uint32_t>(record.x));
            AppendU32(b, static_cast<uint32_t>(record.y));
        }
    };
    auto appendLayer = [&] {
        file.layerChunk = b.size();
        b += "LAY1";
        AppendU16(b, 7);  // reserved
        AppendU16(b, rows);
        AppendU16(b, columns);
        b.append(grid.begin(), grid.end());
    };
    if (layerFirst) {
        appendLayer();
        appendObjects();
    } else {
        appendObjects();
        appendLayer();
    }
    file.trailer = b.size();
    AppendU32(b, 0);
    AppendU32(b, static_cast<uint32_t>(file.layerChunk));
    AppendU32(b, static_cast<uint32_t>(file.objectChunk));
    // The length is written last, so it counts the whole file, trailer included.
    PutU32(b, 4, static_cast<uint32_t>(b.size()));
    return file;
}

}  // namespace world_test
