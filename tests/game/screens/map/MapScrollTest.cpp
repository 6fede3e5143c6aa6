// The map's scroll on its own: the limits of the top edge and the glide after a quick swipe.
#include "game/screens/map/MapScroll.h"

#include <gtest/gtest.h>

namespace {

constexpr float VISIBLE_HEIGHT = 960;

// A drag from y 100 by `swipe` points over `heldSteps` steps of gameStep2, then the steps until
// every glide is over; returns how far the glide alone carried the map.
float glideAfter(MapScroll& scroll, float swipe, int heldSteps) {
    scroll.moveTo(2000);
    scroll.touchBegan({100, 100});
    for (int i = 0; i < heldSteps; ++i) scroll.step();
    scroll.touchMoved({100, 100 + swipe});
    scroll.touchEnded({100, 100 + swipe});
    const float released = scroll.getMapY();
    for (int i = 0; i < 200; ++i) scroll.step();
    return scroll.getMapY() - released;
}

}  // namespace

TEST(MapScroll, TheTopEdgeStaysBetweenTheVisibleHeightAndTheLimitWhateverTheDrag) {
    MapScroll scroll(VISIBLE_HEIGHT);
    EXPECT_EQ(scroll.getMapY(), VISIBLE_HEIGHT);
    const struct {
        float dy;
        float expected;
    } moves[] = {{-500, 960}, {1000, 1960}, {5000, 2900}, {-1, 2899}, {-99999, 960}, {0, 960}};
    for (const auto& move : moves) {
        scroll.move(move.dy);
        EXPECT_EQ(scroll.getMapY(), move.expected) << "after " << move.dy;
    }

    scroll.touchBegan({0, 0});
    scroll.touchMoved({0, 5000});
    EXPECT_EQ(scroll.getMapY(), MapScroll::TOP_LIMIT);
}

TEST(MapScroll, ADragMovesTheMapHalfAsFarAgainAsTheFinger) {
    MapScroll scroll(VISIBLE_HEIGHT);
    scroll.moveTo(1500);
    scroll.touchBegan({10, 300});
    scroll.touchMoved({10, 320});
    scroll.touchMoved({12, 310});
    EXPECT_FLOAT_EQ(scroll.getMapY(), 1500 + 30 - 15);
}

TEST(MapScroll, OnlyAQuickLongSwipeGlides) {
    const struct {
        float swipe;
        int heldSteps;
        float glide;
    } cases[] = {
        {60, 5, 59},    // quick swipe up: about one point a step for a second
        {-60, 5, -59},  // and down
        {50, 5, 59},    // the shortest swipe that counts
        {49, 5, 0},     // too short
        {60, 47, 59},   // 0.799 s held: still quick
        {60, 48, 0},    // 0.816 s held: a slow drag
    };
    for (const auto& c : cases) {
        MapScroll scroll(VISIBLE_HEIGHT);
        EXPECT_FLOAT_EQ(glideAfter(scroll, c.swipe, c.heldSteps), c.glide)
            << "swipe " << c.swipe << " held " << c.heldSteps << " steps";
        EXPECT_FALSE(scroll.isGlidingUp() || scroll.isGlidingDown());
        if (c.glide != 0) {
            EXPECT_EQ(scroll.getTimer(), 0) << "a finished glide clears its timer";
        }
    }
}

TEST(MapScroll, ANewTouchStopsTheGlide) {
    MapScroll scroll(VISIBLE_HEIGHT);
    scroll.moveTo(2000);
    scroll.touchBegan({0, 0});
    scroll.touchEnded({0, -80});
    ASSERT_TRUE(scroll.isGlidingDown());
    scroll.step();
    scroll.touchBegan({0, 0});
    const float held = scroll.getMapY();
    for (int i = 0; i < 10; ++i) scroll.step();
    EXPECT_FALSE(scroll.isGlidingDown());
    EXPECT_EQ(scroll.getMapY(), held);
    EXPECT_NEAR(scroll.getTimer(), 10 * MapScroll::STEP, 1e-4);
}
