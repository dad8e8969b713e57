// Pixel operations on pictures: fills, outlines, bevels, copies.
#include "picture.h"

#include <algorithm>
#include <cmath>

namespace assetgen {

// Each channel moves from a toward b by t and is rounded. A t outside 0..1 overshoots, but MakeRgb
// clamps every channel to 0..255.
Rgb Mix(Rgb a, Rgb b, double t) {
    auto lerp = [t](int x, int y) { return int(std::lround(x + (y - x) * t)); };
    return MakeRgb(lerp(Red(a), Red(b)), lerp(Green(a), Green(b)), lerp(Blue(a), Blue(b)));
}

Rgb Shade(Rgb c, double f) {
    if (f <= 1.0) {
        return MakeRgb(int(std::lround(Red(c) * f)), int(std::lround(Green(c) * f)),
                       int(std::lround(Blue(c) * f)));
    }
    // Past f = 2 the mix stays at pure white.
    return Mix(c, 0xFFFFFF, std::min(1.0, f - 1.0));
}

Rgb Visible(Rgb c) {
    // Only the exact key changes, one step down in red and blue, so a drawn pixel that lands on
    // magenta is not read as see-through.
    return c == kKey ? 0xFE00FE : c;
}

void Picture::Fill(int x, int y, int w, int h, Rgb c) {
    // Clips to the picture first; a rectangle lying fully above or below it runs no rows.
    const int x0 = std::max(x, 0), y0 = std::max(y, 0);
    const int x1 = std::min(x + w, width), y1 = std::min(y + h, height);
    for (int yy = y0; yy < y1; ++yy) {
        std::fill(pixels.begin() + size_t(yy) * width + x0,
                  pixels.begin() + size_t(yy) * width + x1, c);
    }
}

void Picture::Outline(int x, int y, int w, int h, Rgb c) {
    HLine(x, y, w, c);
    HLine(x, y + h - 1, w, c);
    VLine(x, y, h, c);
    VLine(x + w - 1, y, h, c);
}

// Each pass i draws one ring inset by i pixels. The dark edges are drawn after the light ones, so
// the top-right and bottom-left corner pixels come out dark. For example, with w 10 and thickness
// 2, ring 1 spans x 1..8.
void Picture::Bevel(int x, int y, int w, int h, Rgb light, Rgb dark, int thickness) {
    for (int i = 0; i < thickness; ++i) {
        HLine(x + i, y + i, w - 2 * i, light);
        VLine(x + i, y + i, h - 2 * i, light);
        HLine(x + i, y + h - 1 - i, w - 2 * i, dark);
        VLine(x + w - 1 - i, y + i, h - 2 * i, dark);
    }
}

// Writes go through Set, so the parts of src beyond this picture are dropped.
void Picture::Paste(const Picture& src, int x, int y, bool keyed) {
    for (int sy = 0; sy < src.height; ++sy) {
        for (int sx = 0; sx < src.width; ++sx) {
            const Rgb c = src.Get(sx, sy);
            if (keyed && c == kKey) continue;
            Set(x + sx, y + sy, c);
        }
    }
}

// out starts all key, so the parts of the rectangle outside this picture come out see-through.
Picture Picture::Crop(int x, int y, int w, int h) const {
    Picture out(w, h);
    for (int yy = 0; yy < h; ++yy) {
        for (int xx = 0; xx < w; ++xx) {
            if (Inside(x + xx, y + yy)) out.Set(xx, yy, Get(x + xx, y + yy));
        }
    }
    return out;
}

Picture StackVertically(const std::vector<Picture>& frames) {
    if (frames.empty()) return Picture();
    // Frames go every h rows, where h is the first frame's height; a frame past the strip's bottom
    // is clipped by Set.
    const int w = frames.front().width, h = frames.front().height;
    Picture strip(w, h * int(frames.size()));
    for (size_t i = 0; i < frames.size(); ++i) strip.Paste(frames[i], 0, int(i) * h, false);
    return strip;
}

}  // namespace assetgen
