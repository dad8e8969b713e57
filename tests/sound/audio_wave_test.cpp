// The WAV walk on untrusted files: malformed files are refused (by the walk, read in an exactly
// sized copy so that any read past the end is caught, and by the sound system, which caches nothing
// and plays nothing); well-formed variants are found.
#include "present/audio_wave.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "sound_fixture.h"
#include "wave_builder.h"

namespace {

using namespace sound_testing;

// The winning format chunk of every accepted file carries this shape, since IsFound compares rate,
// byte rate, block align and bits against it.
const PcmShape kShape{1, 16, 22050};

// The hand-written RIFF sizes below count this as 24 bytes, and count Data() with its default 64
// bytes as 72.
std::string Fmt() {
    return Chunk("fmt ", FormatBody(kShape));
}
std::string Data(size_t bytes = 64) {
    return Chunk("data", std::string(bytes, '\x10'));
}

bool Walk(const std::string& file, WaveLayout& layout) {
    // Exactly the file's bytes on the heap: a read past them is an error under the sanitizers.
    auto copy = std::make_unique<uint8_t[]>(file.size());
    std::copy(file.begin(), file.end(), copy.get());
    // The walk gets the exact length, so the only end it can check against is the heap copy's own.
    return WalkWave(copy.get(), file.size(), layout);
}

struct Malformed {
    const char* name;
    std::string file;
};

// RIFF sizes are written out where a case depends on them: 4 + 24 + 72 covers the WAVE tag and
// both chunks. 4 + 24 + 8 + 10 reaches only 10 of the LIST chunk's 20 bytes, and 4 + 24 + 8 + 32
// reaches half of the 64 data bytes. 0xFFFFFFF8 plus 8 is exactly 2^32, which wraps to 0 in 32-bit
// arithmetic.
Malformed Cases[] = {
    {"Empty", ""},
    {"ShorterThanTheHeader", "RIFF" + Le32(4) + "WAV"},
    {"NotRiff", "RIFX" + Le32(4 + 24 + 72) + "WAVE" + Fmt() + Data()},
    {"NotWave", "RIFF" + Le32(4 + 24 + 72) + "AVI " + Fmt() + Data()},
    {"RiffSizeBelowFour", Riff(2, Fmt() + Data())},
    {"NoDataChunk", Riff(Fmt())},
    {"NoFormatChunk", Riff(Data())},
    {"DataBeforeFormat", Riff(Data() + Fmt())},
    {"ChunkHeaderCutShort", Riff(Fmt() + "dat")},
    {"FormatPastTheFile", Riff(Chunk("fmt ", 400, FormatBody(kShape)))},
    {"ChunkPastTheRiffSize",
     Riff(4 + 24 + 8 + 10, Fmt() + Chunk("LIST", std::string(20, 'x')) + Data())},
    {"OtherChunkPastTheFile", Riff(Fmt() + Chunk("LIST", 5000, "ab"))},
    {"ChunkSizeNearFourGigabytes", Riff(Chunk("LIST", 0xFFFFFFF8u, "") + Fmt() + Data())},
    {"DataPastTheFile", Riff(Fmt() + Chunk("data", 1000, std::string(64, '\x10')))},
    {"DataPastTheRiffSize", Riff(4 + 24 + 8 + 32, Fmt() + Data(64))},
    {"FormatBodyTooShort", Riff(Chunk("fmt ", FormatBody(kShape).substr(0, 14)) + Data())},
    {"ExtendedFormatWithoutExtraSize",
     Riff(Chunk("fmt ", FormatBody(2, 1, 22050, 11155, 256, 4)) + Data())},
    {"ExtraDataPastTheFormatBody",
     Riff(Chunk("fmt ", FormatBody(2, 1, 22050, 11155, 256, 4) + Le16(32) + "abcd") + Data())},
    {"ZeroByteRate", Riff(Chunk("fmt ", FormatBody(1, 1, 22050, 0, 2, 16)) + Data())},
    {"ZeroBlockAlign", Riff(Chunk("fmt ", FormatBody(1, 1, 22050, 44100, 0, 16)) + Data())},
};

// Reuses the sound-system fixture, so each bad file is also written to disk and fed to Play and
// Preload, not only to the walk.
class MalformedWave : public SoundSystemTest, public ::testing::WithParamInterface<Malformed> {};

// Zero samples and voices afterwards show that a refused file leaves nothing cached and nothing
// playing.
TEST_P(MalformedWave, IsRefused) {
    WaveLayout layout;
    EXPECT_FALSE(Walk(GetParam().file, layout));
    dir_.WriteFile("sounds/bad.wav", GetParam().file);
    EXPECT_EQ(TheSoundSystem.Play("sounds/bad.wav"), nullptr);
    EXPECT_FALSE(TheSoundSystem.Preload("sounds/bad.wav"));
    EXPECT_EQ(SampleCount(), 0);
    EXPECT_EQ(VoiceCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Files, MalformedWave, ::testing::ValuesIn(Cases),
                         [](const auto& info) { return std::string(info.param.name); });

struct WellFormed {
    const char* name;
    std::string file;
    uint32_t dataSize;
};

// LaterFormatWins passes only if the second format chunk, carrying kShape, replaces the first 8000
// Hz one. Two cases accept sizes that reach past the file, because the walk never needs the bytes
// they claim: the junk chunk's 999 after the data, and a RIFF size of 100000.
WellFormed Accepted[] = {
    {"Plain", Riff(Fmt() + Data(64)), 64},
    {"OtherChunksSkipped", Riff(Chunk("LIST", "info") + Fmt() + Chunk("fact", "1234") + Data(32)),
     32},
    {"ChunksAfterDataIgnored", Riff(Fmt() + Data(16) + Chunk("junk", 999, "")), 16},
    {"LaterFormatWins", Riff(Chunk("fmt ", FormatBody(1, 2, 8000, 32000, 4, 16)) + Fmt() + Data(8)),
     8},
    {"EmptyData", Riff(Fmt() + Data(0)), 0},
    {"RiffSizePastTheFileWithChunksInside", Riff(100000, Fmt() + Data(64)), 64},
    {"ExtendedFormatWithItsExtraData",
     Riff(Chunk("fmt ", FormatBody(kShape) + Le16(2) + "ab") + Data(64)), 64},
};

class WellFormedWave : public ::testing::TestWithParam<WellFormed> {};

// Channels are not compared, and the data pointer is only checked for being set.
TEST_P(WellFormedWave, IsFound) {
    const std::string& file = GetParam().file;
    WaveLayout layout;
    ASSERT_TRUE(Walk(file, layout));
    EXPECT_EQ(layout.dataSize, GetParam().dataSize);
    EXPECT_EQ(layout.format.samplesPerSec, kShape.rate);
    EXPECT_EQ(layout.format.avgBytesPerSec, kShape.ByteRate());
    EXPECT_EQ(layout.format.blockAlign, kShape.BlockAlign());
    EXPECT_EQ(layout.format.bitsPerSample, kShape.bits);
    ASSERT_NE(layout.data, nullptr);
}

INSTANTIATE_TEST_SUITE_P(Files, WellFormedWave, ::testing::ValuesIn(Accepted),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
