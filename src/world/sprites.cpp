// Rotation frames, drawing an agent's two strips, and stepping an item's animation.
#include "world/sprites.h"

#include <algorithm>
#include <cmath>

#include "present/display.h"

namespace {

// 32 / 360 in single precision.
constexpr float kFramesPerDegree = 0.08888889f;

int32_t ClampToInt(int64_t value) {
    return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

}  // namespace

const Image* AcquireSprite(const char* path) {
    if (TheDisplay.imageCache == nullptr) return nullptr;
    CachedImage* entry = TheDisplay.imageCache->Acquire(path);
    return entry != nullptr ? &entry->image : nullptr;
}

int RotationFrame(float angle) {
    // Headings come from the server as any whole number: bring them into one turn first (which
    // changes nothing for 0..360), so the frame is always 0..31.
    if (!(angle >= 0.0f && angle <= 360.0f)) {
        angle = std::isfinite(angle) ? std::fmod(angle, 360.0f) : 0.0f;
        if (angle < 0.0f) angle += 360.0f;
    }
    float a = angle + 5.75f;
    if (a > 352.0f) a = 0.0f;
    return static_cast<int>(a * kFramesPerDegree);
}

RECT RotationFrameRect(const Image& strip, int frame) {
    const int size = strip.width;
    return RECT{0, frame * size, size, frame * size + size};
}

bool SpritePair::Draw(float bodyAngle, float turretAngle, int32_t x, int32_t y,
                      const RECT& clip) const {
    if (body == nullptr || turret == nullptr) return false;
    const RECT bodySource = RotationFrameRect(*body, RotationFrame(bodyAngle));
    TheDisplay.DrawImageRect(body, x, y, &clip, &bodySource, true);
    const int32_t half = turret->width / 2;
    const RECT turretSource = RotationFrameRect(*turret, RotationFrame(turretAngle));
    TheDisplay.DrawImageRect(turret, ClampToInt(int64_t{x} + half), ClampToInt(int64_t{y} + half),
                             &clip, &turretSource, true);
    return true;
}

bool SpriteAnimation::Advance(float dt, const Image** outImage, RECT* outSource) {
    const float t = dt + elapsed;
    // Only the low 8 bits of the whole number of frame times count.
    const double frames = std::trunc(static_cast<double>(t / frameTime));
    double low = std::isfinite(frames) ? std::fmod(frames, 256.0) : 0.0;
    if (low < 0.0) low += 256.0;
    const unsigned q = static_cast<unsigned>(low);
    elapsed = std::fmod(t, frameTime);
    if (frameCount == 0) return false;
    if (!loop && frame + q >= frameCount) {
        frame = static_cast<uint8_t>(frameCount - 1);
    } else {
        frame = static_cast<uint8_t>((frame + q) % 256 % frameCount);
    }
    *outImage = image;
    *outSource = RECT{0, frame * frameHeight, frameWidth, frame * frameHeight + frameHeight};
    return image != nullptr;
}
