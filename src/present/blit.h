// The copy loops behind every draw: opaque and colour-keyed rectangle copies between 32-bit pixel
// arrays. The caller has clipped the rectangle; these loops check nothing.
#pragma once

#include <cstdint>
#include <vector>

namespace blit {

// The opaque runs of a keyed picture, found once when its key is set, so that rows with few long
// runs (sprites, star layers, glyphs) are copied run by run and never look at their transparent
// pixels. Rows with many short runs are marked to be blended block by block instead.
struct KeyedRuns {
    struct Run {
        int start;
        int length;
    };
    std::vector<Run> runs;           // row after row, left to right
    std::vector<uint32_t> rowFirst;  // per row, its first run; one more entry at the end
    std::vector<uint8_t> byRuns;     // per row, 1 when copying its runs beats blending it
    int width = 0;
    int height = 0;
};

// Finds the runs of pixels that differ from `key`.
KeyedRuns FindRuns(const uint32_t* pixels, int pitch, int width, int height, uint32_t key);

// Copies width x height pixels; pitches are in pixels.
void CopyOpaque(const uint32_t* source, int sourcePitch, uint32_t* target, int targetPitch,
                int width, int height);

// The same, leaving every target pixel whose source pixel equals `key` untouched. Branch-free per
// pixel, so its speed does not depend on the picture.
void CopyKeyed(const uint32_t* source, int sourcePitch, uint32_t* target, int targetPitch,
               int width, int height, uint32_t key);

// The same copy of the picture's rectangle at (left, top), width x height, helped by the picture's
// runs (which must have been found for these pixels with this key). `picture` is the picture's
// first pixel, not the rectangle's.
void CopyKeyedRuns(const KeyedRuns& runs, const uint32_t* picture, int picturePitch, int left,
                   int top, uint32_t* target, int targetPitch, int width, int height, uint32_t key);

}  // namespace blit
