// BMP, WAV and PNG encoders.
#include "encode.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <stdexcept>

namespace assetgen {

namespace {

// Writes the low 16 bits of v low byte first, so 0x1234 becomes 34 12; any higher bits are
// dropped.
void Put16(Bytes& out, uint32_t v) {
    out.push_back(uint8_t(v));
    out.push_back(uint8_t(v >> 8));
}

// Little-endian as two halves, low half first, so 0x00010203 becomes 03 02 01 00.
void Put32(Bytes& out, uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

// Big-endian, high byte first, as PNG needs for chunk lengths, image sizes, CRCs and the zlib
// checksum.
void PutBig32(Bytes& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(uint8_t(v >> shift));
}

// Writes no terminating NUL, so each chunk or RIFF tag takes exactly its four characters.
void PutText(Bytes& out, const char* text) {
    while (*text) out.push_back(uint8_t(*text++));
}

}  // namespace

Bytes EncodeBmp(const Picture& picture, BmpDepth depth) {
    const bool paletted = depth == BmpDepth::Paletted8;
    // The map keeps colours in ascending order, so palette slots depend only on the set of colours
    // and not on where they appear.
    std::map<Rgb, uint8_t> index;
    if (paletted) {
        // emplace ignores repeats, so the map's size is the number of distinct colours.
        for (Rgb c : picture.pixels) index.emplace(c, 0);
        if (index.size() > 256)
            throw std::runtime_error("more than 256 colours for a paletted BMP");
        uint8_t next = 0;
        // With exactly 256 colours, next wraps to 0 only after the last slot is given out.
        for (auto& [colour, slot] : index) slot = next++;
    }
    const int bytesPerPixel = paletted ? 1 : 3;
    // Rows are padded to a multiple of 4 bytes: width 5 at 24 bits gives (15 + 3) & ~3 = 16.
    const uint32_t rowSize = (uint32_t(picture.width) * bytesPerPixel + 3) & ~3u;
    const uint32_t paletteSize = paletted ? uint32_t(index.size()) * 4 : 0;
    // The 14-byte file header, the 40-byte info header, then 4 bytes for each palette entry.
    const uint32_t dataOffset = 14 + 40 + paletteSize;
    const uint32_t dataSize = rowSize * uint32_t(picture.height);

    Bytes out;
    out.reserve(dataOffset + dataSize);
    PutText(out, "BM");
    Put32(out, dataOffset + dataSize);
    Put32(out, 0);
    Put32(out, dataOffset);
    Put32(out, 40);
    Put32(out, uint32_t(picture.width));
    Put32(out, uint32_t(picture.height));  // positive: rows stored bottom-up
    Put16(out, 1);
    Put16(out, paletted ? 8 : 24);
    Put32(out, 0);  // BI_RGB
    Put32(out, dataSize);
    Put32(out, 2835);  // 72 dpi
    Put32(out, 2835);
    // In true colour the map stays empty, so this is 0 and the palette loop below writes nothing.
    Put32(out, paletted ? uint32_t(index.size()) : 0);
    Put32(out, 0);
    for (auto& [colour, slot] : index) {
        out.push_back(uint8_t(Blue(colour)));
        out.push_back(uint8_t(Green(colour)));
        out.push_back(uint8_t(Red(colour)));
        out.push_back(0);
    }
    // The last picture row is written first, to match the positive height.
    for (int y = picture.height - 1; y >= 0; --y) {
        const size_t rowStart = out.size();
        for (int x = 0; x < picture.width; ++x) {
            const Rgb c = picture.Get(x, y);
            if (paletted) {
                // Every pixel's colour was inserted above, so this only reads an existing slot.
                out.push_back(index[c]);
            } else {
                out.push_back(uint8_t(Blue(c)));
                out.push_back(uint8_t(Green(c)));
                out.push_back(uint8_t(Red(c)));
            }
        }
        // Pads the row with zero bytes up to rowSize.
        out.resize(rowStart + rowSize, 0);
    }
    return out;
}

Bytes EncodeWav(const Wave& wave, int bits) {
    if (bits != 8 && bits != 16) throw std::runtime_error("WAV bits must be 8 or 16");
    // Bytes per frame: 16-bit stereo gives 2 * 2 = 4.
    const uint32_t blockAlign = uint32_t(wave.channels) * uint32_t(bits / 8);
    const uint32_t dataSize = uint32_t(wave.Frames()) * blockAlign;
    Bytes out;
    out.reserve(44 + dataSize + 1);
    PutText(out, "RIFF");
    // The RIFF size counts everything after its own 8 bytes: 4 for WAVE, 24 for the fmt chunk and
    // 8 for the data header make 36, then the data and its pad byte.
    Put32(out, 36 + dataSize + (dataSize & 1));
    PutText(out, "WAVE");
    PutText(out, "fmt ");
    Put32(out, 16);
    Put16(out, 1);  // PCM
    Put16(out, uint32_t(wave.channels));
    Put32(out, uint32_t(wave.rate));
    Put32(out, uint32_t(wave.rate) * blockAlign);
    Put16(out, blockAlign);
    Put16(out, uint32_t(bits));
    PutText(out, "data");
    Put32(out, dataSize);
    // Iterates whole frames only, so trailing samples that do not fill a frame are not written.
    for (size_t i = 0; i < wave.Frames() * size_t(wave.channels); ++i) {
        const double v = std::clamp(double(wave.samples[i]), -1.0, 1.0);
        if (bits == 16) {
            // -1 becomes -32767 and 1 becomes 32767; the int16 to uint16 cast keeps the two's
            // complement bits for Put16.
            Put16(out, uint32_t(uint16_t(int16_t(std::lround(v * 32767.0)))));
        } else {
            // Unsigned 8-bit centred on 128: -1 gives 1, 0 gives 128, 1 gives 255.
            out.push_back(uint8_t(std::lround(128.0 + v * 127.0)));
        }
    }
    if (dataSize & 1) out.push_back(0);  // RIFF pads odd chunks
    return out;
}

namespace {

// The standard CRC-32 used by PNG; the static table is built once, on the first call, and the
// inversions at both ends let a result be passed back in as crc to continue.
uint32_t Crc32(const uint8_t* data, size_t size, uint32_t crc = 0) {
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    crc = ~crc;
    for (size_t i = 0; i < size; ++i) crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

void PutChunk(Bytes& out, const char* type, const Bytes& body) {
    PutBig32(out, uint32_t(body.size()));
    // The CRC covers the chunk type and body but not the length.
    const size_t typeAt = out.size();
    PutText(out, type);
    out.insert(out.end(), body.begin(), body.end());
    PutBig32(out, Crc32(out.data() + typeAt, out.size() - typeAt));
}

}  // namespace

Bytes EncodePng(const Picture& picture) {
    Bytes raw;
    // Each scanline is one filter byte plus three bytes per pixel.
    raw.reserve(size_t(picture.height) * (1 + size_t(picture.width) * 3));
    for (int y = 0; y < picture.height; ++y) {
        raw.push_back(0);  // filter: none
        for (int x = 0; x < picture.width; ++x) {
            const Rgb c = picture.Get(x, y);
            raw.push_back(uint8_t(Red(c)));
            raw.push_back(uint8_t(Green(c)));
            raw.push_back(uint8_t(Blue(c)));
        }
    }
    Bytes zlib = {0x78, 0x01};
    // Adler-32 of the uncompressed scanlines, with a starting at 1.
    uint32_t a = 1, b = 0;
    for (uint8_t v : raw) {
        a = (a + v) % 65521;
        b = (b + a) % 65521;
    }
    // Stored blocks hold at most 65535 bytes; 100000 bytes give blocks of 65535 and 34465, the
    // second marked final. The at == 0 test and the break below emit one empty final block when
    // raw is empty, which happens only at height 0.
    for (size_t at = 0; at < raw.size() || at == 0; at += 65535) {
        const size_t n = std::min<size_t>(65535, raw.size() - at);
        // Sets the final-block bit only on the last block; the type bits stay 0 for a stored
        // block.
        zlib.push_back(at + n >= raw.size() ? 1 : 0);
        Put16(zlib, uint32_t(n));
        // The block length's ones' complement, which the block header needs alongside the length.
        Put16(zlib, uint32_t(~n & 0xFFFF));
        zlib.insert(zlib.end(), raw.begin() + long(at), raw.begin() + long(at + n));
        if (raw.empty()) break;
    }
    PutBig32(zlib, (b << 16) | a);

    Bytes out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    Bytes header;
    PutBig32(header, uint32_t(picture.width));
    PutBig32(header, uint32_t(picture.height));
    header.insert(header.end(), {8, 2, 0, 0, 0});
    PutChunk(out, "IHDR", header);
    PutChunk(out, "IDAT", zlib);
    // The empty body still gets its length and CRC.
    PutChunk(out, "IEND", {});
    return out;
}

}  // namespace assetgen
