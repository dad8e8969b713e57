// The font bitmap: 26 x 4 cells of 8 x 12 pixels on magenta, each character light with a dark
// outline so it reads on the star field, the panels and the HUD alike.
#include "asset_set.h"
#include "glyphs.h"
#include "text.h"

namespace assetgen {

namespace {

constexpr int kCellWidth = 8;
constexpr int kCellHeight = 12;

struct Run {
    int firstIndex;
    int lastIndex;
    int row;
    int firstColumn;
};

// Glyph index (character code - 32) to cell, in the client's six runs.
constexpr Run kRuns[] = {
    {0, 25, 2, 0}, {26, 32, 3, 0}, {33, 58, 1, 0}, {59, 64, 3, 7}, {65, 90, 0, 0}, {91, 103, 3, 13},
};

}  // namespace

void MakeFont(AssetSet& set) {
    Picture font(26 * kCellWidth, 4 * kCellHeight);
    TextStyle style;
    for (const Run& run : kRuns) {
        for (int index = run.firstIndex; index <= run.lastIndex; ++index) {
            const int column = run.firstColumn + index - run.firstIndex;
            const std::string character(1, char(index + kFirstGlyphCode));
            // One pixel of outline left of the shape; the caps start two rows down the cell.
            PaintText(font, column * kCellWidth + 1, run.row * kCellHeight + 2, character, style);
        }
    }
    set.AddBitmap("bitmaps/font/font_00.bmp", font, BmpDepth::Paletted8);
}

}  // namespace assetgen
