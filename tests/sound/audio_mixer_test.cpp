// The audio module: sound buffers' cursors and status, and the mixer's format conversion,
// resampling and clipping, heard through the mixer's output.
#include "present/audio_mixer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "present/audio_buffer.h"
#include "tone_analysis.h"
#include "wave_builder.h"

namespace {

using namespace sound_testing;

constexpr platform::AudioFormat kStereo{44100, 2};

WaveFormat FormatOf(const PcmShape& shape) {
    WaveFormat format;
    format.formatTag = 1;
    format.channels = shape.channels;
    format.samplesPerSec = shape.rate;
    format.avgBytesPerSec = shape.ByteRate();
    format.blockAlign = static_cast<uint16_t>(shape.BlockAlign());
    format.bitsPerSample = shape.bits;
    return format;
}

// A buffer holding exactly `data`, playing.
std::unique_ptr<AudioBuffer> PlayingBuffer(const PcmShape& shape, const std::string& data,
                                           bool looping) {
    auto buffer = AudioBuffer::Create(FormatOf(shape), static_cast<uint32_t>(data.size()));
    if (buffer == nullptr) return nullptr;
    std::memcpy(buffer->Lock(0, buffer->Size()), data.data(), data.size());
    buffer->Unlock();
    buffer->Play(looping);
    return buffer;
}

// Pulls `frames` frames in device-sized pieces, as an output would.
std::vector<int16_t> Pull(AudioMixer& mixer, std::vector<AudioBuffer*> buffers, int frames) {
    std::vector<int16_t> out(static_cast<size_t>(frames * mixer.Output().channels));
    for (int done = 0; done < frames; done += 512) {
        const int piece = std::min(512, frames - done);
        mixer.Render(out.data() + done * mixer.Output().channels, piece, [&](auto&& add) {
            for (AudioBuffer* buffer : buffers) add(*buffer);
        });
    }
    return out;
}

struct ConversionCase {
    const char* name;
    PcmShape shape;
};

class Conversion : public ::testing::TestWithParam<ConversionCase> {};

// One second of a 440 Hz tone, looped for a second and a half: every format comes out at its pitch
// and level, centred, and as smooth as the sine itself, across the buffer's wrap too.
TEST_P(Conversion, ToneKeepsPitchLevelAndSmoothnessAcrossTheWrap) {
    const PcmShape shape = GetParam().shape;
    const double amplitude = 20000.0;
    auto buffer = PlayingBuffer(shape, ToneData(shape, 440.0, 1.0, amplitude), true);
    ASSERT_NE(buffer, nullptr);
    AudioMixer mixer(kStereo);
    const std::vector<int16_t> out = Pull(mixer, {buffer.get()}, kStereo.rate * 3 / 2);
    for (int channel = 0; channel < 2; ++channel) {
        const ToneReport tone = AnalyzeTone(Channel(out, 2, channel), kStereo.rate, 500);
        ASSERT_TRUE(tone.found);
        EXPECT_NEAR(tone.frequency, 440.0, 440.0 * 0.003) << "channel " << channel;
        EXPECT_NEAR(tone.peak, amplitude, amplitude * 0.03) << "channel " << channel;
        EXPECT_NEAR(tone.mean, 0.0, 200.0) << "channel " << channel;
        const double quantum = shape.bits == 8 ? 512.0 : 4.0;
        EXPECT_LE(tone.largestStep, SineStep(440.0, amplitude, kStereo.rate) * 1.02 + quantum)
            << "channel " << channel;
        EXPECT_LE(tone.longestQuiet, 3u) << "channel " << channel;
    }
}

INSTANTIATE_TEST_SUITE_P(Formats, Conversion,
                         ::testing::Values(ConversionCase{"Mono8At22050", {1, 8, 22050}},
                                           ConversionCase{"Stereo8At11025", {2, 8, 11025}},
                                           ConversionCase{"Mono16At44100", {1, 16, 44100}},
                                           ConversionCase{"Stereo16At48000", {2, 16, 48000}},
                                           ConversionCase{"Mono16At32000", {1, 16, 32000}}),
                         [](const auto& info) { return std::string(info.param.name); });

struct ChannelCase {
    PcmShape shape;
    int outputChannels;
    int16_t expectedLeft;
    int16_t expectedRight;  // unused for a mono output
};

// Left 3000 and right 1000 (a mono source carries 3000): each channel lands where it belongs, and
// a mono output takes the average.
TEST(Channels, LandOnTheRightSideOfTheOutput) {
    const ChannelCase cases[] = {
        {{2, 16, 44100}, 2, 3000, 1000}, {{2, 8, 22050}, 2, 3072, 1024},
        {{1, 16, 44100}, 2, 3000, 3000}, {{2, 16, 44100}, 1, 2000, 0},
        {{1, 8, 44100}, 1, 3072, 0},
    };
    for (const ChannelCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.shape.channels << " channels, " << c.shape.bits
                                        << " bits, output " << c.outputChannels);
        std::string frame;
        if (c.shape.bits == 8) {
            frame = std::string(1, static_cast<char>(128 + 12));
            if (c.shape.channels == 2) frame += static_cast<char>(128 + 4);
        } else {
            frame = Le16(3000);
            if (c.shape.channels == 2) frame += Le16(1000);
        }
        std::string data;
        for (uint32_t i = 0; i < c.shape.rate; ++i) data += frame;
        auto buffer = PlayingBuffer(c.shape, data, true);
        ASSERT_NE(buffer, nullptr);
        AudioMixer mixer(platform::AudioFormat{44100, c.outputChannels});
        const std::vector<int16_t> out = Pull(mixer, {buffer.get()}, 4410);
        // After the first few frames (the start ramps up from silence) the level holds.
        for (size_t i = 8 * c.outputChannels; i < out.size(); i += c.outputChannels) {
            ASSERT_EQ(out[i], c.expectedLeft) << "frame " << i / c.outputChannels;
            if (c.outputChannels == 2) {
                ASSERT_EQ(out[i + 1], c.expectedRight);
            }
        }
    }
}

