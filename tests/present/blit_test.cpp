// The copy loops against a plain per-pixel copy, for every width around the 8-pixel step.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "present/blit.h"

namespace {

TEST(Blit, KeyedAndOpaqueCopiesMatchAPlainLoopAtEveryWidth) {
    std::mt19937 random(7);
    const uint32_t key = 0xFF00FF;
    for (int width = 1; width <= 37; ++width) {
        const int height = 3;
        const int sourcePitch = width + 5;
        const int targetPitch = 50;
        std::vector<uint32_t> source(static_cast<size_t>(sourcePitch) * height);
        for (uint32_t& p : source) p = (random() & 1) ? key : (random() & 0xFFFFFF);
        std::vector<uint32_t> target(static_cast<size_t>(targetPitch) * height);
        for (uint32_t& p : target) p = random() & 0xFFFFFF;

        std::vector<uint32_t> keyed = target;
        std::vector<uint32_t> opaque = target;
        std::vector<uint32_t> expectedKeyed = target;
        std::vector<uint32_t> expectedOpaque = target;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                uint32_t s = source[static_cast<size_t>(y) * sourcePitch + x];
                size_t at = static_cast<size_t>(y) * targetPitch + x;
                if (s != key) expectedKeyed[at] = s;
                expectedOpaque[at] = s;
            }
        }
        blit::CopyKeyed(source.data(), sourcePitch, keyed.data(), targetPitch, width, height, key);
        blit::CopyOpaque(source.data(), sourcePitch, opaque.data(), targetPitch, width, height);
        ASSERT_EQ(keyed, expectedKeyed) << "width " << width;
        ASSERT_EQ(opaque, expectedOpaque) << "width " << width;
    }
}

}  // namespace
