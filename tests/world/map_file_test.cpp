// The map file reader: well-formed files in every arrangement, and every kind of broken file.
#include "world/map_file.h"

#include <gtest/gtest.h>

#include <functional>

#include "map_file_builder.h"
#include "support/temp_dir.h"
#include "world/byte_reader.h"

namespace {

using world_test::BuildMapFile;
using world_test::Code;
using world_test::MapFileBytes;
using world_test::PutU16;
using world_test::PutU32;

// Wraps ReadMapBuffer so a test can pass a std::string. The reader sees exactly the string's size,
// so a broken case that resizes the bytes also changes the length the reader is given. The tests
// treat 1 as accepted and 0 as refused.
int Read(const std::string& bytes, MapFileContents& contents) {
    return ReadMapBuffer(contents, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

// The objects are written in the order SM, DR, 1337 and are expected back reversed, so objects[0]
// is the last record in the file. The grid is 10 rows by 20 columns, which is 200 bytes.
TEST(MapFile, ReadsHeaderObjectsInReverseOrderAndGrid) {
    std::vector<uint8_t> grid(200);
    // The values cycle 0 to 6, so a shifted, truncated or transposed copy of the grid would not
    // compare equal.
    for (size_t i = 0; i < grid.size(); ++i) grid[i] = static_cast<uint8_t>(i % 7);
    const MapFileBytes file = BuildMapFile(
        {{Code('S', 'M'), 10, 20}, {Code('D', 'R'), -5, 7}, {1337, 64, 128}}, 10, 20, grid);
    MapFileContents contents;
    ASSERT_EQ(Read(file.bytes, contents), 1);
    EXPECT_EQ(contents.reserved, 0x5EED0001u);
    EXPECT_EQ(contents.objectCount, 3);
    ASSERT_EQ(contents.objects.size(), 3u);
    EXPECT_EQ(contents.objects[0].code, 1337u);
    EXPECT_EQ(contents.objects[1].code, Code('D', 'R'));
    // The negative x checks that object coordinates are read as signed values.
    EXPECT_EQ(contents.objects[1].x, -5);
    EXPECT_EQ(contents.objects[1].y, 7);
    EXPECT_EQ(contents.objects[2].code, Code('S', 'M'));
    EXPECT_EQ(contents.layer.reserved, 7);
    EXPECT_EQ(contents.layer.rows, 10);
    EXPECT_EQ(contents.layer.columns, 20);
    EXPECT_EQ(contents.layer.grid, grid);
}

TEST(MapFile, ChunksMayComeInEitherOrderAndObjectsMayBeNone) {
    // The layerFirst flag makes the builder write the layer chunk before the object chunk. Both
    // orders must give the same contents, and an empty object list must still be accepted.
    for (bool layerFirst : {false, true}) {
        const MapFileBytes file = BuildMapFile({}, 2, 3, {1, 2, 3, 4, 5, 6}, layerFirst);
        MapFileContents contents;
        ASSERT_EQ(Read(file.bytes, contents), 1) << layerFirst;
        EXPECT_EQ(contents.objectCount, 0);
        EXPECT_TRUE(contents.objects.empty());
        EXPECT_EQ(contents.layer.grid, (std::vector<uint8_t>{1, 2, 3, 4, 5, 6}));
    }
}

// Every malformed file is refused, and nothing is read outside the data (the sanitizer build
// checks that part).
struct BrokenCase {
    const char* name;
    // The lambda gets a well-formed file together with its recorded offsets and corrupts exactly
    // one thing in place.
    std::function<void(MapFileBytes&)> breakIt;
};

// Lets gtest print a case by its name instead of dumping the lambda's bytes.
void PrintTo(const BrokenCase& c, std::ostream* os) {
    *os << c.name;
}

class BrokenFile : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenFile, IsRefused) {
    // Every broken case starts from the same valid file: two objects and a 3 by 4 grid. Each case
    // must turn that file into one that is refused with 0.
    MapFileBytes file = BuildMapFile({{Code('S', 'M'), 1, 2}, {Code('R', 'M'), 3, 4}}, 3, 4);
    GetParam().breakIt(file);
    MapFileContents contents;
    EXPECT_EQ(Read(file.bytes, contents), 0);
}

// The 32-bit field at byte 4 holds the total length, which the first two cases set one byte short
// and one byte long. The trailer, objectChunk and layerChunk offsets from the builder locate the
// fields the other cases patch. The last lambda names each instance after its case.
INSTANTIATE_TEST_SUITE_P(
    MapFile, BrokenFile,
    ::testing::Values(
        BrokenCase{"LengthOneLess",
                   [](MapFileBytes& f) { PutU32(f.bytes, 4, f.bytes.size() - 1); }},
        BrokenCase{"LengthOneMore",
                   [](MapFileBytes& f) { PutU32(f.bytes, 4, f.bytes.size() + 1); }},
        BrokenCase{"WrongMagic", [](MapFileBytes& f) { f.bytes[3] = 'X'; }},
        BrokenCase{"Empty", [](MapFileBytes& f) { f.bytes.clear(); }},
        BrokenCase{"MagicOnly", [](MapFileBytes& f) { f.bytes.resize(4); }},
        BrokenCase{"HeaderOnly",
                   [](MapFileBytes& f) {
                       // The length field is set to 12 to match the truncated size. The refusal
                       // must therefore come from the missing chunks, not from a length mismatch.
                       f.bytes.resize(12);
                       PutU32(f.bytes, 4, 12);
                   }},
        BrokenCase{"ObjectChunkPastTheEnd",
                   [](MapFileBytes& f) { PutU32(f.bytes, f.trailer + 8, f.bytes.size() + 1); }},
        BrokenCase{"ObjectChunkFarPastTheEnd",
                   [](MapFileBytes& f) { PutU32(f.bytes, f.trailer + 8, 0xFFFFFFFF); }},
        BrokenCase{"LayerChunkPastTheEnd",
                   [](MapFileBytes& f) { PutU32(f.bytes, f.trailer + 4, 0xFFFFFFF0); }},
        BrokenCase{"WrongObjectTag", [](MapFileBytes& f) { f.bytes[f.objectChunk] = 'N'; }},
        BrokenCase{"WrongLayerTag", [](MapFileBytes& f) { f.bytes[f.layerChunk + 3] = '2'; }},
        BrokenCase{"MoreObjectsThanTheFileHolds",
                   [](MapFileBytes& f) { PutU16(f.bytes, f.objectChunk + 4, 0xFFFF); }},
        BrokenCase{"GridLargerThanTheFile",
                   [](MapFileBytes& f) {
                       // With both dimensions at 0xFFFF, the grid would need 65535 times 65535
                       // bytes, far beyond the file, and that product does not fit in 16 bits.
                       PutU16(f.bytes, f.layerChunk + 6, 0xFFFF);
                       PutU16(f.bytes, f.layerChunk + 8, 0xFFFF);
                   }},
        BrokenCase{"NoRows", [](MapFileBytes& f) { PutU16(f.bytes, f.layerChunk + 6, 0); }},
        BrokenCase{"NoColumns", [](MapFileBytes& f) { PutU16(f.bytes, f.layerChunk + 8, 0); }}),
    [](const auto& info) { return std::string(info.param.name); });

// Calls ReadObjectChunk directly. The bytes are a 6-byte header (tag "MOBJ" plus the 16-bit count
// 2, low byte first) followed by two 12-byte records. The first record's code sits at offset 6 and
// the second's at 6 + 12 = 18.
TEST(MapFile, ObjectChunkPrependsToRecordsAlreadyRead) {
    const std::string chunk = std::string("MOBJ\x02\x00", 6) + std::string(24, '\0');
    std::string bytes = chunk;
    PutU32(bytes, 6, 1);
    PutU32(bytes, 18, 2);
    ByteReader reader(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    std::vector<MapObjectRecord> records = {{99, 0, 0}};
    uint16_t count = 0;
    // Each record read is placed before what the vector already holds. So the pre-existing 99 ends
    // up last and the second record in the file comes first.
    ASSERT_EQ(ReadObjectChunk(reader, records, "MOBJ", count), 1);
    EXPECT_EQ(count, 2);
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].code, 2u);
    EXPECT_EQ(records[1].code, 1u);
    EXPECT_EQ(records[2].code, 99u);
}

TEST(MapFile, ReadsFromAFileOnDisk) {
    testing_support::TempDir dir;
    // No grid is given, yet 200 bytes are expected back, matching the 10 by 20 dimensions.
    const MapFileBytes file = BuildMapFile({{Code('S', 'x'), 1, 2}}, 10, 20);
    dir.WriteFile("maps/VK00.map", file.bytes);
    MapFileContents contents;
    ASSERT_EQ(ReadMapFile(contents, "maps/VK00.map"), 1);
    EXPECT_EQ(contents.layer.grid.size(), 200u);
    EXPECT_EQ(contents.objects.size(), 1u);

    MapFileContents none;
    EXPECT_EQ(ReadMapFile(none, "maps/missing.map"), 0);
    // Besides a missing file, a path naming a directory and a null path must both return 0 rather
    // than fail some other way.
    EXPECT_EQ(ReadMapFile(none, "maps"), 0);  // a folder
    EXPECT_EQ(ReadMapFile(none, nullptr), 0);
}

}  // namespace
