// Tone measurements for the sound tests.
#include "tone_analysis.h"

#include <cmath>
#include <cstdlib>

namespace sound_testing {

ToneReport AnalyzeTone(const std::vector<int16_t>& samples, int rate, int threshold) {
    ToneReport report;
    // The first pass finds the span from the first to the last sample louder than the threshold,
    // so quiet lead-in and tail lie outside [start, end).
    for (size_t i = 0; i < samples.size(); ++i) {
        if (std::abs(samples[i]) <= threshold) continue;
        if (!report.found) report.start = i;
        report.found = true;
        report.end = i + 1;
    }
    if (!report.found) return report;
    size_t firstRise = 0;
    size_t lastRise = 0;
    int rises = 0;
    size_t quiet = 0;
    double sum = 0.0;
    for (size_t i = report.start; i < report.end; ++i) {
        const int value = samples[i];
        sum += value;
        report.peak = std::max(report.peak, std::abs(value));
        // Any loud sample resets the run, so only consecutive quiet samples inside the span count.
        quiet = std::abs(value) <= threshold ? quiet + 1 : 0;
        report.longestQuiet = std::max(report.longestQuiet, quiet);
        if (i == report.start) continue;
        const int before = samples[i - 1];
        report.largestStep = std::max(report.largestStep, std::abs(value - before));
        // A rising zero crossing is a negative sample followed by one at or above zero.
        if (before < 0 && value >= 0) {
            if (rises == 0) firstRise = i;
            lastRise = i;
            ++rises;
        }
    }
    report.mean = sum / static_cast<double>(report.end - report.start);
    // Rises one period apart give the pitch; for example, rises at 0, 100 and 200 at 44100 Hz give
    // 2 × 44100 / 200 = 441 Hz. With fewer than two rises the frequency stays 0.
    if (rises >= 2) {
        report.frequency =
            (rises - 1) * static_cast<double>(rate) / static_cast<double>(lastRise - firstRise);
    }
    return report;
}

double SineStep(double frequency, double peak, int rate) {
    // A sine A·sin(2πft) changes by at most 2πfA per second, so by 2πfA/rate per sample; 440 Hz at
    // 16000 and 44100 Hz gives about 1003.
    return 2.0 * M_PI * frequency * peak / rate;
}

}  // namespace sound_testing
