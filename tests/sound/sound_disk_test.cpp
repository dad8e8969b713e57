// The sound system on the real SDL backend, with SDL's disk audio driver writing the mixed output
// to a file: each tone is there at its pitch, for its duration, without clicks or gaps, and silence
// follows it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/sdl/sdl_backend.h"
#include "present/sound_system.h"
#include "support/temp_dir.h"
#include "tone_analysis.h"
#include "wave_builder.h"

namespace {

using namespace sound_testing;

struct ToneCase {
    const char* name;
    PcmShape shape;
    double frequency;
    double seconds;
};

class DiskDevice : public ::testing::TestWithParam<ToneCase> {};

// Reads the raw output the disk driver wrote: 16-bit stereo frames at the device's rate.
std::vector<int16_t> ReadOutput(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<int16_t> samples(bytes.size() / 2);
    for (size_t i = 0; i < samples.size(); ++i) {
        samples[i] = static_cast<int16_t>(static_cast<uint8_t>(bytes[2 * i]) |
                                          (static_cast<uint8_t>(bytes[2 * i + 1]) << 8));
    }
    return samples;
}

TEST_P(DiskDevice, PlaysTheToneAtItsPitchForItsDurationThenSilence) {
    const ToneCase tone = GetParam();
    const double amplitude = 16000.0;
    testing_support::TempDir dir;
    dir.WriteFile("sounds/tone.wav",
                  Wave(tone.shape, ToneData(tone.shape, tone.frequency, tone.seconds, amplitude)));
    const std::string output = dir.Path() + "/output.raw";
    ::setenv("SDL_AUDIODRIVER", "disk", 1);
    ::setenv("SDL_DISKAUDIOFILE", output.c_str(), 1);
    {
        std::unique_ptr<platform::Backend> backend = platform::CreateSdlBackend();
        ASSERT_NE(backend, nullptr);
        platform::Install(backend.get());
        ASSERT_TRUE(TheSoundSystem.Init(0)) << "the disk audio driver did not open";
        backend->Time().Sleep(100);
        ASSERT_NE(TheSoundSystem.Play("sounds/tone.wav"), nullptr);
        // The main loop's rhythm: an update, then 10 ms; then a little more to hear the silence.
        const double start = backend->Time().Seconds();
        while (TheSoundSystem.voiceHead != nullptr && backend->Time().Seconds() - start < 10.0) {
            TheSoundSystem.Update();
            backend->Time().Sleep(10);
        }
        backend->Time().Sleep(300);
        TheSoundSystem.Shutdown();
        platform::Install(nullptr);
    }
    const int rate = AudioDevice::kOutputFormat.rate;
    const std::vector<int16_t> samples = ReadOutput(output);
    for (int channel = 0; channel < 2; ++channel) {
        SCOPED_TRACE(channel == 0 ? "left" : "right");
        const ToneReport report = AnalyzeTone(Channel(samples, 2, channel), rate, 400);
        ASSERT_TRUE(report.found);
        const double heardSeconds = static_cast<double>(report.end - report.start) / rate;
        EXPECT_NEAR(heardSeconds, tone.seconds, 0.03);
        EXPECT_NEAR(report.frequency, tone.frequency, tone.frequency * 0.005);
        EXPECT_NEAR(report.peak, amplitude, amplitude * 0.03);
        EXPECT_LE(report.largestStep, SineStep(tone.frequency, amplitude, rate) * 1.05 + 512);
        EXPECT_LE(report.longestQuiet, 3u);  // no gap inside the tone
        // Silence after the tone: at least a quarter second of output follows its end.
        const size_t frames = samples.size() / 2;
        EXPECT_GE(frames - report.end, static_cast<size_t>(rate / 4));
    }
}

INSTANTIATE_TEST_SUITE_P(Tones, DiskDevice,
                         ::testing::Values(ToneCase{"A440For1500Ms", {1, 16, 22050}, 440.0, 1.5},
                                           ToneCase{"E660For3200Ms", {2, 8, 32000}, 660.0, 3.2}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