// Voices add up and the sum is clipped to 16 bits rather than wrapping round.
TEST(Mixing, SumsVoicesAndClips) {
    const PcmShape shape{1, 16, 44100};
    struct Case {
        int16_t a, b, sum;
    };
    for (const Case& c :
         {Case{10000, -2500, 7500}, Case{30000, 30000, 32767}, Case{-30000, -30000, -32768}}) {
        std::string first, second;
        for (int i = 0; i < 1000; ++i) {
            first += Le16(static_cast<uint16_t>(c.a));
            second += Le16(static_cast<uint16_t>(c.b));
        }
        auto one = PlayingBuffer(shape, first, true);
        auto two = PlayingBuffer(shape, second, true);
        AudioMixer mixer(kStereo);
        const std::vector<int16_t> out = Pull(mixer, {one.get(), two.get()}, 3000);
        EXPECT_EQ(out[2 * 2000], c.sum) << c.a << " + " << c.b;
        EXPECT_EQ(out[2 * 2000 + 1], c.sum) << c.a << " + " << c.b;
    }
}

// The write position is the frame the mixer holds next (at the output's own rate, the one after the
// last frame mixed), the play position a fixed lead behind; a buffer played once stops by itself at
// its end, a ring goes round.
TEST(Cursors, FollowTheMixerAndTheEnd) {
    const PcmShape shape{2, 16, 44100};  // 4 bytes per frame, the output's own rate
    const uint32_t frames = 1000;
    auto once = PlayingBuffer(shape, std::string(frames * 4, '\1'), false);
    auto ring = PlayingBuffer(shape, std::string(frames * 4, '\1'), true);
    ASSERT_NE(once, nullptr);
    AudioMixer mixer(kStereo);
    uint32_t play = 0, write = 0;

    Pull(mixer, {once.get(), ring.get()}, 300);
    once->GetCurrentPosition(play, write);
    EXPECT_EQ(write, 299u * 4);
    EXPECT_EQ(play, write - AudioBuffer::kLeadFrames * 4);
    EXPECT_EQ(once->GetStatus(), static_cast<uint32_t>(AudioBuffer::kPlaying));
    EXPECT_EQ(ring->GetStatus(),
              static_cast<uint32_t>(AudioBuffer::kPlaying | AudioBuffer::kLooping));

    Pull(mixer, {once.get(), ring.get()}, 900);
    once->GetCurrentPosition(play, write);
    EXPECT_EQ(write, once->Size());
    EXPECT_EQ(once->GetStatus(), 0u);
    ring->GetCurrentPosition(play, write);
    EXPECT_EQ(write, 199u * 4);
    EXPECT_NE(ring->GetStatus(), 0u);

    EXPECT_TRUE(ring->SetCurrentPosition(4 * 10 + 3));  // rounded down to its frame
    ring->GetCurrentPosition(play, write);
    EXPECT_EQ(write, 40u);
    EXPECT_FALSE(ring->SetCurrentPosition(ring->Size()));
    ring->Stop();
    Pull(mixer, {ring.get()}, 100);
    ring->GetCurrentPosition(play, write);
    EXPECT_EQ(write, 40u);  // a stopped buffer does not move
}

TEST(Buffers, RefuseWhatTheMixerCannotPlayAndLocksOutsideThem) {
    const PcmShape good{2, 16, 22050};
    EXPECT_EQ(AudioBuffer::Create(FormatOf(good), 0), nullptr);
    EXPECT_EQ(AudioBuffer::Create(FormatOf(good), 4 * 100 + 2), nullptr);  // not whole frames
    struct Case {
        const char* why;
        WaveFormat format;
    };
    WaveFormat base = FormatOf(good);
    WaveFormat notPcm = base, bits = base, channels = base, rate = base, align = base,
               byteRate = base;
    notPcm.formatTag = 3;
    bits.bitsPerSample = 24;
    channels.channels = 3;
    rate.samplesPerSec = 50;
    align.blockAlign = 2;
    byteRate.avgBytesPerSec = 1000;
    for (const Case& c :
         {Case{"not PCM", notPcm}, Case{"24 bits", bits}, Case{"3 channels", channels},
          Case{"rate 50", rate}, Case{"block align", align}, Case{"byte rate", byteRate}}) {
        EXPECT_EQ(AudioBuffer::Create(c.format, 4 * 100), nullptr) << c.why;
    }
    auto buffer = AudioBuffer::Create(base, 400);
    ASSERT_NE(buffer, nullptr);
    EXPECT_NE(buffer->Lock(0, 400), nullptr);
    EXPECT_NE(buffer->Lock(200, 200), nullptr);
    EXPECT_EQ(buffer->Lock(200, 201), nullptr);
    EXPECT_EQ(buffer->Lock(401, 0), nullptr);
    EXPECT_EQ(buffer->Lock(100, 0xFFFFFFFFu), nullptr);
}

// An 8-bit buffer starts as its own silence (0x80), not as the loudest negative value.
TEST(Buffers, StartSilentInTheirOwnFormat) {
    auto buffer = AudioBuffer::Create(FormatOf(PcmShape{1, 8, 44100}), 44100);
    ASSERT_NE(buffer, nullptr);
    buffer->Play(true);
    AudioMixer mixer(kStereo);
    const std::vector<int16_t> out = Pull(mixer, {buffer.get()}, 2000);
    for (int16_t sample : out) ASSERT_EQ(sample, 0);
}

}  // namespace
