// The keyed copy on x86 processors with AVX2 (this file is compiled for AVX2 and only called when
// the processor has it): blocks of 8 pixels; a row's last few pixels are its last whole block
// again, or masked loads and stores when the row is narrower than a block.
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
        for (; x + 8 <= width; x += 8) BlendBlock(source + x, target + x);
        if (x == width) return;
        if (width >= 8) {
            // The last 1 to 7 pixels as the row's last whole block: blending a pixel twice gives
            // what blending it once gave.
            BlendBlock(source + width - 8, target + width - 8);
            return;
        }
        // A row narrower than a block: stored lane by lane where not transparent.
        __m256i lanes = LaneMask(width);
        __m256i pixels = _mm256_maskload_epi32(reinterpret_cast<const int*>(source), lanes);
        __m256i store = _mm256_andnot_si256(_mm256_cmpeq_epi32(pixels, keys_), lanes);
        _mm256_maskstore_epi32(reinterpret_cast<int*>(target), store, pixels);
    }

    void Copy(const uint32_t* source, uint32_t* target, int count) const {
        if (count < 8) {
            __m256i lanes = LaneMask(count);
            __m256i pixels = _mm256_maskload_epi32(reinterpret_cast<const int*>(source), lanes);
            _mm256_maskstore_epi32(reinterpret_cast<int*>(target), lanes, pixels);
            return;
        }
        int x = 0;
        for (; x + 8 <= count; x += 8) CopyBlock(source + x, target + x);
        if (x < count) CopyBlock(source + count - 8, target + count - 8);  // overlaps, as memcpy
    }

private:
    void BlendBlock(const uint32_t* source, uint32_t* target) const {
        __m256i pixels = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(source));
        __m256i keep = _mm256_cmpeq_epi32(pixels, keys_);
        int mask = _mm256_movemask_epi8(keep);
        if (mask == -1) return;  // all transparent
        if (mask != 0) {
            __m256i old = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(target));
            pixels = _mm256_blendv_epi8(pixels, old, keep);
        }
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(target), pixels);
    }

    static void CopyBlock(const uint32_t* source, uint32_t* target) {
        __m256i pixels = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(source));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(target), pixels);
    }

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
