// The bitmap font: one picture of 8 x 12 character cells; single clipped lines and word-wrapped
// text, one keyed copy per character.
#pragma once

#include <cstdint>
#include <memory>

#include "present/image.h"
#include "present/rect.h"

struct GlyphSet {
    int cellWidth = 8;
    int cellHeight = 12;
    RECT glyphs[104];  // source rectangle of each character, indexed by character code - 32
};

struct FontFace {
    Image image;
    int glyphSet = 0;
    uint32_t colorKey[2] = {kTransparentColor, kTransparentColor};  // low, high
};

class BitmapFont {
public:
    // Loads face 0 from "bitmaps/font/font_00.bmp" and builds glyph set 0.
    int Load();
    int Unload();
    // One line from the box's top-left corner, clipped to the box; no wrapping.
    void DrawText(const char* text, int face, const RECT* box);
    // Word-wrapped text inside the box, lines 14 pixels apart.
    void DrawWrapped(const char* text, int face, const RECT* box);

    // The glyph rectangle of a character; false for codes that have no cell (below 32, above 159).
    bool GlyphOf(const GlyphSet& set, unsigned char character, RECT& glyph) const;

    std::unique_ptr<FontFace[]> faces;
    std::unique_ptr<GlyphSet[]> glyphSets;

private:
    // Draws one character at (x, y) clipped to the box; a character without a cell draws nothing.
    void DrawCharacter(const FontFace& face, const GlyphSet& set, unsigned char character, int x,
                       int y, const RECT* box);
    // The face and its glyph set, or false when the font is not loaded or the index is not a face.
    bool Resolve(int face, const FontFace*& found, const GlyphSet*& set) const;
};

extern BitmapFont TheBitmapFont;
