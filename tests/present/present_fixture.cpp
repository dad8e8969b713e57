// The presentation tests' fixture.
#include "present/present_fixture.h"

#include <algorithm>
#include <memory>

#include "present/bitmap_font.h"
#include "present/input.h"
#include "support/bmp_fixture.h"

namespace present_test {

// Bit 22 marks the value, x sits in bits 11 and up, and y sits in the low 11 bits. (3, 5) gives
// 0x400000 | 0x1800 | 5 = 0x401805. SourceOf accepts only values whose two top bits read 01, then
// unpacks both 11-bit fields.
uint32_t CoordinatePixel(int x, int y) {
    return 0x400000u | (static_cast<uint32_t>(x) << 11) | static_cast<uint32_t>(y);
}

std::optional<std::pair<int, int>> SourceOf(uint32_t pixel) {
    if ((pixel & 0xC00000u) != 0x400000u) return std::nullopt;
    return std::make_pair(static_cast<int>((pixel >> 11) & 0x7FF), static_cast<int>(pixel & 0x7FF));
}

std::vector<uint32_t> CoordinatePixels(int width, int height) {
    std::vector<uint32_t> pixels(static_cast<size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            pixels[static_cast<size_t>(y) * width + x] = CoordinatePixel(x, y);
    }
    return pixels;
}

Image MakeImage(int width, int height, const std::vector<uint32_t>& pixels) {
    // The surface is shared, so copies of the returned Image refer to the same pixels.
    auto surface = std::make_shared<Surface>();
    surface->pixels = pixels;
    surface->width = width;
    surface->height = height;
    Image image;
    image.surface = surface;
    image.width = width;
    image.height = height;
    image.path = "made by the test";
    return image;
}

Image MakeCoordinateImage(int width, int height) {
    return MakeImage(width, height, CoordinatePixels(width, height));
}

RECT TouchedArea() {
    const platform::PixelBuffer& back = TheDisplay.backBuffer;
    // The search starts with left and top at the buffer size and right and bottom at 0, so the
    // first touched pixel sets all four. If right is still 0 at the end, no pixel was touched and
    // an empty RECT is returned.
    RECT area{back.width, back.height, 0, 0};
    for (int y = 0; y < back.height; ++y) {
        for (int x = 0; x < back.width; ++x) {
            // Rows are stepped by pitch, not width.
            if (back.pixels[static_cast<size_t>(y) * back.pitch + x] == kUntouched) continue;
            area.left = std::min(area.left, x);
            area.top = std::min(area.top, y);
            area.right = std::max(area.right, x + 1);
            area.bottom = std::max(area.bottom, y + 1);
        }
    }
    if (area.right == 0) return RECT{};
    return area;
}

void PresentTest::SetUp() {
    // The scripted backend is installed before Init, so the display starts on it.
    platform::Install(&backend_);
    TheDisplay.width = 800;
    TheDisplay.height = 600;
    TheDisplay.Init();
    backend_.native.messageBoxes.clear();  // the star field's files do not exist here
    ClearBackBuffer();
}

void PresentTest::TearDown() {
    TheDisplay.Shutdown();
    platform::Install(nullptr);
}

void PresentTest::WriteBitmap(const std::string& name, int width, int height,
                              const std::vector<uint32_t>& pixels) {
    testing_support::BmpShape shape;
    shape.width = width;
    shape.height = height;
    shape.pixels = pixels;
    folder_.WriteFile(name, testing_support::MakeBmp(shape));
    platform::ForgetResolvedPaths();
}

void PresentTest::ClearBackBuffer(uint32_t value) {
    const platform::PixelBuffer& back = TheDisplay.backBuffer;
    // The fill covers pitch × height, which includes any padding past each row's width.
    std::fill_n(back.pixels, static_cast<size_t>(back.pitch) * back.height, value);
}

uint32_t PresentTest::Pixel(int x, int y) const {
    const platform::PixelBuffer& back = TheDisplay.backBuffer;
    return back.pixels[static_cast<size_t>(y) * back.pitch + x];
}

void FontTest::SetUp() {
    PresentTest::SetUp();
    WriteBitmap("bitmaps/font/font_00.bmp", 208, 48, CoordinatePixels(208, 48));
    TheBitmapFont.Load();
}

void FontTest::TearDown() {
    TheBitmapFont.Unload();
    PresentTest::TearDown();
}

void InputTest::SetUp() {
    FontTest::SetUp();
    TheInput.Init(1);
    TheInput.cursorX = TheInput.cursorY = 0;
    TheInput.sensitivity = 1.0f;
    TheInput.cursorVisible = false;
    // Two polls leave both the latest and the previous snapshot empty, so nothing looks pressed at
    // a test's first poll.
    Poll();  // both snapshots empty
    Poll();
}

void InputTest::TearDown() {
    TheInput.Shutdown();
    FontTest::TearDown();
}

void InputTest::Poll() {
    // Every poll made through the fixture must succeed. Tests that expect -1 call TheInput.Poll
    // directly.
    EXPECT_EQ(TheInput.Poll(), 0);
}

void InputTest::MoveTo(int x, int y) {
    // The motion is the distance from the current cursor to (x, y). It lands exactly only at
    // sensitivity 1 and inside the screen.
    devices_.Move(x - TheInput.cursorX, y - TheInput.cursorY);
}

}  // namespace present_test
