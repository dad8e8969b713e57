// Noise, filters, oscillators and envelopes.
#include "synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "noise.h"

namespace assetgen {

int SampleCount(double seconds, int rate) {
    // Rounds to the nearest sample: 0.5 seconds at 44100 gives 22050.
    return int(std::lround(seconds * rate));
}

Signal WhiteNoise(int count, uint64_t seed) {
    Random random(seed);
    Signal s(static_cast<size_t>(count));
    for (float& v : s) v = float(random.Range(-1.0, 1.0));
    return s;
}

Signal LowPass(const Signal& in, double cutoff, int rate) {
    // One-pole smoothing; cutoff 1000 at rate 44100 gives a = 1 - exp(-0.1425), about 0.133, so
    // each output moves 13 percent of the way to the input.
    const double a = 1.0 - std::exp(-2 * std::numbers::pi * cutoff / rate);
    Signal out(in.size());
    double y = 0;
    for (size_t i = 0; i < in.size(); ++i) {
        y += a * (in[i] - y);
        out[i] = float(y);
    }
    return out;
}

Signal HighPass(const Signal& in, double cutoff, int rate) {
    const Signal low = LowPass(in, cutoff, rate);
    Signal out(in.size());
    // Subtracting the low-passed copy leaves what lies above the same cutoff.
    for (size_t i = 0; i < in.size(); ++i) out[i] = in[i] - low[i];
    return out;
}

Signal BandPass(const Signal& in, const std::vector<double>& centre, double q, int rate) {
    Signal out(in.size());
    double low = 0, band = 0;
    for (size_t i = 0; i < in.size(); ++i) {
        // The centre is capped at rate / 6 so f never exceeds 2 sin(pi / 6) = 1; centre must hold
        // at least in.size() values.
        const double f = 2 * std::sin(std::numbers::pi * std::min(centre[i], rate / 6.0) / rate);
        // band / q is the damping term: a larger q damps less and sharpens the peak.
        const double high = in[i] - low - band / q;
        band += f * high;
        low += f * band;
        out[i] = float(band);
    }
    return out;
}

Signal SineSweep(const std::vector<double>& freq, int rate) {
    Signal out(freq.size());
    double phase = 0;
    for (size_t i = 0; i < freq.size(); ++i) {
        // Phase advances after each sample, so the first sample is sin(0) = 0; the length of freq
        // sets the output length.
        out[i] = float(std::sin(phase));
        phase += 2 * std::numbers::pi * freq[i] / rate;
        // Wrapping keeps the phase within one turn however long the sweep runs.
        if (phase > 2 * std::numbers::pi) phase -= 2 * std::numbers::pi;
    }
    return out;
}

std::vector<double> Glide(double a, double b, int count) {
    std::vector<double> f(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        f[size_t(i)] = a * std::pow(b / a, count > 1 ? i / double(count - 1) : 0.0);
    return f;
}

std::vector<double> Constant(double value, int count) {
    return std::vector<double>(size_t(count), value);
}

void Envelope(Signal& s, int rate, double attack, double decay) {
    // At least one sample, so a zero attack does not divide by zero; attack 0.01 at rate 1000
    // gives 10 samples, and sample 5 is scaled by 0.5.
    const double attackSamples = std::max(1.0, attack * rate);
    for (size_t i = 0; i < s.size(); ++i) {
        const double t = double(i);
        const double rise = std::min(1.0, t / attackSamples);
        const double fall =
            t < attackSamples ? 1.0 : std::exp(-(t - attackSamples) / (decay * rate));
        s[i] = float(s[i] * rise * fall);
    }
}

void FadeOut(Signal& s, int rate, double seconds) {
    // n is capped at the signal's length; samples before the last n are untouched.
    const size_t n = std::min(s.size(), size_t(seconds * rate));
    for (size_t i = 0; i < n; ++i) {
        // i counts back from the last sample, which becomes exactly silent.
        s[s.size() - 1 - i] = float(s[s.size() - 1 - i] * (double(i) / double(n)));
    }
}

void AddInto(Signal& dst, const Signal& src, double gain, int offset) {
    for (size_t i = 0; i < src.size(); ++i) {
        // offset is converted to size_t, so it must not be negative; src samples past the end of
        // dst are dropped.
        const size_t at = size_t(offset) + i;
        if (at >= dst.size()) break;
        dst[at] += float(src[i] * gain);
    }
}

void Normalise(Signal& s, double peak) {
    float largest = 0;
    for (float v : s) largest = std::max(largest, std::fabs(v));
    // An all-zero signal is left as it is rather than divided by zero.
    if (largest <= 0) return;
    // Largest 0.5 and peak 0.9 scale every sample by 1.8.
    const double scale = peak / largest;
    for (float& v : s) v = float(v * scale);
}

Signal MakeLoop(const Signal& longer, int count, int fade) {
    // longer must hold count + fade samples and fade must not exceed count.
    Signal out(longer.begin(), longer.begin() + count);
    for (int i = 0; i < fade; ++i) {
        // Equal-power blend of the run-on (the samples after the end) into the start.
        const double t = (i + 0.5) / fade;
        const double in = std::sin(t * std::numbers::pi / 2),
                     on = std::cos(t * std::numbers::pi / 2);
        // Sample 0 is mostly longer[count], so after the loop's last sample, count - 1, playback
        // continues as the source did.
        out[size_t(i)] = float(longer[size_t(i)] * in + longer[size_t(count + i)] * on);
    }
    return out;
}

Wave Mono(const Signal& s, int rate) {
    return Wave{rate, 1, s};
}

Wave Stereo(const Signal& left, const Signal& right, int rate) {
    Wave wave{rate, 2, {}};
    // Samples are interleaved left then right, and the longer input is cut to the shorter's
    // length.
    const size_t n = std::min(left.size(), right.size());
    wave.samples.resize(n * 2);
    for (size_t i = 0; i < n; ++i) {
        wave.samples[2 * i] = left[i];
        wave.samples[2 * i + 1] = right[i];
    }
    return wave;
}

}  // namespace assetgen
