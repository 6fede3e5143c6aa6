#pragma once

#include "engine/base/Rect.h"
#include "engine/base/Vec2.h"

namespace ke {

// A 2D affine map: x' = a·x + c·y + tx, y' = b·x + d·y + ty.
struct AffineTransform {
    float a = 1, b = 0, c = 0, d = 1;
    float tx = 0, ty = 0;

    static const AffineTransform IDENTITY;

    constexpr Vec2 apply(const Vec2& p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // The axis-aligned box around the transformed rectangle.
    Rect apply(const Rect& r) const;
    // This map first, then `after`.
    constexpr AffineTransform then(const AffineTransform& after) const {
        return {after.a * a + after.c * b,
                after.b * a + after.d * b,
                after.a * c + after.c * d,
                after.b * c + after.d * d,
                after.a * tx + after.c * ty + after.tx,
                after.b * tx + after.d * ty + after.ty};
    }
    AffineTransform inverse() const;
    constexpr bool isIdentity() const { return a == 1 && b == 0 && c == 0 && d == 1 && tx == 0 && ty == 0; }

    static constexpr AffineTransform translation(float x, float y) { return {1, 0, 0, 1, x, y}; }
    static constexpr AffineTransform scaling(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }
    // Degrees, clockwise on screen (y up), as node rotation is given.
    static AffineTransform rotation(float degreesClockwise);
};

inline constexpr AffineTransform AffineTransform::IDENTITY{};

}  // namespace ke
