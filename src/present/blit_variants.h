// The instruction-set variants of the keyed copy, chosen once at start-up.
#pragma once

#include <cstdint>

#include "present/blit.h"

namespace blit {

// Each copies the rectangle at (left, top) of the picture, using `runs` when given.
#if defined(__x86_64__) || defined(__i386__)
void CopyKeyedSse2(const KeyedRuns* runs, const uint32_t* picture, int picturePitch, int left,
                   int top, uint32_t* target, int targetPitch, int width, int height, uint32_t key);
void CopyKeyedAvx2(const KeyedRuns* runs, const uint32_t* picture, int picturePitch, int left,
                   int top, uint32_t* target, int targetPitch, int width, int height, uint32_t key);
#endif

}  // namespace blit
