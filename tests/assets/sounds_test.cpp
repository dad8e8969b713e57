// Every sound the client plays is in the run folder as RIFF WAVE PCM with a consistent format and
// its intended length; loops are long enough to be streamed and run from end to start without a
// click; effects are short, end in silence and never clip; the formats vary, so the mixer's
// conversions all get used.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "run_folder.h"

namespace asset_tests {
namespace {

using assetgen::AssetEntry;
using assetgen::AssetKind;

TEST(Sounds, EverySoundIsPcmWithAConsistentFormatAndItsLength) {
    std::set<int> bits, channels, rates;
    for (const AssetEntry& shape : ExpectedAssets(AssetKind::Sound)) {
        Sound s;
        if (!LoadSound(shape, s)) continue;
        EXPECT_EQ(s.formatTag, 1) << shape.clientPath << " is not PCM";
        EXPECT_EQ(s.blockAlign, s.channels * s.bits / 8) << shape.clientPath;
        EXPECT_EQ(s.avgBytesPerSecond, s.rate * s.blockAlign) << shape.clientPath;
        EXPECT_NEAR(s.Seconds(), shape.seconds, 1.0 / s.rate) << shape.clientPath;
        bits.insert(s.bits);
        channels.insert(s.channels);
        rates.insert(s.rate);
    }
    EXPECT_EQ(bits, (std::set<int>{8, 16}));
    EXPECT_EQ(channels, (std::set<int>{1, 2}));
    EXPECT_GE(rates.size(), 2u);
}

// The client streams sounds of 2 s or more and plays shorter ones from one buffer.
TEST(Sounds, LoopsAreStreamedAndEffectsAreShort) {
    for (const AssetEntry& shape : ExpectedAssets(AssetKind::Sound)) {
        Sound s;
        if (!LoadSound(shape, s)) continue;
        if (shape.loops) {
            EXPECT_GT(s.Seconds(), 2.0) << shape.clientPath;
        } else {
            EXPECT_LT(s.Seconds(), 2.0) << shape.clientPath;
        }
    }
}

// The largest step between neighbouring samples, for comparing the seam of a loop with it.
double LargestStep(const std::vector<double>& x) {
    double largest = 0;
    for (size_t i = 1; i < x.size(); ++i) largest = std::max(largest, std::fabs(x[i] - x[i - 1]));
    return largest;
}

TEST(Sounds, LoopsRunFromTheirEndIntoTheirStartWithoutAClick) {
    for (const AssetEntry& shape : ExpectedAssets(AssetKind::Sound)) {
        if (!shape.loops) continue;
        Sound s;
        if (!LoadSound(shape, s)) continue;
        for (const std::vector<double>& channel : s.samples) {
            const double seam = std::fabs(channel.back() - channel.front());
            // 8-bit files step by at least one quantum.
            EXPECT_LE(seam, std::max(LargestStep(channel), 2.0 / 128)) << shape.clientPath;
            // A loop that starts or ends on a jump sounds as a click, whatever the wave does
            // elsewhere: the seam is no bigger than a typical step.
            std::vector<double> steps;
            for (size_t i = 1; i < channel.size(); ++i)
                steps.push_back(std::fabs(channel[i] - channel[i - 1]));
            std::nth_element(steps.begin(), steps.begin() + long(steps.size() * 99 / 100),
                             steps.end());
            EXPECT_LE(seam, std::max(steps[steps.size() * 99 / 100], 2.0 / 128))
                << shape.clientPath;
        }
    }
}

TEST(Sounds, EffectsEndInSilenceAndNothingClips) {
    for (const AssetEntry& shape : ExpectedAssets(AssetKind::Sound)) {
        Sound s;
        if (!LoadSound(shape, s)) continue;
        for (const std::vector<double>& channel : s.samples) {
            double peak = 0;
            for (double v : channel) peak = std::max(peak, std::fabs(v));
            EXPECT_LT(peak, 0.99) << shape.clientPath << " clips";
            EXPECT_GT(peak, 0.05) << shape.clientPath << " is nearly silent";
            if (!shape.loops) {
                EXPECT_LE(std::fabs(channel.back()), 1.0 / 64) << shape.clientPath;
            }
        }
    }
}

}  // namespace
}  // namespace asset_tests
