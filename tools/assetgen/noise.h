// Deterministic randomness for the generator: a small seeded generator and tileable value noise,
// so every run writes the same bytes on every machine.
#pragma once

#include <cstdint>

namespace assetgen {

// A 64-bit xorshift-multiply generator; the standard distributions are avoided on purpose, as
// their results differ between library versions.
class Random {
public:
    explicit Random(uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull) {}
    uint64_t Next();
    // Uniform in [0, 1).
    double Unit() { return double(Next() >> 11) * (1.0 / 9007199254740992.0); }
    // Uniform in [lo, hi).
    double Range(double lo, double hi) { return lo + (hi - lo) * Unit(); }
    // Uniform integer in [0, n).
    int Below(int n) { return int(Next() % uint64_t(n)); }

private:
    uint64_t state_;
};

// Smooth value noise in [0, 1] that repeats every period cells in x and y; (x, y) in cells.
double PeriodicNoise(double x, double y, int period, uint32_t seed);

// Several octaves of PeriodicNoise over a square of size pixels that tiles seamlessly:
// (px, py) in pixels, cells the number of cells of the first octave across the square.
double TileNoise(double px, double py, int size, int cells, int octaves, uint32_t seed);

}  // namespace assetgen
