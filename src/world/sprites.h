// The drawing records of the world: a body and turret pair of rotation strips for every agent, and
// an animation over a strip of frames for every map item. Both refer to images held by the
// display's sprite cache and only compute rectangles: nothing is allocated per frame.
#pragma once

#include <cstdint>

#include "present/image.h"
#include "present/rect.h"

// The sprite cache's image for a file name (the exact string is the key); none when the display
// has no cache or the file does not load.
const Image* AcquireSprite(const char* path);

// Number of rotation frames in a strip; frame f points at f x 11.25 degrees.
constexpr int RotationFrameCount = 32;

// The rotation frame 0..31 for a heading in degrees (0 along +x, 90 along +y).
int RotationFrame(float angle);

// Frame f of a strip of square frames of the image's width, stacked from the top.
RECT RotationFrameRect(const Image& strip, int frame);

struct SpritePair {
    const Image* body = nullptr;  // entries of the sprite cache; none when not acquired
    const Image* turret = nullptr;

    // Draws the body frame for bodyAngle with its top-left corner at (x, y) and the turret frame
    // for turretAngle centred on it, both clipped to clip and keyed. Draws nothing and returns
    // false when either image is missing.
    bool Draw(float bodyAngle, float turretAngle, int32_t x, int32_t y, const RECT& clip) const;
};

struct SpriteAnimation {
    const Image* image = nullptr;  // an entry of the sprite cache; none when not acquired
    float frameTime = 0.07f;
    uint8_t frame = 0;
    uint8_t frameCount = 8;
    bool loop = true;
    int32_t frameWidth = 20;
    int32_t frameHeight = 20;
    float elapsed = 0.0f;

    // Moves on by dt seconds and hands back the image and the source rectangle of the current
    // frame. The frame moves on even without an image; false then tells the caller that there is
    // nothing to draw (also for an animation without frames).
    bool Advance(float dt, const Image** outImage, RECT* outSource);
};
