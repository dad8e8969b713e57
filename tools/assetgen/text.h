// Painting words into pictures with the font's shapes, at any whole scale: button labels,
// titles, headings, and the font bitmap itself.
#pragma once

#include <string>

#include "picture.h"

namespace assetgen {

struct TextStyle {
    int scale = 1;
    Rgb top = 0xF2EAD2;  // ink colour at the top of a letter, shading to bottom at its foot
    Rgb bottom = 0xC9BD98;
    Rgb outline = 0x12161C;
    int outlineWidth = 1;  // pixels of outline around the ink, corners included
    bool shadow = false;   // a second outline copy one scale step down and right
};

// Width in pixels of text without its outline: 6 x scale per character less the last gap.
int TextWidth(const std::string& text, int scale);
// Height of a capital letter: 7 x scale.
inline int CapHeight(int scale) {
    return 7 * scale;
}

// Paints text with the top of its capitals at y and its first letter's left edge at x.
void PaintText(Picture& target, int x, int y, const std::string& text, const TextStyle& style);
// The same, centred on cx.
void PaintTextCentred(Picture& target, int cx, int y, const std::string& text,
                      const TextStyle& style);

}  // namespace assetgen
