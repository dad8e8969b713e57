// The rectangle test and the aiming angle of the world: plain arithmetic, shared with the server.
#pragma once

#include <cstdint>

#include "present/rect.h"

// True when the rectangles meet; rectangles that only touch overlap.
bool RectsOverlap(const RECT& a, const RECT& b);

// The angle of the vector from (fromX, fromY) to (toX, toY) as seen on the screen (y grows
// downwards, angles grow counter-clockwise), in radians in [0, 2 pi), computed in single
// precision. Stored in *result as well as returned. A point to itself gives pi / 2.
float AngleBetween(float* result, int32_t fromX, int32_t fromY, int32_t toX, int32_t toY);
