// The Display: clipping of every draw, the colour key, the star field, loading and the cache.
#include "present/display.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "present/present_fixture.h"

namespace present_test {
namespace {

// Each touched pixel (x, y) must come from image position (sourceX + x − left, sourceY + y − top)
// of the expected area.
struct ClipCase {
    const char* what;
    bool wholeImage;  // DrawImage; otherwise DrawImageRect with `clip` and `source`
    int imageWidth, imageHeight;
    int x, y;
    RECT clip, source;
    RECT expectedArea;     // where pixels land; empty when nothing is drawn
    int sourceX, sourceY;  // the image position at the area's top-left corner
};

// Lets googletest show the case's description when a case fails, instead of its raw bytes.
void PrintTo(const ClipCase& c, std::ostream* out) {
    *out << c.what;
}

// The size of the 800 x 600 back buffer, which every clip is cut to.
const RECT kScreen{0, 0, 800, 600};

// For example, a 100 x 100 image at (−30, 550) loses 30 columns on the left and keeps 50 rows,
// giving area (0, 550, 70, 600) from image column 30; a source rectangle that is outside the
// image, starts left of it or is inverted draws nothing rather than being cut.
const ClipCase kClipCases[] = {
    {"image over the left and bottom edges",
     true,
     100,
     100,
     -30,
     550,
     {},
     {},
     {0, 550, 70, 600},
     30,
     0},
    {"image over the right and bottom edges",
     true,
     100,
     100,
     750,
     580,
     {},
     {},
     {750, 580, 800, 600},
     0,
     0},
    {"image just right of the screen", true, 100, 100, 800, 0, {}, {}, {}, 0, 0},
    {"image wholly left of the screen", true, 100, 100, -101, 0, {}, {}, {}, 0, 0},
    {"image ending exactly at the left edge", true, 100, 100, -100, 0, {}, {}, {}, 0, 0},
    {"tile cut by the view's left edge",
     false,
     64,
     64,
     180,
     0,
     {200, 0, 800, 600},
     {0, 0, 64, 64},
     {200, 0, 244, 64},
     20,
     0},
    {"tall source cut at both edges",
     false,
     10,
     1000,
     0,
     -100,
     kScreen,
     {0, 0, 10, 1000},
     {0, 0, 10, 600},
     0,
     100},
    {"source rectangle inside the image",
     false,
     64,
     256,
     300,
     200,
     kScreen,
     {0, 128, 64, 192},
     {300, 200, 364, 264},
     0,
     128},
    {"destination wholly below the clip",
     false,
     64,
     64,
     10,
     300,
     {0, 0, 800, 300},
     {0, 0, 64, 64},
     {},
     0,
     0},
    {"destination wholly right of the clip",
     false,
     64,
     64,
     250,
     0,
     {0, 0, 200, 600},
     {0, 0, 64, 64},
     {},
     0,
     0},
    {"clip reaching outside the screen is cut to it",
     false,
     900,
     700,
     -20,
     -10,
     {-50, -50, 900, 700},
     {0, 0, 900, 700},
     {0, 0, 800, 600},
     20,
     10},
    {"clip beyond the bottom right corner",
     false,
     64,
     64,
     770,
     570,
     {0, 0, 2000, 2000},
     {0, 0, 64, 64},
     {770, 570, 800, 600},
     0,
     0},
    {"source reaching outside the image", false, 64, 64, 0, 0, kScreen, {0, 32, 64, 128}, {}, 0, 0},
    {"source starting left of the image", false, 64, 64, 0, 0, kScreen, {-8, 0, 64, 64}, {}, 0, 0},
    {"inverted source", false, 64, 64, 0, 0, kScreen, {40, 0, 20, 64}, {}, 0, 0},
};

// Runs the PresentTest fixture once for each ClipCase.
class Clipping : public PresentTest, public ::testing::WithParamInterface<ClipCase> {};

TEST_P(Clipping, DrawsExactlyThePartInsideTheClip) {
    const ClipCase& c = GetParam();
    // Each pixel of a coordinate image encodes its own position, which SourceOf reads back from a
    // drawn pixel.
    Image image = MakeCoordinateImage(c.imageWidth, c.imageHeight);
    if (c.wholeImage) {
        // Unkeyed, so every pixel inside the expected area is written and the area's bounds are
        // exact.
        TheDisplay.DrawImage(&image, c.x, c.y, false);
    } else {
        TheDisplay.DrawImageRect(&image, c.x, c.y, &c.clip, &c.source, false);
    }
    // The bounding rectangle of the changed pixels: comparing it catches any write outside the
    // area, and the loop below checks each pixel inside it.
    RECT area = TouchedArea();
    EXPECT_EQ(area.left, c.expectedArea.left);
    EXPECT_EQ(area.top, c.expectedArea.top);
    EXPECT_EQ(area.right, c.expectedArea.right);
    EXPECT_EQ(area.bottom, c.expectedArea.bottom);
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x) {
            auto source = SourceOf(Pixel(x, y));
            ASSERT_TRUE(source.has_value()) << x << "," << y;
            ASSERT_EQ(source->first, c.sourceX + x - area.left) << x << "," << y;
            ASSERT_EQ(source->second, c.sourceY + y - area.top) << x << "," << y;
        }
    }
}

