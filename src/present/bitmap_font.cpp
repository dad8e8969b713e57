// The font's glyph table, lines and wrapped text.
#include "present/bitmap_font.h"

#include "present/display.h"

BitmapFont TheBitmapFont;

namespace {

constexpr const char* kFontFile = "bitmaps/font/font_00.bmp";
constexpr int kLinePitch = 14;

// The six runs of the glyph table: first glyph index, count, cell row, first cell column.
struct GlyphRun {
    int first;
    int count;
    int row;
    int column;
};
constexpr GlyphRun kGlyphRuns[6] = {
    {0, 26, 2, 0},    // space, punctuation and digits
    {26, 7, 3, 0},    // : ; < = > ? @
    {33, 26, 1, 0},   // A to Z
    {59, 6, 3, 7},    // [ \ ] ^ _ `
    {65, 26, 0, 0},   // a to z
    {91, 13, 3, 13},  // { | } ~, 127 and 128 to 135
};

}  // namespace

int BitmapFont::Load() {
    faces = std::make_unique<FontFace[]>(1);
    glyphSets = std::make_unique<GlyphSet[]>(1);
    FontFace& face = faces[0];
    TheDisplay.LoadImage(&face.image, kFontFile);
    TheDisplay.SetColorKey(face.image);
    GlyphSet& set = glyphSets[0];
    for (const GlyphRun& run : kGlyphRuns) {
        for (int i = 0; i < run.count; ++i) {
            int left = (run.column + i) * set.cellWidth;
            int top = run.row * set.cellHeight;
            set.glyphs[run.first + i] = RECT{left, top, left + set.cellWidth, top + set.cellHeight};
        }
    }
    return 0;
}

int BitmapFont::Unload() {
    if (faces != nullptr) TheDisplay.ReleaseImage(&faces[0].image);
    faces.reset();
    glyphSets.reset();
    return 0;
}

bool BitmapFont::GlyphOf(const GlyphSet& set, unsigned char character, RECT& glyph) const {
    // The index is the code less 32 as a signed byte: codes below 32 and above 159 come out
    // negative and have no cell; 136 to 159 share the last cell.
    int index = static_cast<int8_t>(static_cast<uint8_t>(character - 32));
    if (index < 0) return false;
    if (index > 103) index = 103;
    glyph = set.glyphs[index];
    return true;
}

bool BitmapFont::Resolve(int face, const FontFace*& found, const GlyphSet*& set) const {
    if (faces == nullptr || glyphSets == nullptr || face != 0) return false;
    found = &faces[0];
    set = &glyphSets[found->glyphSet];
    return true;
}

void BitmapFont::DrawCharacter(const FontFace& face, const GlyphSet& set, unsigned char character,
                               int x, int y, const RECT* box) {
    RECT glyph;
    if (GlyphOf(set, character, glyph))
        TheDisplay.DrawImageRect(&face.image, x, y, box, &glyph, true);
}

void BitmapFont::DrawText(const char* text, int face, const RECT* box) {
    const FontFace* found = nullptr;
    const GlyphSet* set = nullptr;
    if (text == nullptr || box == nullptr || !Resolve(face, found, set)) return;
    int x = box->left;
    for (const char* at = text; *at != '\0' && x < box->right; ++at) {
        DrawCharacter(*found, *set, static_cast<unsigned char>(*at), x, box->top, box);
        x += set->cellWidth;
    }
}

void BitmapFont::DrawWrapped(const char* text, int face, const RECT* box) {
    const FontFace* found = nullptr;
    const GlyphSet* set = nullptr;
    if (text == nullptr || box == nullptr || !Resolve(face, found, set)) return;
    const int xLimit = box->right - set->cellWidth;
    const int yLimit = box->bottom - set->cellHeight;
    int x = box->left;
    int y = box->top;
    // Starts the next line; false when it would fall below the box.
    auto newLine = [&] {
        x = box->left;
        y += kLinePitch;
        return y <= yLimit;
    };
    for (const char* at = text; *at != '\0' && x < xLimit; ++at) {
        if (*at == ' ') {
            int wordLength = 0;
            while (at[1 + wordLength] != '\0' && at[1 + wordLength] != ' ') ++wordLength;
            if (x + wordLength * set->cellWidth > xLimit) {
                if (!newLine()) return;
                continue;  // the line does not start with the space it was broken at
            }
        }
        DrawCharacter(*found, *set, static_cast<unsigned char>(*at), x, y, box);
        x += set->cellWidth;
        // A glyph ending exactly at the limit wraps too, so the rest of the text is not lost.
        if (x >= xLimit && !newLine()) return;
    }
}
