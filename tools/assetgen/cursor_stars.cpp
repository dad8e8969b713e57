// The mouse cursor and the three layers of the star field behind every screen.
#include <cmath>

#include "asset_set.h"
#include "noise.h"

namespace assetgen {

namespace {

// The arrow: '#' outline, 'o' fill; its tip, the hot spot, is the top-left pixel.
constexpr const char* kArrow[] = {
    "#",        "##",       "#o#",       "#oo#",       "#ooo#",       "#oooo#",
    "#ooooo#",  "#oooooo#", "#ooooooo#", "#oooooooo#", "#ooooo#####", "#oo#oo#",
    "#o# #oo#", "##  #oo#", "#    #oo#", "     #oo#",  "      ##",
};

Picture Cursor() {
    Picture cursor(16, 24);
    const int rows = int(sizeof(kArrow) / sizeof(kArrow[0]));
    for (int y = 0; y < rows; ++y) {
        for (int x = 0; kArrow[y][x] != '\0'; ++x) {
            if (kArrow[y][x] == '#') cursor.Set(x, y, 0x101418);
            if (kArrow[y][x] == 'o') {
                cursor.Set(x, y, Mix(0xFFF8E0, 0xD89A3A, (x + y) / 22.0));
            }
        }
    }
    return cursor;
}

// Plots a star at (x, y), wrapping around the edges so the layer tiles.
void Star(Picture& layer, int x, int y, Rgb colour, int size) {
    auto plot = [&](int dx, int dy, Rgb c) {
        layer.Set(((x + dx) % layer.width + layer.width) % layer.width,
                  ((y + dy) % layer.height + layer.height) % layer.height, c);
    };
    plot(0, 0, colour);
    if (size >= 2) {
        const Rgb dim = Shade(colour, 0.55);
        plot(1, 0, dim);
        plot(-1, 0, dim);
        plot(0, 1, dim);
        plot(0, -1, dim);
    }
    if (size >= 3) {
        const Rgb faint = Shade(colour, 0.3);
        plot(2, 0, faint);
        plot(-2, 0, faint);
        plot(0, 2, faint);
        plot(0, -2, faint);
    }
}

Rgb StarColour(Random& random, double brightness) {
    static constexpr Rgb kTints[] = {0xFFFFFF, 0xCFE0FF, 0xFFF1C8, 0xFFD6B0, 0xBFD0FF};
    // Brightness in steps of 1/16, so a layer holds few enough colours for a palette.
    return Visible(Shade(kTints[random.Below(5)], std::round(brightness * 16) / 16));
}

Picture FarLayer() {
    const int size = 256;
    Picture layer(size, size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const double cloud = TileNoise(x, y, size, 4, 5, 11);
            const double veil = TileNoise(x, y, size, 2, 3, 29);
            Rgb c = Mix(0x04060C, 0x161034, std::pow(cloud, 2.2) * 1.6);
            c = Mix(c, 0x0C2238, std::pow(veil, 3.0) * 1.2);
            layer.Set(x, y, c);
        }
    }
    Random random(7);
    for (int i = 0; i < 260; ++i) {
        // One draw per statement: the order of a call's arguments differs between compilers.
        const int x = random.Below(size), y = random.Below(size);
        const double brightness = random.Range(0.2, 0.5);
        Star(layer, x, y, StarColour(random, brightness), 1);
    }
    return layer;
}

Picture NearLayer(int size, int count, uint64_t seed, double brightest, int biggest) {
    Picture layer(size, size);
    Random random(seed);
    for (int i = 0; i < count; ++i) {
        const double b = random.Range(0.45, brightest);
        const int star = random.Unit() < 0.12 ? biggest : (random.Unit() < 0.3 ? 2 : 1);
        const int x = random.Below(size), y = random.Below(size);
        Star(layer, x, y, StarColour(random, b), star);
    }
    return layer;
}

}  // namespace

void MakeCursorAndStars(AssetSet& set) {
    set.AddBitmap("bitmaps\\mouse\\mouse_01.bmp", Cursor(), BmpDepth::Paletted8);
    set.AddBitmap("bitmaps/game/star_back.bmp", FarLayer());
    set.AddBitmap("bitmaps/game/star_p0.bmp", NearLayer(320, 120, 3, 0.8, 2), BmpDepth::Paletted8);
    set.AddBitmap("bitmaps/game/star_p1.bmp", NearLayer(400, 60, 5, 1.0, 3));
}

}  // namespace assetgen
