// Map items and effects, 8 frames each: the depot beacon, cargo crates, health packs, the explosion
// (a fireball that grows, cools and breaks up into drifting smoke) and the spark of a hit.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "asset_set.h"
#include "noise.h"
#include "sketch.h"
#include "style.h"

namespace assetgen {

namespace {

// Each animation is this many frames, stacked top to bottom.
constexpr int kFrames = 8;
constexpr Rgb kOutline = 0x101010;

// Paints each frame on a fresh Sketch, with a Placement centred in the size-by-size cell, and
// resolves it with the same settings for every animation; the strip is size wide and 8 * size
// tall.
template <typename Paint>
Picture Animation(int size, Paint paint) {
    std::vector<Picture> frames;
    for (int f = 0; f < kFrames; ++f) {
        Sketch sketch(size, size);
        paint(sketch, Placement{size / 2.0, size / 2.0, 0, 1}, f);
        frames.push_back(sketch.Resolve(0.2, kOutline));
    }
    return StackVertically(frames);
}

// A pad beacon with a lamp sweeping round once in eight frames.
Picture Beacon() {
    return Animation(20, [](Sketch& s, const Placement& at, int f) {
        s.Circle(0, 0, 8, at, palette::kSteel, 1);
        s.Circle(0, 0, 6.4, at, 0x1E252D, 1.5);
        // f * 45 turns the lamp 45 degrees a frame, 360 over eight, so the last frame leads back
        // into the first.
        const Placement sweep{at.originX, at.originY, f * 45.0, 1};
        s.Polygon({{0, 0}, {6.2, -2.6}, {6.2, 2.6}}, sweep, palette::kAmber, 2);
        s.Circle(0, 0, 2.2, at, 0xFFE8B0, 2.5);
    });
}

// A strapped crate whose corner lamp blinks.
Picture Cargo() {
    return Animation(20, [](Sketch& s, const Placement& at, int f) {
        s.Box(0, 0, 15, 15, at, 0x8A6A3A, 2);
        s.Box(0, 0, 12, 12, at, 0xA8844C, 2.5);
        s.Line({-6, -6}, {6, 6}, 1.6, at, 0x6A4E2A, 2.7);
        s.Line({-6, 6}, {6, -6}, 1.6, at, 0x6A4E2A, 2.7);
        s.Box(0, 0, 15, 2, at, 0x3A3A3A, 2.8);  // strap
        // Lit for frames 0 to 3 and dark for 4 to 7: one blink per loop.
        const bool lit = f < 4;
        s.Circle(5.2, -5.2, 1.8, at, lit ? 0xFFD040 : 0x7A5A20, 3.2);
    });
}

// A white case with a red cross, its rim pulsing green.
Picture HealthPack() {
    return Animation(20, [](Sketch& s, const Placement& at, int f) {
        // cos(f * pi / 4) gives 1 at frame 0 and 0 at frame 4, then rises again toward frame 0 for
        // a smooth loop.
        const double pulse = 0.5 + 0.5 * std::cos(f * std::numbers::pi / 4);
        s.Box(0, 0, 16, 14, at, Mix(0x1E6A30, 0x7CF090, pulse), 1.5);
        s.Box(0, 0, 13.5, 11.5, at, 0xE8ECEC, 2.5);
        s.Box(0, 0, 8, 2.8, at, 0xD02828, 3);
        s.Box(0, 0, 2.8, 8, at, 0xD02828, 3);
    });
}

// A piecewise-linear ramp: the first stop at or above heat is found and mixed from the stop before
// it. For heat 0.6, t = (0.6 - 0.5) / 0.2 = 0.5, midway between those two colours. Heat at or
// below 0 clamps to the first colour, and heat above 1 returns the last.
Rgb FireColour(double heat) {
    struct Stop {
        double at;
        Rgb colour;
    };
    static constexpr Stop kRamp[] = {{0.0, 0x2A2624}, {0.18, 0x4A3A32}, {0.32, 0xA02A10},
                                     {0.5, 0xEE6A1C}, {0.7, 0xFFC444},  {1.0, 0xFFF8D8}};
    for (size_t i = 1; i < std::size(kRamp); ++i) {
        if (heat <= kRamp[i].at) {
            const double t = (heat - kRamp[i - 1].at) / (kRamp[i].at - kRamp[i - 1].at);
            return Mix(kRamp[i - 1].colour, kRamp[i].colour, std::clamp(t, 0.0, 1.0));
        }
    }
    return kRamp[std::size(kRamp) - 1].colour;
}

Picture Explosion() {
    const int size = 64;
    std::vector<Picture> frames;
    // Fixed seed, so the debris lands in the same places each run; draws happen only in frames 1
    // to 4.
    Random random(41);
    for (int f = 0; f < kFrames; ++f) {
        // Runs from 0 at frame 0 to 1 at frame 7.
        const double t = f / double(kFrames - 1);
        // The square root makes early growth fast: 13 at frame 0, about 19.4 at frame 1, 30 at
        // frame 7.
        const double radius = 13 + 17 * std::sqrt(t);
        // A threshold rising from 0.06 to 0.68, so more pixels drop out each frame and the ball
        // breaks up.
        const double dissolve = 0.06 + 0.62 * std::pow(t, 1.6);
        Picture frame(size, size);
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                const double dx = x + 0.5 - size / 2.0, dy = y + 0.5 - size / 2.0;
                const double d = std::hypot(dx, dy) / radius;
                // Offsetting the noise by frame makes the texture drift between frames.
                const double n = TileNoise(x + f * 3, y - f * 2, size, 4, 3, 17);
                // Falls off with distance from the centre, roughened by up to ±0.25 of noise.
                const double density = (1 - d) + 0.5 * (n - 0.5);
                if (density < dissolve) continue;
                // The multiplier falls from 1.5 to 0.15 over the frames, so the same density cools
                // from hot yellow toward smoke.
                const double heat =
                    std::clamp(density * (1.5 - 1.35 * t) + 0.2 * (n - 0.5), 0.0, 1.0);
                frame.Set(x, y, Visible(FireColour(heat)));
            }
        }
        // Flying debris in the first frames.
        if (f >= 1 && f <= 4) {
            for (int k = 0; k < 10; ++k) {
                const double a = random.Range(0, 2 * std::numbers::pi);
                // Places debris just beyond the fireball's current edge.
                const double r = radius * random.Range(1.0, 1.25);
                const int px = int(size / 2.0 + r * std::cos(a)),
                          py = int(size / 2.0 + r * std::sin(a));
                // Bright in frames 1 and 2, darker in frames 3 and 4.
                frame.Set(px, py, f < 3 ? 0xFFE080 : 0xC06020);
            }
        }
        frames.push_back(frame);
    }
    return StackVertically(frames);
}

