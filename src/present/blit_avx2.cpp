// The keyed copy on x86 processors with AVX2 (this file is compiled for AVX2 and only called when
// the processor has it): blocks of 8 pixels, and masked loads and stores for the last few.
#if defined(__x86_64__) || defined(__i386__)

#include <immintrin.h>

#include "present/blit_rows.h"
#include "present/blit_variants.h"

namespace blit {

namespace {

// Lanes below `count` (0 to 8) set.
__m256i LaneMask(int count) {
    return _mm256_cmpgt_epi32(_mm256_set1_epi32(count), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
}

class Avx2Blocks {
public:
    explicit Avx2Blocks(uint32_t key) : keys_(_mm256_set1_epi32(static_cast<int>(key))) {}

    void Blend(const uint32_t* source, uint32_t* target, int width) const {
        int x = 0;
        for (; x + 8 <= width; x += 8) {
            __m256i pixels = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(source + x));
            __m256i keep = _mm256_cmpeq_epi32(pixels, keys_);
            int mask = _mm256_movemask_epi8(keep);
            if (mask == -1) continue;  // all transparent
            if (mask != 0) {
                __m256i old = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(target + x));
                pixels = _mm256_blendv_epi8(pixels, old, keep);
            }
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(target + x), pixels);
        }
        if (x == width) return;
        // The last 1 to 7 pixels: stored where they are in the row and not transparent.
        __m256i lanes = LaneMask(width - x);
        auto* from = reinterpret_cast<const int*>(source + x);
        __m256i pixels = _mm256_maskload_epi32(from, lanes);
        __m256i store = _mm256_andnot_si256(_mm256_cmpeq_epi32(pixels, keys_), lanes);
        _mm256_maskstore_epi32(reinterpret_cast<int*>(target + x), store, pixels);
    }

    void Copy(const uint32_t* source, uint32_t* target, int count) const {
        int x = 0;
        for (; x + 8 <= count; x += 8) {
            __m256i pixels = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(source + x));
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(target + x), pixels);
        }
        if (x == count) return;
        __m256i lanes = LaneMask(count - x);
        __m256i pixels = _mm256_maskload_epi32(reinterpret_cast<const int*>(source + x), lanes);
        _mm256_maskstore_epi32(reinterpret_cast<int*>(target + x), lanes, pixels);
    }

private:
    __m256i keys_;
};

}  // namespace

void CopyKeyedAvx2(const KeyedRuns* runs, const uint32_t* picture, int picturePitch, int left,
                   int top, uint32_t* target, int targetPitch, int width, int height,
                   uint32_t key) {
    CopyKeyedRows<Avx2Blocks>(runs, picture, picturePitch, left, top, target, targetPitch, width,
                              height, key);
}

}  // namespace blit

#endif
