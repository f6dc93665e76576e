/*
 * Holds a position and size and derives corners, hit checks and overlaps from them; nothing here
 * rejects a negative size, which empty() reports as empty.
 */
#pragma once
#include "Engine/Core/Math.h"
#include <algorithm>

namespace engine {

// Axis-aligned rectangle in screen pixels, origin bottom-left (the touch convention).
struct UIRect {
    float x = 0.f, y = 0.f, width = 0.f, height = 0.f;

    Vector2 min() const { return {x, y}; }
    Vector2 max() const { return {x + width, y + height}; }
    Vector2 size() const { return {width, height}; }
    Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    // All four edges count as inside, so two rectangles that share an edge both contain a point on
    // it.
    bool Contains(const Vector2& p) const {
        return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height;
    }
    bool empty() const { return width <= 0.f || height <= 0.f; }

    static UIRect MinMax(const Vector2& lo, const Vector2& hi) {
        return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
    }
    static UIRect Intersect(const UIRect& a, const UIRect& b) {
        const Vector2 lo = glm::max(a.min(), b.min());
        const Vector2 hi = glm::min(a.max(), b.max());
        // Raising hi to lo keeps the size from going negative: x spans 0..10 and 20..30 give lo 20
        // and hi 10, so the width becomes 0.
        return MinMax(lo, glm::max(lo, hi));
    }
    bool operator==(const UIRect&) const = default;
};

} // namespace engine
