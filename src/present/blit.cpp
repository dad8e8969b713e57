// Copy loops. The keyed copy goes row by row. A row with few opaque runs (found when the key was
// set) is copied run by run, never looking at its transparent pixels. Any other row is blended in
// blocks: a block whose pixels are all transparent is skipped, an opaque one stored whole, a mixed
// one blended through a compare mask. There is no branch per pixel: the one branch per block
// follows the picture's runs, and for random noise nearly every block is mixed, so it stays
// predictable. On x86 the blocks are 8 pixels wide with AVX2 (chosen at start-up when the
// processor has it) and 4 wide with SSE2; elsewhere a plain loop selects by mask.
#include "present/blit.h"

#include <cstring>

#include "present/blit_rows.h"
#include "present/blit_variants.h"

namespace blit {

namespace {

using KeyedCopyFunction = void (*)(const KeyedRuns*, const uint32_t*, int, int, int, uint32_t*, int,
                                   int, int, uint32_t);

#if defined(__x86_64__) || defined(__i386__)

KeyedCopyFunction ChooseKeyedCopy() {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") ? CopyKeyedAvx2 : CopyKeyedSse2;
}

#else

class PlainBlocks {
public:
    explicit PlainBlocks(uint32_t key) : key_(key) {}
    void Blend(const uint32_t* source, uint32_t* target, int width) const {
        KeyedTail(source, target, 0, width, key_);
    }
    void Copy(const uint32_t* source, uint32_t* target, int count) const {
        std::memcpy(target, source, static_cast<size_t>(count) * sizeof(uint32_t));
    }

private:
    uint32_t key_;
};

void CopyKeyedPlain(const KeyedRuns* runs, const uint32_t* picture, int picturePitch, int left,
                    int top, uint32_t* target, int targetPitch, int width, int height,
                    uint32_t key) {
    CopyKeyedRows<PlainBlocks>(runs, picture, picturePitch, left, top, target, targetPitch, width,
                               height, key);
}

KeyedCopyFunction ChooseKeyedCopy() {
    return CopyKeyedPlain;
}

#endif

const KeyedCopyFunction keyedCopy = ChooseKeyedCopy();

}  // namespace

void CopyOpaque(const uint32_t* source, int sourcePitch, uint32_t* target, int targetPitch,
                int width, int height) {
    size_t rowBytes = static_cast<size_t>(width) * sizeof(uint32_t);
    for (int y = 0; y < height; ++y) {
        std::memcpy(target, source, rowBytes);
        source += sourcePitch;
        target += targetPitch;
    }
}

void CopyKeyed(const uint32_t* source, int sourcePitch, uint32_t* target, int targetPitch,
               int width, int height, uint32_t key) {
    keyedCopy(nullptr, source, sourcePitch, 0, 0, target, targetPitch, width, height, key);
}

KeyedRuns FindRuns(const uint32_t* pixels, int pitch, int width, int height, uint32_t key) {
    KeyedRuns found;
    found.width = width;
    found.height = height;
    found.rowFirst.reserve(static_cast<size_t>(height) + 1);
    found.byRuns.reserve(static_cast<size_t>(height));
    for (int y = 0; y < height; ++y) {
        const uint32_t* row = pixels + static_cast<size_t>(y) * pitch;
        size_t first = found.runs.size();
        found.rowFirst.push_back(static_cast<uint32_t>(first));
        for (int x = 0; x < width;) {
            while (x < width && row[x] == key) ++x;
            int start = x;
            while (x < width && row[x] != key) ++x;
            if (x > start) found.runs.push_back(KeyedRuns::Run{start, x - start});
        }
        // A run costs about as much as blending 16 pixels in blocks.
        size_t count = found.runs.size() - first;
        found.byRuns.push_back(count * 16 <= static_cast<size_t>(width) ? 1 : 0);
    }
    found.rowFirst.push_back(static_cast<uint32_t>(found.runs.size()));
    return found;
}

void CopyKeyedRuns(const KeyedRuns& runs, const uint32_t* picture, int picturePitch, int left,
                   int top, uint32_t* target, int targetPitch, int width, int height,
                   uint32_t key) {
    keyedCopy(&runs, picture, picturePitch, left, top, target, targetPitch, width, height, key);
}

}  // namespace blit
