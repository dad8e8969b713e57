// The letterbox and the nearest-neighbour scaler: a column table made once per pair of widths,
// and each target row either gathered through it or, where it repeats the source row of the row
// above, copied from that row. Where the picture is enlarged, eight target pixels come from at
// most eight neighbouring source pixels, so on processors with AVX2 a row is gathered eight pixels
// at a time: one load and one lane permutation each.
#include "platform/pixel_scale.h"

#include <cstddef>
#include <cstring>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define VELDRUN_SCALE_AVX2 1
#endif

namespace platform {

namespace {

void GatherRow(const uint32_t* source, uint32_t* target, const int* columns, int from, int to) {
    for (int x = from; x < to; ++x) target[x] = source[columns[x]];
}

#ifdef VELDRUN_SCALE_AVX2
bool HasAvx2() {
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
}

__attribute__((target("avx2"))) void GatherGroupsAvx2(const uint32_t* source, uint32_t* target,
                                                      const int* bases, const int* lanes,
                                                      int groups) {
    for (int g = 0; g < groups; ++g) {
        const __m256i pixels =
            _mm256_loadu_si256(reinterpret_cast<const __m256i*>(source + bases[g]));
        const __m256i order = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(lanes + 8 * g));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(target + 8 * g),
                            _mm256_permutevar8x32_epi32(pixels, order));
    }
}
#endif

}  // namespace

Letterbox FitWhole(int width, int height, int targetWidth, int targetHeight) {
    if (width <= 0 || height <= 0 || targetWidth <= 0 || targetHeight <= 0) return {};
    Letterbox box;
    if (int64_t{targetWidth} * height > int64_t{targetHeight} * width) {
        box.height = targetHeight;
        box.width = static_cast<int>(int64_t{width} * targetHeight / height);
    } else {
        box.width = targetWidth;
        box.height = static_cast<int>(int64_t{height} * targetWidth / width);
    }
    box.x = (targetWidth - box.width) / 2;
    box.y = (targetHeight - box.height) / 2;
    return box;
}

void NearestScaler::Prepare(int fromWidth, int width) {
    if (static_cast<int>(columns_.size()) == width && fromWidth_ == fromWidth) return;
    columns_.resize(static_cast<size_t>(width));
    for (int x = 0; x < width; ++x) {
        columns_[static_cast<size_t>(x)] = static_cast<int>(int64_t{x} * fromWidth / width);
    }
    fromWidth_ = fromWidth;
    // The leading groups of eight whose source pixels lie within eight of the first, inside the
    // row.
    groups_ = 0;
    bases_.clear();
    lanes_.clear();
    for (int g = 0; g + 8 <= width; g += 8) {
        const int base = columns_[static_cast<size_t>(g)];
        if (columns_[static_cast<size_t>(g + 7)] - base > 7 || base + 8 > fromWidth) break;
        bases_.push_back(base);
        for (int i = 0; i < 8; ++i) lanes_.push_back(columns_[static_cast<size_t>(g + i)] - base);
        ++groups_;
    }
}

void NearestScaler::Scale(const PixelBuffer& from, uint32_t* to, int width, int height, int pitch) {
    if (from.pixels == nullptr || to == nullptr || width <= 0 || height <= 0) return;
    const size_t rowBytes = static_cast<size_t>(width) * sizeof(uint32_t);
    const bool sameWidth = width == from.width;
    if (!sameWidth) Prepare(from.width, width);
    int gathered = 0;  // target columns each row gathers eight at a time
#ifdef VELDRUN_SCALE_AVX2
    if (!sameWidth && HasAvx2()) gathered = groups_ * 8;
#endif
    int previousRow = -1;
    for (int y = 0; y < height; ++y) {
        const int sourceRow = static_cast<int>(int64_t{y} * from.height / height);
        uint32_t* target = to + static_cast<std::ptrdiff_t>(y) * pitch;
        if (sourceRow == previousRow) {
            std::memcpy(target, target - pitch, rowBytes);
            continue;
        }
        const uint32_t* source = from.pixels + static_cast<std::ptrdiff_t>(sourceRow) * from.pitch;
        if (sameWidth) {
            std::memcpy(target, source, rowBytes);
        } else {
#ifdef VELDRUN_SCALE_AVX2
            if (gathered > 0) {
                GatherGroupsAvx2(source, target, bases_.data(), lanes_.data(), groups_);
            }
#endif
            GatherRow(source, target, columns_.data(), gathered, width);
        }
        previousRow = sourceRow;
    }
}

}  // namespace platform
