/*
 * Checks the nine points VisibleRect derives from the design area, and that the area is read once
 * and then kept.
 */
#include "game/layout/VisibleRect.h"

#include <gtest/gtest.h>

#include "engine/core/Director.h"
#include "engine/core/GLView.h"

namespace {

TEST(VisibleRectTest, PointsOfTheWholeDesignAreaKeptOnceRead) {
    ke::Director* director = ke::Director::getInstance();
    director->reset();
    struct Case {
        const char* what;
        ke::Vec2 point;
        ke::Vec2 expected;
    };
    // The area is 540 x 960, so the centre is (540 / 2, 960 / 2) = (270, 480). Building this table
    // also makes the first read.
    const Case cases[] = {
        {"left", VisibleRect::left(), {0, 480}},
        {"right", VisibleRect::right(), {540, 480}},
        {"top", VisibleRect::top(), {270, 960}},
        {"bottom", VisibleRect::bottom(), {270, 0}},
        {"center", VisibleRect::center(), {270, 480}},
        {"leftTop", VisibleRect::leftTop(), {0, 960}},
        {"rightTop", VisibleRect::rightTop(), {540, 960}},
        {"leftBottom", VisibleRect::leftBottom(), {0, 0}},
        {"rightBottom", VisibleRect::rightBottom(), {540, 0}},
    };
    for (const Case& c : cases) EXPECT_EQ(c.point, c.expected) << c.what;

    // A fresh read would now give (300, 400) for the top right corner.
    director->getOpenGLView()->setDesignResolutionSize(300, 400);
    EXPECT_EQ(VisibleRect::rightTop(), ke::Vec2(540, 960)) << "read once and kept";
    // Restores the director for the tests that follow.
    director->reset();
}

}  // namespace
