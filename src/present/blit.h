// The copy loops behind every draw: opaque and colour-keyed rectangle copies between 32-bit pixel
// arrays. The caller has clipped the rectangle; these loops check nothing.
#pragma once

#include <cstdint>

namespace blit {

// Copies width x height pixels; pitches are in pixels.
void CopyOpaque(const uint32_t* source, int sourcePitch, uint32_t* target, int targetPitch,
                int width, int height);

// The same, leaving every target pixel whose source pixel equals `key` untouched. Branch-free per
// pixel, so its speed does not depend on the picture.
void CopyKeyed(const uint32_t* source, int sourcePitch, uint32_t* target, int targetPitch,
               int width, int height, uint32_t key);

}  // namespace blit
