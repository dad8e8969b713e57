// Nearest-neighbour scaling of the 32-bit back buffer into a rectangle of the screen, for a
// present that draws into the window's own pixels.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/video.h"

namespace platform {

// The rectangle, in a target of `targetWidth` x `targetHeight`, that shows a `width` x `height`
// picture whole at the largest size that keeps its shape, centred (bars at the sides or above and
// below).
struct Letterbox {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};
Letterbox FitWhole(int width, int height, int targetWidth, int targetHeight);

class NearestScaler {
public:
    // Scales `from` whole into the `width` x `height` pixels at `to`, whose rows are `pitch` pixels
    // apart. Target pixel (x, y) takes source pixel (x * from.width / width, y * from.height /
    // height). Allocates only when the widths differ from the last call's.
    void Scale(const PixelBuffer& from, uint32_t* to, int width, int height, int pitch);

private:
    void Prepare(int fromWidth, int width);

    std::vector<int> columns_;  // the source column of each target column
    int fromWidth_ = 0;
    // The leading groups of eight target columns that one load of eight source pixels serves:
    // where each group's load starts, and each column's lane in it.
    int groups_ = 0;
    std::vector<int> bases_;
    std::vector<int> lanes_;
};

}  // namespace platform
