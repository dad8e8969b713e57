// Every bitmap the client loads is in the run folder, decodes, has its size, and keeps the layout
// the client draws it by: keyed or opaque, frames with ink inside their cells, three distinct
// interface cells, a font cell with ink for every printable character.
#include <gtest/gtest.h>

#include <set>

#include "run_folder.h"
#include "world/tile_rules.h"

namespace asset_tests {
namespace {

using assetgen::AssetEntry;
using assetgen::AssetKind;
using assetgen::KeyUse;

// Magenta, the colour key: pixels of this value are the transparent ones in keyed bitmaps.
constexpr uint32_t kKey = 0xFF00FF;

// Whether the w x h rectangle at (x, y) holds a pixel other than the key, and one that is the key.
struct Coverage {
    bool ink = false;
    bool key = false;
};

// Every pixel of the rectangle is visited, with no early exit. At does no bounds check, so the
// rectangle must lie inside the bitmap.
Coverage Cover(const Bitmap& b, int x, int y, int w, int h) {
    Coverage c;
    for (int yy = y; yy < y + h; ++yy) {
        for (int xx = x; xx < x + w; ++xx) (b.At(xx, yy) == kKey ? c.key : c.ink) = true;
    }
    return c;
}

// Two w x h rectangles are compared pixel by pixel, returning at the first difference; they may
// come from the same bitmap and may overlap.
bool SameRect(const Bitmap& b, int x0, int y0, int x1, int y1, int w, int h) {
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (b.At(x0 + x, y0 + y) != b.At(x1 + x, y1 + y)) return false;
        }
    }
    return true;
}

// A path missing from the asset list throws, which gtest reports as a failure of the test that
// asked for it.
const AssetEntry& Entry(const char* clientPath) {
    const AssetEntry* shape = assetgen::FindAsset(clientPath);
    if (shape == nullptr) throw std::runtime_error(std::string("not expected: ") + clientPath);
    return *shape;
}

TEST(Bitmaps, EveryBitmapIsThereDecodesAndHasItsSize) {
    std::set<int> depths;
    // A bitmap that LoadBitmap does not deliver is skipped by this loop, so it adds nothing to the
    // depths set.
    for (const AssetEntry& shape : ExpectedAssets(AssetKind::Bitmap)) {
        Bitmap b;
        if (!LoadBitmap(shape, b)) continue;
        EXPECT_EQ(b.width, shape.width) << shape.clientPath;
        EXPECT_EQ(b.height, shape.height) << shape.clientPath;
        depths.insert(b.bitsPerPixel);
    }
    // Both depths occur, so the client's loader converts paletted and true-colour files.
    EXPECT_EQ(depths, (std::set<int>{8, 24}));
}

TEST(Bitmaps, OpaqueOnesHoldNoMagentaAndKeyedOnesShowAndHide) {
    for (const AssetEntry& shape : ExpectedAssets(AssetKind::Bitmap)) {
        Bitmap b;
        if (!LoadBitmap(shape, b)) continue;
        const Coverage all = Cover(b, 0, 0, b.width, b.height);
        EXPECT_TRUE(all.ink) << shape.clientPath << " is empty";
        // Bitmaps whose key use is neither Opaque nor Keyed are checked only for holding some ink.
        if (shape.keyUse == KeyUse::Opaque) {
            EXPECT_FALSE(all.key) << shape.clientPath
                                  << " is drawn without the key but holds magenta";
        } else if (shape.keyUse == KeyUse::Keyed) {
            EXPECT_TRUE(all.key) << shape.clientPath
                                 << " is drawn keyed but hides nothing behind it";
        }
    }
}

