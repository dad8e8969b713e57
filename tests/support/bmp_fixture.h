// BMP files built in memory for tests: any of the depths the loader takes, bottom-up or top-down.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace testing_support {

struct BmpShape {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;  // XRGB, rows top to bottom
    int bitsPerPixel =
        24;  // 1, 4 and 8 with a palette of the picture's colours; 16 (5-6-5), 24, 32
    bool topDown = false;
};

// The bytes of a BMP file holding the picture. Palette depths need at most 2^bits colours; 16-bit
// keeps the top 5, 6 and 5 bits of red, green and blue.
std::string MakeBmp(const BmpShape& shape);

// A picture of one colour.
std::string MakeSolidBmp(int width, int height, uint32_t color);

}  // namespace testing_support