// Names the instances Case0, Case1 and so on, since test names must be plain identifiers; the
// description comes from PrintTo.
INSTANTIATE_TEST_SUITE_P(Cases, Clipping, ::testing::ValuesIn(kClipCases),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

using DisplayTest = PresentTest;

// An empty Image, one whose surface was dropped, and a null pointer must all be no-ops, keyed or
// not, through both draw calls.
TEST_F(DisplayTest, ImageWithoutPixelsDrawsNothing) {
    Image empty;
    Image failed = MakeCoordinateImage(10, 10);
    failed.surface.reset();  // what a load failure leaves: size kept by the caller, no pixels
    RECT source{0, 0, 10, 10};
    TheDisplay.DrawImage(&empty, 0, 0, true);
    TheDisplay.DrawImage(&failed, 0, 0, false);
    TheDisplay.DrawImageRect(&failed, 0, 0, &kScreen, &source, false);
    TheDisplay.DrawImage(nullptr, 0, 0, false);
    EXPECT_EQ(TouchedArea().right, 0);
}

// Only exact 0xFF00FF may be skipped; values one step away in a single channel must still be
// drawn, and a width of 13 is one group of eight plus a five-pixel tail.
TEST_F(DisplayTest, KeyedDrawLeavesExactlyTheMagentaPixels) {
    // Magenta and its nearest neighbours in every channel, 13 wide so the copy's tail runs too.
    const uint32_t row[13] = {0xFF00FF, 0xFE00FF, 0xFF01FF, 0xFF00FE, 0xFF00FF, 0x7F00FF, 0xFF00FF,
                              0x000000, 0xFF00FF, 0xFF00FF, 0x00FF00, 0xFF80FF, 0xFF00FF};
    std::vector<uint32_t> pixels;
    for (int y = 0; y < 3; ++y) pixels.insert(pixels.end(), row, row + 13);
    Image image = MakeImage(13, 3, pixels);
    // The key belongs to the image: only after SetColorKey does a keyed draw skip magenta.
    TheDisplay.SetColorKey(image);
    ClearBackBuffer(0x123456);
    TheDisplay.DrawImage(&image, 5, 7, true);
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 13; ++x) {
            uint32_t expected = row[x] == 0xFF00FF ? 0x123456 : row[x];
            EXPECT_EQ(Pixel(5 + x, 7 + y), expected) << x;
        }
    }
    // The same image drawn unkeyed writes magenta over the pixel the keyed draw skipped.
    TheDisplay.DrawImage(&image, 5, 7, false);  // unkeyed: magenta is drawn like any colour
    EXPECT_EQ(Pixel(5, 7), 0xFF00FFu);
}

// No SetColorKey here, so the keyed draw copies magenta as well.
TEST_F(DisplayTest, KeyedDrawOfAnImageWithoutAKeyIsOpaque) {
    Image image = MakeImage(2, 1, {0xFF00FF, 0x000001});
    ClearBackBuffer(0x123456);
    TheDisplay.DrawImage(&image, 0, 0, true);
    EXPECT_EQ(Pixel(0, 0), 0xFF00FFu);
}

