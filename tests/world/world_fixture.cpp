// The drawn-side fixture: the scripted display and test bitmaps.
#include "world_fixture.h"

#include "present/display.h"

namespace world_test {

namespace {

// Appends the low `size` bytes of value, least significant first. For example, 54 with size 4
// gives 0x36 0x00 0x00 0x00.
void AppendLe(std::string& bytes, uint32_t value, int size) {
    for (int i = 0; i < size; ++i) bytes.push_back(static_cast<char>(value >> (8 * i)));
}

}  // namespace

// Each row is width × 3 bytes rounded up to a multiple of 4: width 5 gives 15, and (15 + 3) & ~3 =
// 16. The 14-byte file header plus the 40-byte info header make 54, which is both the pixel data
// offset and the base of the file size. A positive height means the rows are stored bottom-up.
std::string MakeBitmap(int width, int height, const std::function<uint32_t(int, int)>& colourAt) {
    const int rowSize = (width * 3 + 3) & ~3;
    const uint32_t pixelBytes = static_cast<uint32_t>(rowSize) * height;
    std::string bmp = "BM";
    AppendLe(bmp, 54 + pixelBytes, 4);
    AppendLe(bmp, 0, 4);
    AppendLe(bmp, 54, 4);
    AppendLe(bmp, 40, 4);
    AppendLe(bmp, static_cast<uint32_t>(width), 4);
    AppendLe(bmp, static_cast<uint32_t>(height), 4);
    AppendLe(bmp, 1, 2);
    AppendLe(bmp, 24, 2);
    AppendLe(bmp, 0, 4);
    AppendLe(bmp, pixelBytes, 4);
    AppendLe(bmp, 2835, 4);
    AppendLe(bmp, 2835, 4);
    AppendLe(bmp, 0, 4);
    AppendLe(bmp, 0, 4);
    for (int y = height - 1; y >= 0; --y) {  // bottom-up rows of blue, green, red
        std::string row;
        // A 0xRRGGBB colour written low byte first lands in the file as blue, green, red. Resizing
        // then pads the row with zeros to its rounded size.
        for (int x = 0; x < width; ++x) AppendLe(row, colourAt(x, y), 3);
        row.resize(rowSize, '\0');
        bmp += row;
    }
    return bmp;
}

// The backend is installed before the display is initialised. TearDown undoes the two steps in
// reverse order.
void WorldFixture::SetUp() {
    platform::Install(&backend_);
    TheDisplay.Init();
}

void WorldFixture::TearDown() {
    TheDisplay.Shutdown();
    platform::Install(nullptr);
}

// The picture is size × (size × frames) pixels, and y / size picks the frame. For example, size 64
// and 4 frames give 64 × 256, and rows 64 to 127 are all FrameColour(1) = 0x020040.
void WorldFixture::WriteStrip(const std::string& path, int size, int frames) {
    dir_.WriteFile(path, MakeBitmap(size, size * frames,
                                    [size](int, int y) { return FrameColour(y / size); }));
    platform::ForgetResolvedPaths();
}

// Both team prefixes get the same five vehicle strips. Vehicle strips use the default 32 frames,
// item and explosion strips 8, and the tile strip 4.
void WorldFixture::WriteAllSprites() {
    for (const char* team : {"mor", "ruk"}) {
        WriteStrip(std::string("bitmaps/game/") + team + "_buggy.bmp", 32);
        WriteStrip(std::string("bitmaps/game/") + team + "_humvee_chassis.bmp", 40);
        WriteStrip(std::string("bitmaps/game/") + team + "_humvee_turret.bmp", 20);
        WriteStrip(std::string("bitmaps/game/") + team + "_tank_chassis.bmp", 48);
        WriteStrip(std::string("bitmaps/game/") + team + "_tank_turret.bmp", 24);
    }
    WriteStrip("bitmaps/game/buggy_turret.bmp", 16);
    WriteStrip("bitmaps/game/missile.bmp", 20);
    WriteStrip("bitmaps/healthItem.bmp", 20, 8);
    WriteStrip("bitmaps/game/cargo.bmp", 20, 8);
    WriteStrip("bitmaps/game/health.bmp", 20, 8);
    WriteStrip("bitmaps/game/eff_explosion.bmp", 64, 8);
    WriteStrip("maps/TD01.bmp", 64, 4);
}

// The pitch is counted in pixels, so row y starts at y × pitch. The mask drops the top byte so the
// result compares directly with FrameColour.
uint32_t WorldFixture::Pixel(int x, int y) const {
    const platform::PixelBuffer& buffer = TheDisplay.backBuffer;
    return buffer.pixels[static_cast<size_t>(y) * buffer.pitch + x] & 0xFFFFFF;
}

}  // namespace world_test
