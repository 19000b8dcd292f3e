/*
 * Describes a rectangle by corner and size, deriving its other edges on demand.
 */
#pragma once

#include "engine/math/Vector.h"

namespace engine {

// Axis-aligned rectangle: position is the minimum corner.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    constexpr float xMin() const { return x; }
    constexpr float yMin() const { return y; }
    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    constexpr Vector2 min() const { return {x, y}; }
    constexpr Vector2 max() const { return {x + width, y + height}; }
    constexpr Vector2 size() const { return {width, height}; }
    constexpr Vector2 center() const { return {x + width / 2, y + height / 2}; }
    constexpr bool Contains(Vector2 p) const {
        // The minimum edges are inside and the maximum edges outside, so a point on the edge
        // shared by two neighbours belongs to one of them. Zero width or height contains nothing.
        return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height;
    }
    constexpr bool operator==(const Rect&) const = default;
    static constexpr Rect MinMax(float x0, float y0, float x1, float y1) {
        // Corners are not sorted: x1 below x0 gives a negative width.
        return {x0, y0, x1 - x0, y1 - y0};
    }
    // The smallest rectangle holding every point (x and y); an empty one for no points.
    template <class Points>
    static Rect Bounds(const Points& points) {
        bool first = true;
        float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        for (const auto& p : points) {
            if (first) {
                // Seeding from the first point keeps the initial zeros out of the result: (5, 5)
                // and (8, 9) give position (5, 5), size (3, 4).
                x0 = x1 = p.x;
                y0 = y1 = p.y;
                first = false;
            }
            x0 = p.x < x0 ? p.x : x0;
            x1 = p.x > x1 ? p.x : x1;
            y0 = p.y < y0 ? p.y : y0;
            y1 = p.y > y1 ? p.y : y1;
        }
        return MinMax(x0, y0, x1, y1);
    }
};

}  // namespace engine