// A burst of rays from a white-hot point, turning and shrinking.
Picture Spark() {
    // One generator, captured by reference, serves every frame; Animation paints frames in order,
    // so the jitter sequence is fixed.
    Random random(23);
    return Animation(16, [&random](Sketch& s, const Placement& at, int f) {
        // The rays shrink from 7 to 3.15 by frame 7.
        const double length = 7.0 - f * 0.55;
        const int rays = 5;
        for (int k = 0; k < rays; ++k) {
            // Five rays 72 degrees apart, turned 17 degrees a frame, each jittered by up to 12
            // degrees.
            const double a = k * 360.0 / rays + f * 17 + random.Range(-12, 12);
            const Placement ray{at.originX, at.originY, a, 1};
            s.Polygon({{0, -0.9}, {length, 0}, {0, 0.9}}, ray, f < 4 ? 0xFFD040 : 0xF08030, 1);
        }
        // The core shrinks from 2.2 and reaches the 0.8 floor at frame 7.
        s.Circle(0, 0, std::max(0.8, 2.2 - f * 0.2), at, 0xFFFFF0, 2);
    });
}

}  // namespace

void MakeItems(AssetSet& set) {
    set.AddBitmap("BITMAPS\\healthItem.bmp", Beacon());
    set.AddBitmap("BITMAPS\\game\\cargo.bmp", Cargo());
    set.AddBitmap("BITMAPS\\game\\health.bmp", HealthPack());
    set.AddBitmap("bitmaps/game/eff_explosion.bmp", Explosion());
    set.AddBitmap("bitmaps/game/eff_spark.bmp", Spark(), BmpDepth::Paletted8);
}

}  // namespace assetgen
