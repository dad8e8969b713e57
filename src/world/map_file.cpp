// Reading the map file into its object records and tile grid, checking every offset and size.
#include "world/map_file.h"

#include <cstdio>
#include <cstring>
#include <memory>

#include "world/byte_reader.h"

namespace {

// The trailer is three 32-bit values: a reserved word, then the layer chunk offset, then the
// object chunk offset.
constexpr size_t kTrailerSize = 12;
constexpr size_t kObjectRecordSize = 12;
constexpr size_t kTagSize = 4;

// Reads four bytes and compares them with the first four of tag, so tag needs no terminator; a
// short read fails before the compare.
bool ReadTag(ByteReader& reader, const char* tag) {
    char found[kTagSize];
    return reader.Read(found, kTagSize) && std::memcmp(found, tag, kTagSize) == 0;
}

struct FileCloser {
    void operator()(FILE* file) const { std::fclose(file); }
};

// The whole file, or false when it cannot be opened, sized or read, or is implausibly large.
bool ReadWholeFile(const char* path, std::vector<uint8_t>& bytes) {
    if (path == nullptr) return false;
    // The deleter closes the file on every return path below.
    std::unique_ptr<FILE, FileCloser> file(std::fopen(path, "rb"));
    if (!file || std::fseek(file.get(), 0, SEEK_END) != 0) return false;
    const long size = std::ftell(file.get());
    // The size is checked before the resize, so a failed or huge length never allocates.
    if (size < 0 || static_cast<unsigned long>(size) > MaxMapFileSize) return false;
    if (std::fseek(file.get(), 0, SEEK_SET) != 0) return false;
    bytes.resize(static_cast<size_t>(size));
    return std::fread(bytes.data(), 1, bytes.size(), file.get()) == bytes.size();
}

}  // namespace

int ReadMapFile(MapFileContents& contents, const char* path) {
    std::vector<uint8_t> bytes;
    if (!ReadWholeFile(path, bytes)) return 0;
    return ReadMapBuffer(contents, bytes.data(), bytes.size());
}

// On a 0 result contents may already hold the reserved word and any object records read before the
// failing check.
int ReadMapBuffer(MapFileContents& contents, const uint8_t* data, size_t size) {
    ByteReader reader(data, size);
    uint32_t length = 0;
    if (!ReadTag(reader, "LTNM") || !reader.ReadU32(length) || !reader.ReadU32(contents.reserved))
        return 0;
    // The header's 12 bytes were read, so the file is at least as long as a trailer.
    if (!reader.Seek(size - kTrailerSize)) return 0;
    uint32_t trailerReserved = 0;
    uint32_t layerOffset = 0;
    uint32_t objectOffset = 0;
    if (!reader.ReadU32(trailerReserved) || !reader.ReadU32(layerOffset) ||
        !reader.ReadU32(objectOffset))
        return 0;
    // After the trailer the position equals the data size, so the header's length field must equal
    // the file size exactly.
    if (reader.Position() != length) return 0;
    if (!reader.Seek(objectOffset) ||
        !ReadObjectChunk(reader, contents.objects, "MOBJ", contents.objectCount))
        return 0;
    if (!reader.Seek(layerOffset) || !ReadLayerChunk(reader, contents.layer, "LAY1")) return 0;
    return 1;
}

int ReadObjectChunk(ByteReader& reader, std::vector<MapObjectRecord>& records, const char* tag,
                    uint16_t& count) {
    if (!ReadTag(reader, tag) || !reader.ReadU16(count)) return 0;
    if (count == 0) return 1;
    // Dividing rather than multiplying count by 12 keeps the check free of overflow; once it
    // passes, the unchecked reads below cannot fail.
    if (reader.Remaining() / kObjectRecordSize < count) return 0;
    records.insert(records.begin(), count, MapObjectRecord{});
    for (size_t i = 0; i < count; ++i) {
        // Fills from the back: with file order A, B, C, i = 0 writes A to index 2 and i = 2 writes
        // C to index 0, giving C, B, A.
        MapObjectRecord& record = records[count - 1 - i];
        reader.ReadU32(record.code);
        reader.ReadI32(record.x);
        reader.ReadI32(record.y);
    }
    return 1;
}

int ReadLayerChunk(ByteReader& reader, MapLayerChunk& layer, const char* tag) {
    if (!ReadTag(reader, tag) || !reader.ReadU16(layer.reserved) || !reader.ReadU16(layer.rows) ||
        !reader.ReadU16(layer.columns))
        return 0;
    // At most 65535 * 65535 cells, which still fits in 32 bits.
    const size_t cells = static_cast<size_t>(layer.rows) * layer.columns;
    if (cells == 0) return 0;
    const uint8_t* grid = reader.Take(cells);
    if (grid == nullptr) return 0;
    layer.grid.assign(grid, grid + cells);
    return 1;
}
