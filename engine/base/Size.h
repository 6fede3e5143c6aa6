/*
 * Holds a width and height with component-wise arithmetic. Nothing clamps, so (2, 3) - (5, 1)
 * gives (-3, 2), and division by zero isn't caught.
 */
#pragma once

#include "engine/base/Vec2.h"

namespace ke {

struct Size {
    float width = 0;
    float height = 0;

    constexpr Size() = default;
    constexpr Size(float w, float h) : width(w), height(h) {}
    // Explicit in both directions, so a point can't slip in where a size is meant, or the reverse.
    constexpr explicit Size(const Vec2& v) : width(v.x), height(v.y) {}

    static const Size ZERO;

    constexpr Size operator*(float s) const { return {width * s, height * s}; }
    constexpr Size operator/(float s) const { return {width / s, height / s}; }
    constexpr Size operator+(const Size& o) const { return {width + o.width, height + o.height}; }
    constexpr Size operator-(const Size& o) const { return {width - o.width, height - o.height}; }
    constexpr bool operator==(const Size& o) const { return width == o.width && height == o.height; }
    constexpr explicit operator Vec2() const { return {width, height}; }
};

inline constexpr Size Size::ZERO{0, 0};

}  // namespace ke