// The offset lies in (−size, 0]: −scroll × factor, fraction dropped, brought into that range;
// scroll −1000 at 0.5 gives 500, and 500 − 2 × 256 = −12.
TEST(StarField, LayerOffsetsFollowTheScrollByTheirFactors) {
    struct Case {
        int scroll;
        double factor;
        int size;
        int expected;
    };
    // −3 × 0.35 gives 1, hence 1 − 256 = −255; the largest int at 0.65 must still give −70 without
    // overflowing.
    const Case cases[] = {
        {0, 0.35, 256, 0},      {0, 0.65, 256, 0},      {100, 0.35, 256, -35},
        {100, 0.5, 256, -50},   {100, 0.65, 256, -65},  {-100, 0.35, 256, 35 - 256},
        {-100, 0.5, 256, -206}, {-1000, 0.5, 256, -12}, {1000, 0.5, 256, -244},
        {-3, 0.35, 256, -255},  {-512, 0.5, 256, 0},    {2147483647, 0.65, 100, -70},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StarLayerOffset(c.scroll, c.factor, c.size), c.expected)
            << c.scroll << " x " << c.factor;
    }
}

// Far layer painted with coordinates, near layer p0 holding one green star at its corner, and p1
// all magenta so it covers nothing; reloading makes these files replace any layers loaded before.
TEST_F(DisplayTest, StarFieldTilesTheFarLayerAndKeysTheNearOnes) {
    WriteBitmap("bitmaps/game/star_back.bmp", 64, 48, CoordinatePixels(64, 48));
    std::vector<uint32_t> nearLayer(64 * 48, kTransparentColor);
    nearLayer[0] = 0x00FF00;  // one star at the layer's corner
    WriteBitmap("bitmaps/game/star_p0.bmp", 64, 48, nearLayer);
    WriteBitmap("bitmaps/game/star_p1.bmp", 64, 48, std::vector<uint32_t>(64 * 48, 0xFF00FF));
    TheDisplay.ReleaseStarField();
    TheDisplay.LoadStarField();

    // Scroll 100 puts the far layer at −35 and p0 at −50, the factors 0.35 and 0.5 from the table
    // above.
    TheDisplay.DrawStarField(100, 0);
    // Far layer from x = -35: screen x shows layer column (x + 35) mod 64; no gaps anywhere.
    for (int y = 0; y < 600; ++y) {
        for (int x = 0; x < 800; ++x) {
            if (Pixel(x, y) == 0x00FF00u) {
                // The near layer starts at -50: its corner lands on x = 14 + 64k, y = 48k.
                ASSERT_EQ((x + 50) % 64, 0) << x;
                ASSERT_EQ(y % 48, 0) << y;
                continue;
            }
            auto source = SourceOf(Pixel(x, y));
            ASSERT_TRUE(source.has_value()) << x << "," << y;
            ASSERT_EQ(source->first, (x + 35) % 64);
            ASSERT_EQ(source->second, y % 48);
        }
    }
    // The star also appears at y = 48, so the near layer is tiled downwards too.
    EXPECT_EQ(Pixel(14, 0), 0x00FF00u);
    EXPECT_EQ(Pixel(14, 48), 0x00FF00u);
}

