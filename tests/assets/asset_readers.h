// Small readers for the generated files, written from the file formats alone, so the tests check
// the bytes on disk rather than the generator's own view of them. They stand in until the client's
// bitmap loader, WAV walk and map reader exist; then the tests switch to those.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace asset_tests {

using Bytes = std::vector<uint8_t>;

// The whole file, or empty when it cannot be read.
Bytes ReadWholeFile(const std::string& path);

struct Bitmap {
    int width = 0;
    int height = 0;
    int bitsPerPixel = 0;
    std::vector<uint32_t> pixels;  // 0xRRGGBB, top row first

    uint32_t At(int x, int y) const { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
};

// A Windows bitmap with a 40-byte info header, bottom-up, uncompressed, 8 (paletted) or 24 bits.
// Returns false, with the reason in error, for anything else or any inconsistency.
bool DecodeBmp(const Bytes& file, Bitmap& out, std::string& error);

struct Sound {
    int formatTag = 0;
    int channels = 0;
    int rate = 0;
    int avgBytesPerSecond = 0;
    int blockAlign = 0;
    int bits = 0;
    std::vector<std::vector<double>> samples;  // per channel, in [-1, 1]

    double Seconds() const { return samples.empty() ? 0 : double(samples[0].size()) / rate; }
};

// A RIFF WAVE file walked chunk by chunk within the RIFF size: the "fmt " chunk gives the format,
// the first "data" chunk the samples (8-bit unsigned or 16-bit signed PCM).
bool DecodeWav(const Bytes& file, Sound& out, std::string& error);

struct MapObject {
    uint32_t code;
    int32_t x;
    int32_t y;
    char Kind() const { return char(code & 0xFF); }
    char TeamLetter() const { return char((code >> 8) & 0xFF); }
};

struct Map {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> grid;       // row by row
    std::vector<MapObject> objects;  // in file order

    int TileAt(int column, int row) const {
        return grid[size_t(row) * size_t(width) + size_t(column)];
    }
};

// The map file: "LTNM" header with the file length, a 12-byte trailer locating the "MOBJ" object
// chunk and the "LAY1" tile grid.
bool DecodeMap(const Bytes& file, Map& out, std::string& error);

}  // namespace asset_tests
