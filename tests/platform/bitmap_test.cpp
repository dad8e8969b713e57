// BMP decoding: every depth gives the same XRGB pixels with magenta exactly 0xFF00FF; files that
// are not usable BMPs are refused.
#include "platform/bitmap.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/bmp_fixture.h"

namespace {

using testing_support::BmpShape;
using testing_support::MakeBmp;

// Colours that survive every depth unchanged, 5-6-5 included: magenta, black, red, blue.
const std::vector<uint32_t> kPicture = {0xFF00FF, 0x000000, 0xFF0000, 0x0000FF, 0xFF00FF, 0x000000};

struct DepthCase {
    int bits;
    bool topDown;
};

// Gives each parameter a readable name in test output, such as "24 bits, top-down".
void PrintTo(const DepthCase& c, std::ostream* out) {
    *out << c.bits << " bits" << (c.topDown ? ", top-down" : "");
}

class BitmapDepths : public ::testing::TestWithParam<DepthCase> {};

TEST_P(BitmapDepths, DecodesToTheSamePixels) {
    BmpShape shape;
    shape.width = 3;
    shape.height = 2;
    shape.bitsPerPixel = GetParam().bits;
    shape.topDown = GetParam().topDown;
    shape.pixels = kPicture;
    // A 1-bit file holds two colours, so every colour other than magenta becomes black.
    if (shape.bitsPerPixel == 1) {  // two colours only
        for (uint32_t& p : shape.pixels) p = p == 0xFF00FF ? 0xFF00FF : 0x000000;
    }
    std::string file = MakeBmp(shape);
    platform::DecodedBitmap bitmap;
    ASSERT_TRUE(platform::DecodeBitmap(file.data(), file.size(), bitmap));
    EXPECT_EQ(bitmap.width, 3);
    EXPECT_EQ(bitmap.height, 2);
    // Bottom-up and top-down files must give the same list of pixels, so the decoder returns rows
    // in one order whichever order the file stores.
    EXPECT_EQ(bitmap.pixels, shape.pixels);
}

// Every depth is tested bottom-up, and 24 bits is tested top-down as well.
INSTANTIATE_TEST_SUITE_P(AllDepths, BitmapDepths,
                         ::testing::Values(DepthCase{1, false}, DepthCase{4, false},
                                           DepthCase{8, false}, DepthCase{16, false},
                                           DepthCase{24, false}, DepthCase{32, false},
                                           DepthCase{24, true}));

TEST(Bitmap, NearMagentaStaysDistinctFromTheKey) {
    BmpShape shape;
    shape.width = 2;
    shape.height = 1;
    // A colour one step of red away from magenta must come back as itself, not be changed into the
    // key colour.
    shape.pixels = {0xFF00FF, 0xFE00FF};
    std::string file = MakeBmp(shape);
    platform::DecodedBitmap bitmap;
    ASSERT_TRUE(platform::DecodeBitmap(file.data(), file.size(), bitmap));
    EXPECT_EQ(bitmap.pixels[0], 0xFF00FFu);
    EXPECT_EQ(bitmap.pixels[1], 0xFE00FFu);
}

TEST(Bitmap, RefusesWhatIsNotAUsableBmp) {
    std::string good = testing_support::MakeSolidBmp(4, 4, 0x123456);
    std::string huge = good;
    // Offsets 18 to 21 hold the width in the standard BMP info header.
    huge[18] = huge[19] = huge[20] = 0x7F;  // width about 8 million
    std::string truncated = good.substr(0, good.size() - 20);
    std::string zeroWide = good;
    // Zeroing all four width bytes gives a width of 0.
    zeroWide[18] = zeroWide[19] = zeroWide[20] = zeroWide[21] = 0;
    const std::string cases[] = {"",   "BM",      "not a bitmap at all, just some words",
                                 huge, truncated, zeroWide};
    for (const std::string& file : cases) {
        platform::DecodedBitmap bitmap;
        // The width is set beforehand, so the checks show that a failed decode resets it to 0 and
        // leaves no pixels.
        bitmap.width = 99;
        EXPECT_FALSE(platform::DecodeBitmap(file.data(), file.size(), bitmap)) << file.size();
        EXPECT_EQ(bitmap.width, 0);
        EXPECT_TRUE(bitmap.pixels.empty());
    }
}

TEST(Bitmap, MissingFileDoesNotLoad) {
    platform::DecodedBitmap bitmap;
    // A path that does not exist does not load.
    EXPECT_FALSE(platform::LoadBitmapFile("/nonexistent/veldrun/none.bmp", bitmap));
}

}  // namespace
