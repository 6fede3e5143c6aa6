/*
 * Pins the conventions of the geometry and colour types by small sums: which edges belong to a
 * rectangle, which way a rotation turns, in which order transforms combine, and what colour
 * conversions keep. Results that go through sines and cosines are compared with a tolerance, the
 * plain ones exactly or nearly so.
 */
#include <gtest/gtest.h>

#include "engine/base/AffineTransform.h"
#include "engine/base/Color.h"
#include "engine/base/Rect.h"

namespace ke {
namespace {

TEST(RectTest, EdgesAndCentre) {
    Rect r(10, 20, 100, 50);
    EXPECT_FLOAT_EQ(r.getMinX(), 10);
    EXPECT_FLOAT_EQ(r.getMidX(), 60);
    EXPECT_FLOAT_EQ(r.getMaxX(), 110);
    EXPECT_FLOAT_EQ(r.getMinY(), 20);
    EXPECT_FLOAT_EQ(r.getMidY(), 45);
    EXPECT_FLOAT_EQ(r.getMaxY(), 70);
}

TEST(RectTest, ContainsPoint) {
    struct Case {
        Vec2 point;
        bool inside;
    };
    // Both the lowest corner (0, 0) and the highest (10, 20) count as inside, while 0.01 beyond an
    // edge is out.
    const Rect r(0, 0, 10, 20);
    for (const Case& c : {Case{{5, 5}, true}, Case{{0, 0}, true}, Case{{10, 20}, true},
                          Case{{-0.01f, 5}, false}, Case{{5, 20.01f}, false}, Case{{11, 5}, false}}) {
        EXPECT_EQ(r.containsPoint(c.point), c.inside) << c.point.x << "," << c.point.y;
    }
}

TEST(RectTest, IntersectsRect) {
    struct Case {
        Rect other;
        bool hit;
    };
    // Rectangles that share only the corner (10, 10) already intersect. The last one spans y from
    // -6 to -1 and misses. Each pair is tried both ways round, since the answer must not depend on
    // which one asks.
    const Rect r(0, 0, 10, 10);
    for (const Case& c :
         {Case{{5, 5, 10, 10}, true}, Case{{10, 10, 5, 5}, true}, Case{{2, 2, 1, 1}, true},
          Case{{-5, -5, 20, 20}, true}, Case{{11, 0, 5, 5}, false}, Case{{0, -6, 5, 5}, false}}) {
        EXPECT_EQ(r.intersectsRect(c.other), c.hit);
        EXPECT_EQ(c.other.intersectsRect(r), c.hit);
    }
}

TEST(Vec2Test, Arithmetic) {
    Vec2 a(3, 4), b(1, 2);
    EXPECT_EQ(a + b, Vec2(4, 6));
    EXPECT_EQ(a - b, Vec2(2, 2));
    EXPECT_EQ(a * 2, Vec2(6, 8));
    EXPECT_FLOAT_EQ(a.length(), 5);
    EXPECT_FLOAT_EQ(a.distance(Vec2(0, 0)), 5);
    EXPECT_EQ(a.getMidpoint(b), Vec2(2, 3));
}

void expectNear(const Vec2& actual, const Vec2& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
}

TEST(AffineTransformTest, RotationIsClockwise) {
    // With y pointing up, a positive angle turns the x axis down to (0, -1).
    expectNear(AffineTransform::rotation(90).apply(Vec2(1, 0)), Vec2(0, -1));
    expectNear(AffineTransform::rotation(-90).apply(Vec2(1, 0)), Vec2(0, 1));
}

TEST(AffineTransformTest, ThenAppliesInOrderAndInverseUndoes) {
    // The transform `then` is called on goes first: (1, 1) scales to (2, 3) and moves to (12, 23).
    // Moving first would give (22, 63).
    AffineTransform scaleThenMove = AffineTransform::scaling(2, 3).then(AffineTransform::translation(10, 20));
    expectNear(scaleThenMove.apply(Vec2(1, 1)), Vec2(12, 23));
    AffineTransform full = scaleThenMove.then(AffineTransform::rotation(30));
    expectNear(full.inverse().apply(full.apply(Vec2(7, -4))), Vec2(7, -4));
}

TEST(AffineTransformTest, RectBoundsOfRotatedRect) {
    // A quarter turn swaps the sides, so 10 by 20 becomes 20 by 10. The position of the bounds is
    // not checked.
    Rect bounds = AffineTransform::rotation(90).apply(Rect(0, 0, 10, 20));
    EXPECT_NEAR(bounds.size.width, 20, 1e-4f);
    EXPECT_NEAR(bounds.size.height, 10, 1e-4f);
}

TEST(ColorTest, ConversionsRoundTrip) {
    Color4B c(255, 128, 0, 64);
    // 128 and 64 have no exact float form as parts of 255, so the way back must round to the same
    // byte.
    EXPECT_EQ(Color4B(Color4F(c)), c);
    EXPECT_EQ(Color4B(Color3B(1, 2, 3)), Color4B(1, 2, 3, 255));
}

}  // namespace
}  // namespace ke
