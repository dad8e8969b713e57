// Copy loops. The keyed copy selects per pixel with a mask instead of a branch, 8 pixels a step,
// through the compiler's portable vector types.
#include "present/blit.h"

#include <cstring>

namespace blit {

namespace {

using Pixels4 = uint32_t __attribute__((vector_size(16)));

Pixels4 Load(const uint32_t* at) {
    Pixels4 value;
    std::memcpy(&value, at, sizeof value);
    return value;
}

void Store(uint32_t* at, Pixels4 value) {
    std::memcpy(at, &value, sizeof value);
}

// Where the source is the key the target stays, elsewhere the source is taken.
Pixels4 Select(Pixels4 source, Pixels4 target, Pixels4 key) {
    Pixels4 keep = reinterpret_cast<Pixels4>(source == key);
    return (source & ~keep) | (target & keep);
}

void KeyedRow(const uint32_t* source, uint32_t* target, int width, uint32_t key) {
    const Pixels4 keys = {key, key, key, key};
    int x = 0;
    for (; x + 8 <= width; x += 8) {
        Pixels4 low = Select(Load(source + x), Load(target + x), keys);
        Pixels4 high = Select(Load(source + x + 4), Load(target + x + 4), keys);
        Store(target + x, low);
        Store(target + x + 4, high);
    }
    for (; x < width; ++x) {
        uint32_t keep = 0u - static_cast<uint32_t>(source[x] == key);
        target[x] = (source[x] & ~keep) | (target[x] & keep);
    }
}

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
    for (int y = 0; y < height; ++y) {
        KeyedRow(source, target, width, key);
        source += sourcePitch;
        target += targetPitch;
    }
}

}  // namespace blit