// Return codes: −2 for no name (image untouched, nothing reported), −1 for a missing file (path
// kept, no surface, one message box and a line in error.log), 0 for success.
TEST_F(DisplayTest, LoadImageResultsAndReports) {
    Image image;
    image.path = "untouched";
    EXPECT_EQ(TheDisplay.LoadImage(&image, nullptr), -2);
    EXPECT_EQ(image.path, "untouched");
    EXPECT_TRUE(backend_.native.messageBoxes.empty());

    EXPECT_EQ(TheDisplay.LoadImage(&image, "bitmaps/none.bmp"), -1);
    EXPECT_EQ(image.path, "bitmaps/none.bmp");
    EXPECT_EQ(image.surface, nullptr);
    ASSERT_EQ(backend_.native.messageBoxes.size(), 1u);
    EXPECT_EQ(backend_.native.messageBoxes[0].text, "Could not load image!\n");
    std::string log = folder_.ReadFile("error.log");
    EXPECT_NE(log.find("<VRK_display line 227>\nCould not load image!\n"), std::string::npos);

    // The file on disk differs from the requested name in case and separators, so the load
    // succeeds only through path resolution.
    WriteBitmap("BITMAPS/Game/Health.bmp", 3, 2, CoordinatePixels(3, 2));
    EXPECT_EQ(TheDisplay.LoadImage(&image, "bitmaps\\game\\health.bmp"), 0);
    EXPECT_EQ(image.width, 3);
    EXPECT_EQ(image.height, 2);
    ASSERT_NE(image.surface, nullptr);
    EXPECT_EQ(image.surface->pixels, CoordinatePixels(3, 2));
    // ReleaseImage clears the surface, size and path, leaving the record as an empty one.
    EXPECT_EQ(TheDisplay.ReleaseImage(&image), 0);
    EXPECT_EQ(image.surface, nullptr);
    EXPECT_EQ(image.width, 0);
    EXPECT_TRUE(image.path.empty());
}

// Panels 0 and 1 must get separate surfaces and panel 2 must be keyed; the missing background
// counts among the two reports.
TEST_F(DisplayTest, ImageSetsLoadIndependentKeyedCopies) {
    WriteBitmap("bitmaps/menu/m1_back.bmp", 4, 4, CoordinatePixels(4, 4));
    TheDisplay.LoadMenuImages();
    EXPECT_NE(TheDisplay.menuPanels[0].surface, TheDisplay.menuPanels[1].surface);
    EXPECT_TRUE(TheDisplay.menuPanels[2].surface->colorKeyed);
    EXPECT_EQ(TheDisplay.menuBackground.surface, nullptr);  // its file is missing: reported
    EXPECT_EQ(backend_.native.messageBoxes.size(), 2u);
    TheDisplay.ReleaseMenuImages();
    EXPECT_EQ(TheDisplay.menuPanels[0].surface, nullptr);
}

// Entries are keyed on the name exactly as given: a repeat hit needs no file, another spelling of
// the same file gets its own entry and surface, and Find with a third spelling misses.
TEST_F(DisplayTest, CacheKeysOnTheExactName) {
    WriteBitmap("bitmaps/game/health.bmp", 4, 4, CoordinatePixels(4, 4));
    ImageCache& cache = *TheDisplay.imageCache;
    CachedImage* first = cache.Acquire("bitmaps/game/health.bmp");
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->image.surface->colorKeyed);
    std::remove("bitmaps/game/health.bmp");
    EXPECT_EQ(cache.Acquire("bitmaps/game/health.bmp"), first);  // not loaded again
    EXPECT_EQ(cache.Find("bitmaps/game/health.bmp"), first);
    EXPECT_EQ(cache.Size(), 1u);

    WriteBitmap("bitmaps/game/health.bmp", 4, 4, CoordinatePixels(4, 4));
    CachedImage* other = cache.Acquire("BITMAPS\\game\\health.bmp");
    ASSERT_NE(other, nullptr);
    EXPECT_NE(other, first);
    EXPECT_NE(other->image.surface, first->image.surface);
    EXPECT_EQ(cache.Find("bitmaps/game/Health.bmp"), nullptr);

    // A failed load adds no entry (the size stays 2), so the next Acquire tries the file again.
    EXPECT_EQ(cache.Acquire("bitmaps/game/missing.bmp"), nullptr);
    EXPECT_EQ(cache.Size(), 2u);
    WriteBitmap("bitmaps/game/missing.bmp", 2, 2, CoordinatePixels(2, 2));
    EXPECT_NE(cache.Acquire("bitmaps/game/missing.bmp"), nullptr);  // tried again, now loads

    // The copy must still reach a width-4 surface after Clear, so Clear does not free surfaces
    // that copies still hold.
    Image copy = first->image;  // callers may keep copies of the record
    cache.Clear();
    EXPECT_EQ(cache.Size(), 0u);
    EXPECT_EQ(copy.surface->width, 4);
}

}  // namespace
}  // namespace present_test
