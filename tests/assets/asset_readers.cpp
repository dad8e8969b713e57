// Bounds-checked readers of BMP, WAV and map files for the asset tests.
#include "asset_readers.h"

#include <fstream>
#include <iterator>

namespace asset_tests {

namespace {

// Little-endian reads that fail instead of running past the end.
class Cursor {
public:
    // The cursor holds a reference to the bytes, so it must not outlive the buffer it reads.
    explicit Cursor(const Bytes& bytes, size_t at = 0) : bytes_(bytes), at_(at) {}
    // Subtracting instead of adding keeps at_ + n from wrapping. U and Tag do no bounds check of
    // their own, so every decoder checks with Has or an explicit limit before reading.
    bool Has(size_t n) const { return at_ <= bytes_.size() && bytes_.size() - at_ >= n; }
    uint32_t U(int n) {
        uint32_t v = 0;
        // Little-endian: byte i lands at bit 8i, so the bytes 36 00 00 00 (hex) read as 54.
        for (int i = 0; i < n; ++i) v |= uint32_t(bytes_[at_ + size_t(i)]) << (8 * i);
        at_ += size_t(n);
        return v;
    }
    std::string Tag() {
        std::string t(bytes_.begin() + long(at_), bytes_.begin() + long(at_ + 4));
        at_ += 4;
        return t;
    }
    size_t At() const { return at_; }
    void Seek(size_t at) { at_ = at; }

private:
    const Bytes& bytes_;
    size_t at_;
};

// Returns false so that a decoder can record the reason and return in one statement.
bool Fail(std::string& error, const std::string& why) {
    error = why;
    return false;
}

}  // namespace

Bytes ReadWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // When the file cannot be opened, the stream is failed and both iterators are equal, which
    // gives an empty vector.
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool DecodeBmp(const Bytes& file, Bitmap& out, std::string& error) {
    Cursor c(file);
    // 54 bytes are the 14-byte file header plus the 40-byte info header, enough for every fixed
    // field read below.
    if (!c.Has(54) || c.Tag().substr(0, 2) != "BM") return Fail(error, "no BM header");
    // Tag consumed four bytes but the signature is only two, so the cursor returns to the file
    // size field.
    c.Seek(2);
    if (c.U(4) != file.size()) return Fail(error, "file size field differs from the file");
    c.U(4);
    const uint32_t dataOffset = c.U(4);
    if (c.U(4) != 40) return Fail(error, "info header is not 40 bytes");
    const int32_t width = int32_t(c.U(4)), height = int32_t(c.U(4));
    // A negative height would mean a top-down bitmap, and only bottom-up bitmaps are accepted.
    if (width <= 0 || height <= 0) return Fail(error, "not a bottom-up bitmap of positive size");
    if (c.U(2) != 1) return Fail(error, "planes is not 1");
    const int bits = int(c.U(2));
    if (bits != 8 && bits != 24) return Fail(error, "neither 8 nor 24 bits per pixel");
    if (c.U(4) != 0) return Fail(error, "compressed");
    // These three reads skip the image size and the two resolution fields; the next field is the
    // palette's colour count.
    c.U(4);
    c.U(4);
    c.U(4);
    uint32_t paletteSize = c.U(4);
    c.U(4);
    std::vector<uint32_t> palette;
    if (bits == 8) {
        // A colour count of zero stands for a full palette of 256 entries.
        if (paletteSize == 0) paletteSize = 256;
        if (paletteSize > 256 || !c.Has(size_t(paletteSize) * 4)) return Fail(error, "bad palette");
        // Each entry is stored blue, green, red, reserved; read little-endian and masked, it
        // becomes 0xRRGGBB without the reserved byte.
        for (uint32_t i = 0; i < paletteSize; ++i) palette.push_back(c.U(4) & 0xFFFFFF);
    }
    // Rows are padded to a multiple of four bytes: a width of 5 at 24 bits is 15 bytes, rounded up
    // to 16.
    const size_t rowSize = (size_t(width) * size_t(bits / 8) + 3) & ~size_t(3);
    // The size of the pixel data is compared against the bytes left after dataOffset, so
    // dataOffset plus the data size is never computed and cannot overflow.
    if (dataOffset < c.At() || dataOffset > file.size() ||
        file.size() - dataOffset < rowSize * size_t(height)) {
        return Fail(error, "pixel data outside the file");
    }
    out.width = width;
    out.height = height;
    out.bitsPerPixel = bits;
    out.pixels.assign(size_t(width) * size_t(height), 0);
    for (int y = 0; y < height; ++y) {
        // Rows are stored bottom-up, so output row y comes from file row height-1-y and the pixels
        // end up top row first.
        const size_t row = dataOffset + size_t(height - 1 - y) * rowSize;
        for (int x = 0; x < width; ++x) {
            uint32_t rgb;
            if (bits == 8) {
                const uint8_t index = file[row + size_t(x)];
                if (index >= palette.size()) return Fail(error, "pixel outside the palette");
                rgb = palette[index];
            } else {
                const size_t p = row + size_t(x) * 3;
                // 24-bit pixels are stored blue, green, red and are assembled into 0xRRGGBB.
                rgb = uint32_t(file[p]) | (uint32_t(file[p + 1]) << 8) |
                      (uint32_t(file[p + 2]) << 16);
            }
            out.pixels[size_t(y) * size_t(width) + size_t(x)] = rgb;
        }
    }
    return true;
}

bool DecodeWav(const Bytes& file, Sound& out, std::string& error) {
    Cursor c(file);
    if (!c.Has(12) || c.Tag() != "RIFF") return Fail(error, "no RIFF");
    const uint32_t riffSize = c.U(4);
    if (c.Tag() != "WAVE") return Fail(error, "no WAVE");
    // The RIFF size counts every byte after its own 8-byte tag and size field.
    if (riffSize != file.size() - 8) return Fail(error, "RIFF size differs from the file");
    // The WAVE tag takes 4 of the counted bytes; what remains is the total of the chunk headers
    // and bodies.
    int64_t remaining = int64_t(riffSize) - 4;
    bool haveFormat = false;
    while (remaining >= 8 && c.Has(8)) {
        const std::string id = c.Tag();
        const uint32_t size = c.U(4);
        // Each chunk's header and body are charged against the remaining count before the body is
        // read, so no chunk may reach past the RIFF size.
        remaining -= 8 + int64_t(size);
        if (remaining < 0 || !c.Has(size)) return Fail(error, "chunk " + id + " runs past the end");
        const size_t body = c.At();
        if (id == "fmt ") {
            // Only the first 16 bytes of the fmt chunk are read; any extra bytes are passed over
            // by the seek below.
            if (size < 16) return Fail(error, "short fmt chunk");
            out.formatTag = int(c.U(2));
            out.channels = int(c.U(2));
            out.rate = int(c.U(4));
            out.avgBytesPerSecond = int(c.U(4));
            out.blockAlign = int(c.U(2));
            out.bits = int(c.U(2));
            haveFormat = true;
        } else if (id == "data") {
            if (!haveFormat) return Fail(error, "data before fmt");
            if ((out.bits != 8 && out.bits != 16) || out.channels < 1 || out.blockAlign <= 0) {
                return Fail(error, "unsupported format");
            }
            // A frame holds one sample per channel, and blockAlign is its size in bytes: with
            // 16-bit stereo, blockAlign is 4, so 1000 data bytes give 250 frames.
            const size_t frames = size / size_t(out.blockAlign);
            out.samples.assign(size_t(out.channels), std::vector<double>(frames));
            for (size_t f = 0; f < frames; ++f) {
                for (int ch = 0; ch < out.channels; ++ch) {
                    const size_t at =
                        body + f * size_t(out.blockAlign) + size_t(ch) * size_t(out.bits / 8);
                    // 8-bit samples are unsigned with 128 as silence; 16-bit samples are signed
                    // little-endian. Both are scaled into [-1, 1).
                    out.samples[size_t(ch)][f] =
                        out.bits == 8 ? (file[at] - 128) / 128.0
                                      : int16_t(file[at] | (file[at + 1] << 8)) / 32768.0;
                }
            }
            if (size % size_t(out.blockAlign) != 0) return Fail(error, "data is not whole frames");
            return true;
        }
        // The cursor moves to the body's end whatever was read from it, which lands on the next
        // chunk header.
        c.Seek(body + size);
    }
    return Fail(error, haveFormat ? "no data chunk" : "no fmt chunk");
}

bool DecodeMap(const Bytes& file, Map& out, std::string& error) {
    Cursor c(file);
    if (!c.Has(24) || c.Tag() != "LTNM") return Fail(error, "no LTNM header");
    if (c.U(4) != file.size()) return Fail(error, "length field differs from the file");
    // The last 8 bytes hold the layer and object offsets; trailerAt, the start of the 12-byte
    // trailer, bounds both chunks.
    c.Seek(file.size() - 8);
    const uint32_t layerAt = c.U(4), objectsAt = c.U(4);
    const size_t trailerAt = file.size() - 12;

    c.Seek(objectsAt);
    // Has(6) covers the chunk's four-byte tag and its two-byte object count.
    if (objectsAt < 12 || !c.Has(6) || objectsAt + 6 > trailerAt || c.Tag() != "MOBJ") {
        return Fail(error, "no MOBJ chunk where the trailer points");
    }
    const uint32_t count = c.U(2);
    // Each object takes 12 bytes: the code, x and y, four bytes each.
    if (c.At() + size_t(count) * 12 > trailerAt) return Fail(error, "objects run past the chunk");
    for (uint32_t i = 0; i < count; ++i) {
        MapObject object;
        object.code = c.U(4);
        object.x = int32_t(c.U(4));
        object.y = int32_t(c.U(4));
        out.objects.push_back(object);
    }

    c.Seek(layerAt);
    if (layerAt < 12 || layerAt + 10 > trailerAt || c.Tag() != "LAY1") {
        return Fail(error, "no LAY1 chunk where the trailer points");
    }
    // A two-byte field is skipped; height and then width follow it.
    c.U(2);
    out.height = int(c.U(2));
    out.width = int(c.U(2));
    const size_t cells = size_t(out.width) * size_t(out.height);
    if (c.At() + cells > trailerAt) return Fail(error, "grid runs past the chunk");
    // The grid is copied as one byte per cell, row by row.
    out.grid.assign(file.begin() + long(c.At()), file.begin() + long(c.At() + cells));
    return true;
}

}  // namespace asset_tests
