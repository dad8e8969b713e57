// Measures a recorded tone: where it starts and ends, its pitch, its level and its smoothness.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace sound_testing {

struct ToneReport {
    bool found = false;       // some sample was louder than the threshold
    size_t start = 0;         // first sample louder than the threshold
    size_t end = 0;           // one past the last such sample
    double frequency = 0.0;   // from the rising zero crossings between start and end
    int peak = 0;             // largest magnitude
    int largestStep = 0;      // largest change between neighbouring samples in [start, end)
    size_t longestQuiet = 0;  // longest run of samples under the threshold inside [start, end)
    double mean = 0.0;        // average sample value in [start, end)
};

ToneReport AnalyzeTone(const std::vector<int16_t>& samples, int rate, int threshold);

// The largest change between neighbouring samples a sine of this frequency and peak can make at
// this rate.
double SineStep(double frequency, double peak, int rate);

}  // namespace sound_testing
