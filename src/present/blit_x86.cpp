// The keyed copy on x86 with SSE2 (every x86-64 processor has it): blocks of 4 pixels.
#if defined(__x86_64__) || defined(__i386__)

#include <emmintrin.h>

#include "present/blit_rows.h"
#include "present/blit_variants.h"

namespace blit {

namespace {

// The Blocks type that CopyKeyedRows is built on. One is made per copy with the key; Blend takes
// the rows that have no runs and Copy takes the opaque runs.
class Sse2Blocks {
public:
    explicit Sse2Blocks(uint32_t key) : key_(key), keys_(_mm_set1_epi32(static_cast<int>(key))) {}

    void Blend(const uint32_t* source, uint32_t* target, int width) const {
        int x = 0;
        for (; x + 4 <= width; x += 4) {
            __m128i pixels = _mm_loadu_si128(reinterpret_cast<const __m128i*>(source + x));
            __m128i keep = _mm_cmpeq_epi32(pixels, keys_);
            // _mm_movemask_epi8 gives one bit per byte, so four per pixel. 0xFFFF means all four
            // pixels are the key and the target block stays as it was; 0 means none are, so the
            // target is never read.
            int mask = _mm_movemask_epi8(keep);
            if (mask == 0xFFFF) continue;  // all transparent
            if (mask != 0) {
                __m128i old = _mm_loadu_si128(reinterpret_cast<const __m128i*>(target + x));
                // The key lanes keep the old target pixel and the other lanes take the source,
                // chosen with and, andnot and or.
                pixels = _mm_or_si128(_mm_andnot_si128(keep, pixels), _mm_and_si128(keep, old));
            }
            _mm_storeu_si128(reinterpret_cast<__m128i*>(target + x), pixels);
        }
        // The 0 to 3 pixels the blocks leave over: a 10-pixel row ends its loop at x = 8, so
        // pixels 8 and 9 go through the scalar select.
        KeyedTail(source, target, x, width, key_);
    }

    void Copy(const uint32_t* source, uint32_t* target, int count) const {
        int x = 0;
        for (; x + 4 <= count; x += 4) {
            __m128i pixels = _mm_loadu_si128(reinterpret_cast<const __m128i*>(source + x));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(target + x), pixels);
        }
        for (; x < count; ++x) target[x] = source[x];
    }

private:
    uint32_t key_;
    __m128i keys_;
};

}  // namespace

void CopyKeyedSse2(const KeyedRuns* runs, const uint32_t* picture, int picturePitch, int left,
                   int top, uint32_t* target, int targetPitch, int width, int height,
                   uint32_t key) {
    CopyKeyedRows<Sse2Blocks>(runs, picture, picturePitch, left, top, target, targetPitch, width,
                              height, key);
}

}  // namespace blit

#endif
