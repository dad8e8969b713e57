// The software mixer's cost: 16 voices of mixed formats (8 and 16 bit, mono and stereo, 11.025 to
// 48 kHz, so every voice is converted and most are resampled) mixed into one second of 44.1 kHz
// stereo output, pulled 1024 frames at a time as the SDL output does. The figure `core_percent` is
// the mixing time (processor time, so that other load on the machine does not count) divided by
// the audio's real time (one second per iteration), in percent: the share of one core the mixer
// takes while those voices play.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "present/audio_buffer.h"
#include "present/audio_mixer.h"

namespace {

constexpr platform::AudioFormat kOutput{44100, 2};

WaveFormat Pcm(uint16_t channels, uint16_t bits, uint32_t rate) {
    WaveFormat format;
    format.formatTag = kWaveFormatPcm;
    format.channels = channels;
    format.bitsPerSample = bits;
    format.samplesPerSec = rate;
    format.blockAlign = static_cast<uint16_t>(channels * bits / 8);
    format.avgBytesPerSec = rate * format.blockAlign;
    return format;
}

// A looping buffer of two seconds of noise-like sound in `format`, playing.
std::unique_ptr<AudioBuffer> Voice(const WaveFormat& format, uint32_t seed) {
    auto buffer = AudioBuffer::Create(format, 2 * format.avgBytesPerSec);
    uint8_t* bytes = buffer->Lock(0, buffer->Size());
    for (uint32_t i = 0; i < buffer->Size(); ++i) {
        seed = seed * 1664525u + 1013904223u;
        bytes[i] = static_cast<uint8_t>(seed >> 24);
    }
    buffer->Unlock();
    buffer->Play(true);
    return buffer;
}

void MixSixteenVoices(benchmark::State& state) {
    const WaveFormat formats[] = {Pcm(1, 8, 11025),  Pcm(2, 8, 22050),  Pcm(1, 16, 22050),
                                  Pcm(2, 16, 44100), Pcm(1, 16, 44100), Pcm(2, 16, 48000),
                                  Pcm(1, 8, 22050),  Pcm(2, 16, 32000)};
    std::vector<std::unique_ptr<AudioBuffer>> voices;
    for (uint32_t i = 0; i < 16; ++i) voices.push_back(Voice(formats[i % 8], i + 1));
    AudioMixer mixer(kOutput);
    std::vector<int16_t> out(1024 * kOutput.channels);
    for (auto _ : state) {
        for (int done = 0; done < kOutput.rate; done += 1024) {
            const int frames = std::min(1024, kOutput.rate - done);
            mixer.Render(out.data(), frames, [&](auto&& add) {
                for (auto& voice : voices) add(*voice);
            });
            benchmark::DoNotOptimize(out.data());
        }
    }
    // Processor time of mixing per second of audio, in percent of one core.
    state.counters["core_percent"] =
        benchmark::Counter(static_cast<double>(state.iterations()) / 100.0,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(MixSixteenVoices)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
