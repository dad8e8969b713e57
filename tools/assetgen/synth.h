// Sound building blocks for the generator: noise, oscillators, filters, envelopes, and the
// crossfade that makes a loop run from its end into its start without a click.
#pragma once

#include <cstdint>
#include <vector>

#include "encode.h"

namespace assetgen {

using Signal = std::vector<float>;

// Samples in a length of seconds at rate.
int SampleCount(double seconds, int rate);

// White noise in [-1, 1].
Signal WhiteNoise(int count, uint64_t seed);

// Filters that run over a whole signal. Cut-off in Hz; each may follow a per-sample cut-off.
Signal LowPass(const Signal& in, double cutoff, int rate);
Signal HighPass(const Signal& in, double cutoff, int rate);
// A resonant band-pass (state-variable filter); centre[i] gives the centre of sample i.
Signal BandPass(const Signal& in, const std::vector<double>& centre, double q, int rate);

// A sine whose frequency may change sample by sample (freq[i] in Hz).
Signal SineSweep(const std::vector<double>& freq, int rate);
// Frequencies for a glide from a to b over count samples (exponential).
std::vector<double> Glide(double a, double b, int count);
std::vector<double> Constant(double value, int count);

// Multiplies by an envelope: a linear attack, then exponential decay with the time constant.
void Envelope(Signal& s, int rate, double attack, double decay);
// Fades the last seconds to silence, so an effect never ends on a step.
void FadeOut(Signal& s, int rate, double seconds);
// Adds src (scaled) into dst from sample offset.
void AddInto(Signal& dst, const Signal& src, double gain, int offset = 0);
// Scales so the largest magnitude is peak.
void Normalise(Signal& s, double peak);

// Turns count + fade samples into a seamless loop of count samples: the last fade samples are
// blended into the first ones, so the end runs into the start as the source ran on.
Signal MakeLoop(const Signal& longer, int count, int fade);

Wave Mono(const Signal& s, int rate);
Wave Stereo(const Signal& left, const Signal& right, int rate);

}  // namespace assetgen
