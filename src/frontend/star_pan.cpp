// The star field's scroll.
#include "frontend/star_pan.h"

#include <cmath>

void StarPan::Follow(float delta) {
    float dx = static_cast<float>(targetX) - panX;
    float dy = static_cast<float>(targetY) - panY;
    float distance = std::sqrt(dx * dx + dy * dy);
    if (distance > 0.0f) {
        dx /= distance;
        dy /= distance;
    }
    // Since dx and dy are of unit length, the move is 2 * delta times the offset: 100 pixels off
    // with a delta of 0.016 moves 3.2.
    float step = 2.0f * distance * delta;
    if (step < 0.0f) step = 0.0f;
    panX += step * dx;
    panY += step * dy;
}
