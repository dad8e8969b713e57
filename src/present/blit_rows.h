// The keyed copy's row loop, shared by the instruction-set variants of the copy loops. Each file
// that includes it compiles its own private copy (everything here has internal linkage), so a
// variant built for AVX2 never lends its code to another.
#pragma once

#include "present/blit.h"

namespace blit {
namespace {

// The mask select, pixel by pixel, for what a block loop leaves over.
inline void KeyedTail(const uint32_t* source, uint32_t* target, int from, int width, uint32_t key) {
    for (int x = from; x < width; ++x) {
        uint32_t keep = 0u - static_cast<uint32_t>(source[x] == key);
        target[x] = (source[x] & ~keep) | (target[x] & keep);
    }
}

// The rectangle at (left, top) of the picture, width x height, onto the target. Rows that `runs`
// (when given) marks are copied run by run with Blocks::Copy; the others are blended whole with
// Blocks::Blend.
template <typename Blocks>
inline void CopyKeyedRows(const KeyedRuns* runs, const uint32_t* picture, int picturePitch,
                          int left, int top, uint32_t* target, int targetPitch, int width,
                          int height, uint32_t key) {
    const Blocks blocks(key);
    const int right = left + width;
    for (int y = 0; y < height; ++y, target += targetPitch) {
        const int row = top + y;
        const uint32_t* pixels = picture + static_cast<size_t>(row) * picturePitch;
        if (runs == nullptr || !runs->byRuns[row]) {
            blocks.Blend(pixels + left, target, width);
            continue;
        }
        const KeyedRuns::Run* run = runs->runs.data() + runs->rowFirst[row];
        const KeyedRuns::Run* end = runs->runs.data() + runs->rowFirst[row + 1];
        for (; run != end && run->start < right; ++run) {
            int from = run->start > left ? run->start : left;
            int to = run->start + run->length < right ? run->start + run->length : right;
            if (to > from) blocks.Copy(pixels + from, target + (from - left), to - from);
        }
    }
}

}  // namespace
}  // namespace blit