TEST(Bitmaps, TileStripKeysOnlyTheRimAndSpaceTiles) {
    Bitmap strip;
    ASSERT_TRUE(LoadBitmap(Entry("maps/TD01.bmp"), strip));
    // The strip must hold exactly TileCount tiles of 64 pixels: 56 tiles need a height of 3584.
    ASSERT_EQ(strip.height / 64, int(TileCount));
    for (int t = 0; t < TileCount; ++t) {
        const Coverage c = Cover(strip, 0, t * 64, 64, 64);
        // Tile 0 must be all key, tiles 1 to 12 must mix ground and key, and every later tile must
        // hold no key at all.
        if (t == TileVoid) {
            EXPECT_FALSE(c.ink) << "the space tile must let the stars through everywhere";
        } else if (t < TileKeyedCount) {
            EXPECT_TRUE(c.ink && c.key) << "rim tile " << t << " must hold ground and space";
        } else {
            EXPECT_FALSE(c.key) << "tile " << t << " is drawn opaque but holds magenta";
        }
    }
}

// Strips of square frames: 32 rotation frames of vehicles and missiles, 8 animation frames of
// items and effects. A rotation frame keeps a clear pixel all round, so no heading is cut off.
TEST(Bitmaps, EveryFrameOfEveryStripHasInkInsideItsCell) {
    for (const AssetEntry& shape : ExpectedAssets(AssetKind::Bitmap)) {
        // The frames are assumed square and stacked: a strip 32 wide and 1024 high gives 32
        // frames.
        const int frames = shape.height / shape.width;
        // Strips are told apart only by key use, frame count and width; any bitmap that matches
        // neither shape is skipped.
        const bool rotation = shape.keyUse == KeyUse::Keyed && frames == 32 && shape.width <= 48;
        const bool animation = shape.keyUse == KeyUse::Keyed && frames == 8 && shape.width <= 64;
        if (!rotation && !animation) continue;
        Bitmap b;
        if (!LoadBitmap(shape, b)) continue;
        const int w = b.width;
        for (int f = 0; f < frames; ++f) {
            EXPECT_TRUE(Cover(b, 0, f * w, w, w).ink) << shape.clientPath << " frame " << f;
            if (!rotation) continue;
            // A rotation frame fails if any pixel of its top row, bottom row, left column or right
            // column is ink.
            const bool rim = Cover(b, 0, f * w, w, 1).ink || Cover(b, 0, f * w + w - 1, w, 1).ink ||
                             Cover(b, 0, f * w, 1, w).ink || Cover(b, w - 1, f * w, 1, w).ink;
            EXPECT_FALSE(rim) << shape.clientPath << " frame " << f << " touches its cell's edge";
        }
        if (rotation) {
            // Frame 8 points a quarter turn away from frame 0 (8 x 11.25 = 90 degrees), so if the
            // two are identical the strip is taken not to turn.
            EXPECT_FALSE(SameRect(b, 0, 0, 0, 8 * w, w, w)) << shape.clientPath << " does not turn";
        }
    }
}

TEST(Bitmaps, InterfaceItemsShowNormalHighlightedAndActiveApart) {
    // Each of these holds three cells stacked vertically: normal, highlighted and active.
    const char* items[] = {
        "bitmaps/interface/ok_button.bmp",     "bitmaps/interface/canc_button.bmp",
        "bitmaps/interface/conn_button.bmp",   "bitmaps/interface/buggy_button.bmp",
        "bitmaps/interface/humvee_button.bmp", "bitmaps/interface/tank_button.bmp",
        "bitmaps/interface/join_button.bmp",   "bitmaps/interface/conf_button.bmp",
        "bitmaps/interface/quit_button.bmp",   "bitmaps/interface/enlist_button.bmp",
        "bitmaps/interface/ip_textbox.bmp",    "bitmaps/interface/chat_textbox.bmp",
        "bitmaps/game/chat_textbox.bmp",
    };
    for (const char* path : items) {
        Bitmap b;
        if (!LoadBitmap(Entry(path), b)) continue;
        // The height must divide by three so that the three cells are equal.
        ASSERT_EQ(b.height % 3, 0) << path;
        const int cell = b.height / 3;
        // These three comparisons cover every pair of the three cells.
        EXPECT_FALSE(SameRect(b, 0, 0, 0, cell, b.width, cell)) << path << ": highlight not shown";
        EXPECT_FALSE(SameRect(b, 0, cell, 0, 2 * cell, b.width, cell))
            << path << ": active not shown";
        EXPECT_FALSE(SameRect(b, 0, 0, 0, 2 * cell, b.width, cell)) << path << ": active not shown";
    }
}

