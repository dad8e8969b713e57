// The bitmap font: the glyph table's six runs, clipped lines and wrapped text.
#include "present/bitmap_font.h"

#include <gtest/gtest.h>

#include <string>

#include "present/present_fixture.h"

namespace present_test {
namespace {

// The font cell (column, row) whose glyph was drawn with its top-left corner at (x, y).
std::pair<int, int> CellAt(uint32_t pixel) {
    auto source = SourceOf(pixel);
    if (!source.has_value()) return {-1, -1};
    return {source->first / 8, source->second / 12};
}

TEST_F(FontTest, GlyphTableRuns) {
    struct Case {
        int code;
        int column, row;  // -1 when the code has no cell
    };
    const Case cases[] = {
        {' ', 0, 2},  {'!', 1, 2},  {'/', 15, 2},  {'0', 16, 2},  {'9', 25, 2}, {':', 0, 3},
        {'@', 6, 3},  {'A', 0, 1},  {'Z', 25, 1},  {'[', 7, 3},   {'`', 12, 3}, {'a', 0, 0},
        {'z', 25, 0}, {'{', 13, 3}, {'~', 16, 3},  {127, 17, 3},  {135, 25, 3}, {136, 25, 3},
        {150, 25, 3}, {159, 25, 3}, {160, -1, -1}, {255, -1, -1}, {31, -1, -1}, {1, -1, -1},
    };
    const GlyphSet& set = TheBitmapFont.glyphSets[0];
    for (const Case& c : cases) {
        RECT glyph;
        bool has = TheBitmapFont.GlyphOf(set, static_cast<unsigned char>(c.code), glyph);
        ASSERT_EQ(has, c.column >= 0) << c.code;
        if (!has) continue;
        EXPECT_EQ(glyph.left, c.column * 8) << c.code;
        EXPECT_EQ(glyph.top, c.row * 12) << c.code;
        EXPECT_EQ(glyph.right, glyph.left + 8) << c.code;
        EXPECT_EQ(glyph.bottom, glyph.top + 12) << c.code;
    }
}

TEST_F(FontTest, DrawTextPlacesOneCellPerCharacter) {
    RECT box{10, 20, 100, 40};
    TheBitmapFont.DrawText("AB", 0, &box);
    EXPECT_EQ(SourceOf(Pixel(10, 20)), std::make_pair(0, 12));
    EXPECT_EQ(SourceOf(Pixel(18, 20)), std::make_pair(8, 12));
    EXPECT_EQ(SourceOf(Pixel(25, 31)), std::make_pair(15, 23));
    RECT area = TouchedArea();
    EXPECT_EQ(area.right, 26);
    EXPECT_EQ(area.bottom, 32);
}

TEST_F(FontTest, DrawTextCutsTheLineAtTheBox) {
    RECT box{50, 0, 150, 12};
    TheBitmapFont.DrawText("abcdefghijklmnopqrst", 0, &box);
    RECT area = TouchedArea();
    EXPECT_EQ(area.left, 50);
    EXPECT_EQ(area.right, 150);  // 12 whole glyphs and 4 columns of the 13th
    EXPECT_EQ(CellAt(Pixel(50 + 96, 0)), std::make_pair(12, 0));
    EXPECT_EQ(SourceOf(Pixel(149, 0)), std::make_pair(12 * 8 + 3, 0));
}

TEST_F(FontTest, CharactersWithoutACellDrawNothingAndKeepTheirPlace) {
    RECT box{0, 0, 200, 12};
    TheBitmapFont.DrawText(
        "A\x01\xA0"
        "B",
        0, &box);
    EXPECT_EQ(CellAt(Pixel(0, 0)), std::make_pair(0, 1));
    EXPECT_EQ(Pixel(8, 0), kUntouched);
    EXPECT_EQ(Pixel(16, 0), kUntouched);
    EXPECT_EQ(CellAt(Pixel(24, 0)), std::make_pair(1, 1));
}

// The top of every line DrawWrapped drew into, from the rows its glyphs cover.
std::vector<int> LineTops(const RECT& box) {
    std::vector<int> tops;
    for (int y = box.top; y < box.bottom + 20 && y < 600; ++y) {
        bool drawn = false;
        for (int x = box.left; x < box.right && !drawn; ++x) {
            drawn = TheDisplay.backBuffer.pixels[y * TheDisplay.backBuffer.pitch + x] != kUntouched;
        }
        bool above = y > 0 && !tops.empty() && tops.back() + 12 > y;
        if (drawn && !above) tops.push_back(y);
    }
    return tops;
}

TEST_F(FontTest, WrappedTextStopsAtTheBoxBottom) {
    RECT box{225, 225, 575, 300};
    std::string text;
    for (int i = 0; i < 60; ++i) text += "word ";
    TheBitmapFont.DrawWrapped(text.c_str(), 0, &box);
    EXPECT_EQ(LineTops(box), (std::vector<int>{225, 239, 253, 267, 281}));
}

TEST_F(FontTest, WrappedTextMovesTheNextWordAndDropsTheSpace) {
    RECT narrow{0, 0, 64, 100};  // limit 56: "AAAA" ends at 32, the space and "BBBB" would pass it
    TheBitmapFont.DrawWrapped("AAAA BBBB", 0, &narrow);
    EXPECT_EQ(CellAt(Pixel(0, 14)), std::make_pair(1, 1));
    EXPECT_EQ(Pixel(32, 0), kUntouched);  // the space at the break is not drawn
    ClearBackBuffer();
    RECT wide{0, 0, 80, 100};  // limit 72: the word fits on the line
    TheBitmapFont.DrawWrapped("AAAA BBBB", 0, &wide);
    EXPECT_EQ(CellAt(Pixel(32, 0)), std::make_pair(0, 2));
    EXPECT_EQ(CellAt(Pixel(40, 0)), std::make_pair(1, 1));
}

TEST_F(FontTest, WrappedLongWordBreaksBetweenCharacters) {
    struct Case {
        int width;
        int perLine;
    };
    // 44 wide: the limit is 36, a glyph ending past it wraps. 40 wide: a glyph ending exactly
    // at the limit wraps too, and the rest of the word goes on below.
    for (Case c : {Case{44, 5}, Case{40, 4}}) {
        ClearBackBuffer();
        RECT box{0, 0, c.width, 100};
        TheBitmapFont.DrawWrapped("abcdefghij", 0, &box);
        for (int i = 0; i < 10; ++i) {
            int x = (i % c.perLine) * 8;
            int y = (i / c.perLine) * 14;
            EXPECT_EQ(CellAt(Pixel(x, y)), std::make_pair(i, 0)) << c.width << " glyph " << i;
        }
    }
}

TEST_F(FontTest, MissingFontDrawsNothing) {
    TheBitmapFont.Unload();
    std::remove("bitmaps/font/font_00.bmp");
    platform::ForgetResolvedPaths();
    TheBitmapFont.Load();
    RECT box{0, 0, 800, 600};
    TheBitmapFont.DrawText("visible?", 0, &box);
    TheBitmapFont.DrawWrapped("visible? no", 0, &box);
    EXPECT_EQ(TouchedArea().right, 0);
    EXPECT_EQ(backend_.native.messageBoxes.size(), 1u);
}

}  // namespace
}  // namespace present_test
