// RECT: the rectangle of every drawing call and hit test, in screen (or world) pixels.
#pragma once

struct RECT {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};
