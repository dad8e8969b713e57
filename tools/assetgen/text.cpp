// Scaled, outlined text from the font's shapes.
#include "text.h"

#include <algorithm>
#include <vector>

#include "glyphs.h"

namespace assetgen {

int TextWidth(const std::string& text, int scale) {
    if (text.empty()) return 0;
    // Six columns per character less one trailing gap: "AB" at scale 2 is 2 * 12 - 2 = 22.
    return int(text.size()) * 6 * scale - scale;
}

void PaintText(Picture& target, int x, int y, const std::string& text, const TextStyle& style) {
    const int s = style.scale;
    // pad leaves room for the outline and, with a shadow, the extra scale-step offset; scale 2
    // with outline 1 and a shadow gives pad 3.
    const int pad = style.outlineWidth + (style.shadow ? s : 0);
    const int w = TextWidth(text, s) + 2 * pad + s;
    const int h = kGlyphRows * s + 2 * pad;
    // Ink mask over the text's area, offset by pad on both axes.
    std::vector<uint8_t> ink(size_t(w) * h, 0);
    // inkRow keeps each ink pixel's scaled row within its glyph, for the top-to-bottom shading.
    std::vector<int> inkRow(size_t(w) * h, 0);
    for (size_t i = 0; i < text.size(); ++i) {
        // The byte is read as unsigned so codes above 127 do not go negative.
        const int code = static_cast<unsigned char>(text[i]);
        for (int row = 0; row < kGlyphRows; ++row) {
            for (int column = 0; column < kGlyphColumns; ++column) {
                if (!GlyphInk(code, column, row)) continue;
                for (int dy = 0; dy < s; ++dy) {
                    for (int dx = 0; dx < s; ++dx) {
                        const int px = pad + int(i) * 6 * s + column * s + dx;
                        const int py = pad + row * s + dy;
                        ink[size_t(py) * w + px] = 1;
                        inkRow[size_t(py) * w + px] = row * s + dy;
                    }
                }
            }
        }
    }
    // Tests a square of radius outlineWidth around the point shifted back by offset; offset s
    // finds ink up and left, which paints a copy down and right.
    auto near = [&](int px, int py, int offset) {
        const int r = style.outlineWidth;
        for (int dy = -r; dy <= r; ++dy) {
            for (int dx = -r; dx <= r; ++dx) {
                const int qx = px + dx - offset, qy = py + dy - offset;
                if (qx >= 0 && qy >= 0 && qx < w && qy < h && ink[size_t(qy) * w + qx]) return true;
            }
        }
        return false;
    };
    const int ox = x - pad, oy = y - pad;
    // The shadow goes down first so the outline and ink paint over it.
    if (style.shadow) {
        for (int py = 0; py < h; ++py) {
            for (int px = 0; px < w; ++px) {
                if (near(px, py, s)) target.Set(ox + px, oy + py, style.outline);
            }
        }
    }
    const double capPixels = CapHeight(s);
    for (int py = 0; py < h; ++py) {
        for (int px = 0; px < w; ++px) {
            if (ink[size_t(py) * w + px]) {
                // t is row over cap height, clamped, so rows below the cap take the bottom colour;
                // row 3 at scale 1 gives 3/7.
                const double t = std::clamp(inkRow[size_t(py) * w + px] / capPixels, 0.0, 1.0);
                target.Set(ox + px, oy + py, Visible(Mix(style.top, style.bottom, t)));
            } else if (near(px, py, 0)) {
                target.Set(ox + px, oy + py, style.outline);
            }
        }
    }
}

void PaintTextCentred(Picture& target, int cx, int y, const std::string& text,
                      const TextStyle& style) {
    // Centres on the ink width without the outline; odd widths put the extra pixel to the right.
    PaintText(target, cx - TextWidth(text, style.scale) / 2, y, text, style);
}

}  // namespace assetgen
