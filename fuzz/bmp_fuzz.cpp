// Fuzzes BMP decoding, and the colour-key run finding and keyed copy of whatever decodes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/bitmap.h"
#include "present/blit.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    platform::DecodedBitmap bitmap;
    if (!platform::DecodeBitmap(data, size, bitmap)) {
        // On failure the decoder must leave the output empty, with no pixels and zero width, or
        // the run aborts.
        if (!bitmap.pixels.empty() || bitmap.width != 0) std::abort();
        return 0;
    }
    const size_t count = static_cast<size_t>(bitmap.width) * static_cast<size_t>(bitmap.height);
    // A decoded picture must be non-empty and hold exactly width times height pixels; for example,
    // 3 by 2 needs 6.
    if (bitmap.width <= 0 || bitmap.height <= 0 || bitmap.pixels.size() != count) std::abort();
    for (uint32_t pixel : bitmap.pixels) {
        // Every pixel must fit in the low 24 bits.
        if (pixel > 0xFFFFFF) std::abort();
    }
    const uint32_t key = 0xFF00FF;
    blit::KeyedRuns runs =
        blit::FindRuns(bitmap.pixels.data(), bitmap.width, bitmap.width, bitmap.height, key);
    // The target starts filled with a value other than the key, so pixels the copy skips keep it.
    std::vector<uint32_t> target(count, 0x123456);
    blit::CopyKeyedRuns(runs, bitmap.pixels.data(), bitmap.width, 0, 0, target.data(), bitmap.width,
                        bitmap.width, bitmap.height, key);
    for (size_t i = 0; i < count; ++i) {
        // Key pixels must leave the fill untouched, and every other pixel must be copied as it is.
        uint32_t expected = bitmap.pixels[i] == key ? 0x123456 : bitmap.pixels[i];
        if (target[i] != expected) std::abort();
    }
    return 0;
}
