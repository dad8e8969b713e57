// The copy loops against a plain per-pixel copy, for every width around the 8-pixel step.
#include "present/blit.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

// Widths 1 to 37 cover every remainder modulo 8 several times; both pitches exceed the width, so
// pixels past each row's width must stay as they were.
TEST(Blit, KeyedAndOpaqueCopiesMatchAPlainLoopAtEveryWidth) {
    // A fixed seed keeps the random pictures the same on every run.
    std::mt19937 random(7);
    const uint32_t key = 0xFF00FF;
    for (int width = 1; width <= 37; ++width) {
        const int height = 3;
        const int sourcePitch = width + 5;
        const int targetPitch = 50;
        std::vector<uint32_t> source(static_cast<size_t>(sourcePitch) * height);
        // About half the source pixels are the key; the rest are random 24-bit colours.
        for (uint32_t& p : source) p = (random() & 1) ? key : (random() & 0xFFFFFF);
        std::vector<uint32_t> target(static_cast<size_t>(targetPitch) * height);
        for (uint32_t& p : target) p = random() & 0xFFFFFF;

        std::vector<uint32_t> keyed = target;
        std::vector<uint32_t> opaque = target;
        // The expected buffers start as copies of the same target, so any pixel either copy loop
        // should not touch compares equal only if it was left alone.
        std::vector<uint32_t> expectedKeyed = target;
        std::vector<uint32_t> expectedOpaque = target;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                uint32_t s = source[static_cast<size_t>(y) * sourcePitch + x];
                size_t at = static_cast<size_t>(y) * targetPitch + x;
                // The keyed copy leaves the target pixel wherever the source holds the key; the
                // opaque copy writes every pixel.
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

// The runs are found once for the whole picture and then reused for 200 random sub-rectangles, so
// CopyKeyedRuns must cut them to any rectangle it is given.
TEST(Blit, CopyByRunsMatchesAPlainLoopForAnyRectangle) {
    std::mt19937 random(11);
    const uint32_t key = 0xFF00FF;
    const int width = 70, height = 24;
    // Rows of every kind: all transparent, all opaque, one blob, sparse dots, noise.
    std::vector<uint32_t> picture(static_cast<size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            bool opaque = false;
            // y % 5 picks one of five row kinds, and 24 rows give each kind at least four times.
            switch (y % 5) {
                case 0:
                    opaque = false;
                    break;
                case 1:
                    opaque = true;
                    break;
                case 2:
                    opaque = x > 20 && x < 50;
                    break;
                case 3:
                    opaque = random() % 40 == 0;
                    break;
                default:
                    opaque = random() % 2 == 0;
                    break;
            }
            picture[static_cast<size_t>(y) * width + x] = opaque ? (random() & 0xFFFFFF) : key;
        }
    }
    blit::KeyedRuns runs = blit::FindRuns(picture.data(), width, width, height, key);
    for (int trial = 0; trial < 200; ++trial) {
        // w stays within width − left and h within height − top, so a rectangle never passes the
        // picture's edge; for example left 65 allows w from 1 to 5.
        int left = static_cast<int>(random() % width);
        int top = static_cast<int>(random() % height);
        int w = 1 + static_cast<int>(random() % (width - left));
        int h = 1 + static_cast<int>(random() % (height - top));
        const int targetPitch = 80;
        // The rectangle is drawn at the target's origin; rows are 80 wide against 70 in the
        // picture, and 0x123456 marks pixels that must stay unwritten.
        std::vector<uint32_t> target(static_cast<size_t>(targetPitch) * height, 0x123456);
        std::vector<uint32_t> expected = target;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                uint32_t s = picture[static_cast<size_t>(top + y) * width + left + x];
                if (s != key) expected[static_cast<size_t>(y) * targetPitch + x] = s;
            }
        }
        blit::CopyKeyedRuns(runs, picture.data(), width, left, top, target.data(), targetPitch, w,
                            h, key);
        ASSERT_EQ(target, expected) << left << "," << top << " " << w << "x" << h;
    }
}

}  // namespace