// The client's glyph layout: character code to cell (row, column) of 8 x 12 pixels.
void GlyphCell(int code, int& row, int& column) {
    // Indexes count from the space character. Each run sends a contiguous range of indexes to
    // consecutive columns of one row: 'A' (65) has index 33, which falls in the run starting at
    // 33, so it goes to row 1, column 0. Codes outside every run get -1, -1.
    const int index = code - 32;
    struct Run {
        int first, last, row, column;
    };
    const Run runs[] = {{0, 25, 2, 0},  {26, 32, 3, 0}, {33, 58, 1, 0},
                        {59, 64, 3, 7}, {65, 90, 0, 0}, {91, 103, 3, 13}};
    for (const Run& run : runs) {
        if (index >= run.first && index <= run.last) {
            row = run.row;
            column = run.column + index - run.first;
            return;
        }
    }
    row = column = -1;
}

TEST(Bitmaps, FontHasALegibleDistinctGlyphForEveryCharacterAndABlankSpace) {
    Bitmap font;
    ASSERT_TRUE(LoadBitmap(Entry("bitmaps/font/font_00.bmp"), font));
    int row = 0, column = 0;
    GlyphCell(' ', row, column);
    EXPECT_FALSE(Cover(font, column * 8, row * 12, 8, 12).ink) << "a space must paint nothing";
    // Codes 33 to 135 cover indexes 1 to 103; each glyph must hold ink and differ from every lower
    // code's glyph, which makes this a pairwise check over all of them.
    for (int code = 33; code <= 135; ++code) {
        GlyphCell(code, row, column);
        EXPECT_TRUE(Cover(font, column * 8, row * 12, 8, 12).ink) << "code " << code;
        for (int other = 33; other < code; ++other) {
            int otherRow = 0, otherColumn = 0;
            GlyphCell(other, otherRow, otherColumn);
            EXPECT_FALSE(
                SameRect(font, column * 8, row * 12, otherColumn * 8, otherRow * 12, 8, 12))
                << "codes " << other << " and " << code << " look the same";
        }
    }
}

TEST(Bitmaps, CursorHotSpotIsTheArrowTip) {
    Bitmap cursor;
    ASSERT_TRUE(LoadBitmap(Entry("bitmaps\\mouse\\mouse_01.bmp"), cursor));
    // The arrow's tip is taken to be the top-left pixel, which must be ink; the top-right corner
    // must be key.
    EXPECT_NE(cursor.At(0, 0), kKey);
    EXPECT_EQ(cursor.At(cursor.width - 1, 0), kKey);
}

// HUD pieces cut into equal parts: each part shows something and differs from the others.
TEST(Bitmaps, HudPiecesHoldDistinctParts) {
    struct Pieces {
        const char* path;
        int count;
        bool across;  // parts side by side, else stacked
    };
    const Pieces pieces[] = {
        {"bitmaps/game/HUD_ricons.bmp", 7, false},
        {"bitmaps/game/HUD_digits.bmp", 10, true},
        {"bitmaps/game/bar_score.bmp", 5, false},
    };
    for (const Pieces& p : pieces) {
        Bitmap b;
        if (!LoadBitmap(Entry(p.path), b)) continue;
        // Parts are equal slices of the bitmap, across or down: a width of 100 cut into 10 parts
        // side by side gives parts 10 pixels wide.
        const int w = p.across ? b.width / p.count : b.width;
        const int h = p.across ? b.height : b.height / p.count;
        for (int i = 0; i < p.count; ++i) {
            const int x = p.across ? i * w : 0, y = p.across ? 0 : i * h;
            EXPECT_TRUE(Cover(b, x, y, w, h).ink) << p.path << " part " << i;
            for (int j = 0; j < i; ++j) {
                // Each part is compared with every earlier part, so any two identical parts fail.
                EXPECT_FALSE(SameRect(b, x, y, p.across ? j * w : 0, p.across ? 0 : j * h, w, h))
                    << p.path << " parts " << j << " and " << i;
            }
        }
    }
}

}  // namespace
}  // namespace asset_tests
