// The generator's random numbers and tileable noise.
#include "noise.h"

#include <cmath>

namespace assetgen {

// Three xorshift steps scramble the state; the multiply is applied only to the returned value, not
// stored, so it spreads bits in the output without changing the sequence.
uint64_t Random::Next() {
    state_ ^= state_ >> 12;
    state_ ^= state_ << 25;
    state_ ^= state_ >> 27;
    return state_ * 0x2545F4914F6CDD1Dull;
}

namespace {

double Lattice(int x, int y, uint32_t seed) {
    uint32_t h = uint32_t(x) * 374761393u + uint32_t(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    // Keeps 24 bits and divides by their maximum, so both 0 and 1 can occur.
    return (h & 0xFFFFFF) / double(0xFFFFFF);
}

int Wrap(int v, int period) {
    // Gives a non-negative remainder for negative values too, e.g. Wrap(-1, 64) = 63.
    return ((v % period) + period) % period;
}

double Smooth(double t) {
    // Smoothstep has zero slope at 0 and 1, so the blend shows no creases at cell edges.
    return t * t * (3 - 2 * t);
}

}  // namespace

double PeriodicNoise(double x, double y, int period, uint32_t seed) {
    const int x0 = int(std::floor(x)), y0 = int(std::floor(y));
    const double tx = Smooth(x - x0), ty = Smooth(y - y0);
    // Wrapping the corners makes x and x + period read the same lattice values, which is what
    // makes the noise repeat.
    const int xa = Wrap(x0, period), xb = Wrap(x0 + 1, period);
    const int ya = Wrap(y0, period), yb = Wrap(y0 + 1, period);
    const double top = Lattice(xa, ya, seed) + (Lattice(xb, ya, seed) - Lattice(xa, ya, seed)) * tx;
    const double bottom =
        Lattice(xa, yb, seed) + (Lattice(xb, yb, seed) - Lattice(xa, yb, seed)) * tx;
    return top + (bottom - top) * ty;
}

double TileNoise(double px, double py, int size, int cells, int octaves, uint32_t seed) {
    double sum = 0, weight = 0, amplitude = 1;
    int period = cells;
    for (int o = 0; o < octaves; ++o) {
        // Scale is period / size, so px = size lands exactly on period and wraps to the start.
        // Each octave doubles the period and halves the amplitude; dividing by the summed weights
        // keeps [0, 1], e.g. cells 4 with 3 octaves uses periods 4, 8, 16 and weight 1.75.
        const double scale = double(period) / size;
        sum +=
            amplitude * PeriodicNoise(px * scale, py * scale, period, seed + uint32_t(o) * 7919u);
        weight += amplitude;
        amplitude *= 0.5;
        period *= 2;
    }
    return sum / weight;
}

}  // namespace assetgen
