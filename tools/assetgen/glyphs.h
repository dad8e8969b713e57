// The character shapes the font bitmap and every painted label are drawn from.
#pragma once

namespace assetgen {

constexpr int kGlyphColumns = 5;
constexpr int kGlyphRows = 9;  // 7 rows above the baseline, 2 for descenders
constexpr int kFirstGlyphCode = 32;
constexpr int kLastGlyphCode = 135;
constexpr int kGlyphCount = kLastGlyphCode - kFirstGlyphCode + 1;

// Ink at (column, row) of the character's shape; codes without a cell use the last one.
bool GlyphInk(int code, int column, int row);

}  // namespace assetgen
