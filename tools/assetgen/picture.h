// A picture of 24-bit colours in memory, with magenta as the see-through colour of keyed bitmaps.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace assetgen {

using Rgb = uint32_t;  // 0xRRGGBB

constexpr Rgb kKey = 0xFF00FF;

constexpr Rgb MakeRgb(int r, int g, int b) {
    auto clamp = [](int v) { return v < 0 ? 0 : (v > 255 ? 255 : v); };
    return (Rgb(clamp(r)) << 16) | (Rgb(clamp(g)) << 8) | Rgb(clamp(b));
}
constexpr int Red(Rgb c) {
    return int(c >> 16) & 0xFF;
}
constexpr int Green(Rgb c) {
    return int(c >> 8) & 0xFF;
}
constexpr int Blue(Rgb c) {
    return int(c) & 0xFF;
}

// Linear mix: t = 0 gives a, t = 1 gives b.
Rgb Mix(Rgb a, Rgb b, double t);
// Scales the brightness: f < 1 darkens, f > 1 lightens toward white.
Rgb Shade(Rgb c, double f);
// The colour itself, or the nearest colour that is not the key, for pixels that must show.
Rgb Visible(Rgb c);

struct Picture {
    Picture() = default;
    Picture(int w, int h, Rgb fill = kKey) : width(w), height(h), pixels(size_t(w) * h, fill) {}

    bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
    Rgb Get(int x, int y) const { return pixels[size_t(y) * width + x]; }
    // Writes one pixel; pixels outside the picture are ignored.
    void Set(int x, int y, Rgb c) {
        if (Inside(x, y)) pixels[size_t(y) * width + x] = c;
    }
    void Fill(int x, int y, int w, int h, Rgb c);
    // A one-pixel rectangle outline.
    void Outline(int x, int y, int w, int h, Rgb c);
    // A bevel around a rectangle: light on the top and left edges, dark on the bottom and right
    // (swap the two for a pressed-in look).
    void Bevel(int x, int y, int w, int h, Rgb light, Rgb dark, int thickness = 1);
    void HLine(int x, int y, int w, Rgb c) { Fill(x, y, w, 1, c); }
    void VLine(int x, int y, int h, Rgb c) { Fill(x, y, 1, h, c); }
    // Copies src with its top-left corner at (x, y); keyed skips src's magenta pixels.
    void Paste(const Picture& src, int x, int y, bool keyed);
    // The w x h rectangle at (x, y) as a picture of its own.
    Picture Crop(int x, int y, int w, int h) const;

    int width = 0;
    int height = 0;
    std::vector<Rgb> pixels;
};

// Frames of equal size stacked from the top into one strip.
Picture StackVertically(const std::vector<Picture>& frames);

}  // namespace assetgen
