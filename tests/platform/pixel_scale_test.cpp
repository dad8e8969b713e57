// The present's scaler: every target pixel is the nearest source pixel by the stated rule, for
// enlargements (the eight-pixel gather and its scalar edges), the same size and reductions, and
// nothing outside the target rectangle is written; the letterbox keeps the picture's shape.
#include "platform/pixel_scale.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct ScaleCase {
    int fromWidth, fromHeight, width, height;
};

TEST(NearestScaler, EveryPixelIsTheNearestSourcePixelAndNothingElseIsWritten) {
    const ScaleCase cases[] = {
        {800, 600, 1024, 768},  // the usual full screen
        {800, 600, 800, 600},   // a window of the picture's own size
        {800, 600, 640, 480},   // a small screen
        {13, 7, 37, 21},        // widths that leave a scalar tail after the groups of eight
        {8, 2, 9, 3},           // a group that would load past the source row's end
        {5, 5, 1, 1},
    };
    constexpr int kMargin = 3;  // target pixels around the rectangle that must stay untouched
    constexpr uint32_t kUntouched = 0xDEADBEEF;
    platform::NearestScaler scaler;
    for (const ScaleCase& c : cases) {
        for (int repeat = 0; repeat < 2; ++repeat) {  // the second call reuses the column table
            std::vector<uint32_t> source(static_cast<size_t>(c.fromWidth * c.fromHeight));
            for (size_t i = 0; i < source.size(); ++i) source[i] = static_cast<uint32_t>(i + 1);
            const platform::PixelBuffer from{source.data(), c.fromWidth, c.fromHeight, c.fromWidth};
            const int pitch = c.width + 2 * kMargin;
            std::vector<uint32_t> target(static_cast<size_t>(pitch * (c.height + 2 * kMargin)),
                                         kUntouched);
            scaler.Scale(from, target.data() + kMargin * pitch + kMargin, c.width, c.height, pitch);
            int wrong = 0;
            for (int y = 0; y < c.height + 2 * kMargin; ++y) {
                for (int x = 0; x < pitch; ++x) {
                    const int tx = x - kMargin;
                    const int ty = y - kMargin;
                    const bool inside = tx >= 0 && ty >= 0 && tx < c.width && ty < c.height;
                    const uint32_t expected = inside
                                                  ? source[static_cast<size_t>(
                                                        ty * c.fromHeight / c.height * c.fromWidth +
                                                        tx * c.fromWidth / c.width)]
                                                  : kUntouched;
                    if (target[static_cast<size_t>(y * pitch + x)] != expected) ++wrong;
                }
            }
            EXPECT_EQ(wrong, 0) << c.fromWidth << "x" << c.fromHeight << " to " << c.width << "x"
                                << c.height << ", call " << repeat + 1;
        }
    }
}

TEST(Letterbox, FitsThePictureWholeAndCentred) {
    const struct {
        int targetWidth, targetHeight;
        platform::Letterbox expected;
    } cases[] = {
        {1024, 768, {0, 0, 1024, 768}},
        {1920, 1080, {240, 0, 1440, 1080}},  // bars at the sides
        {1280, 1024, {0, 32, 1280, 960}},    // bars above and below
        {0, 768, {0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        const platform::Letterbox box = platform::FitWhole(800, 600, c.targetWidth, c.targetHeight);
        EXPECT_EQ(box.x, c.expected.x) << c.targetWidth << "x" << c.targetHeight;
        EXPECT_EQ(box.y, c.expected.y) << c.targetWidth << "x" << c.targetHeight;
        EXPECT_EQ(box.width, c.expected.width) << c.targetWidth << "x" << c.targetHeight;
        EXPECT_EQ(box.height, c.expected.height) << c.targetWidth << "x" << c.targetHeight;
    }
}

}  // namespace
