/*
 * Checks a progress bar made of a centred background and a foreground whose texture rectangle is
 * cut to the current value. The helper creates the bar with its start share and both pictures, and
 * the tests then set a total and a value and measure the visible width. The total has to be set
 * before the value, which is limited to it, and neither is kept until the foreground picture
 * exists.
 */
#include "game/units/HpProgress.h"

#include <gtest/gtest.h>

#include "engine/actions/MoveBy.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "game/support/SceneTest.h"

namespace {

// The fixture pictures are 40 x 8 points, background and foreground alike.
class HpProgressTest : public SceneTest {
  protected:
    // `startProgress` is the share of the width that shows even at value zero: 0.25 of 40 points
    // is 10.
    HpProgress* bar(float startProgress = 0.0f) {
        HpProgress* progress = HpProgress::create();
        progress->setStartProgress(startProgress);
        progress->setBackgroundTexture("bar_bg.png");
        progress->setForegroundTexture("bar_fg.png");
        scene()->addChild(progress);
        return progress;
    }
    static float shownWidth(const HpProgress* progress) {
        return progress->getForeground()->getTextureRect().size.width;
    }
};

TEST_F(HpProgressTest, ForegroundGrowsFromTheLeftEdgeOfTheBackground) {
    HpProgress* progress = bar();
    EXPECT_EQ(progress->getBackground()->getPosition(), ke::Vec2(0, 0));
    EXPECT_EQ(progress->getBackground()->getAnchorPoint(), ke::Vec2(0.5f, 0.5f));
    EXPECT_EQ(progress->getForeground()->getAnchorPoint(), ke::Vec2(0.0f, 0.5f));
    // The foreground hangs by its left middle, so it sits half the background's width, 40 / 2 =
    // 20, left of the centre.
    EXPECT_EQ(progress->getForeground()->getPosition(), ke::Vec2(-20, 0));
}

TEST_F(HpProgressTest, CurrentValueSetsTheShownWidth) {
    struct Case {
        float startProgress;
        float value;
        float width;
        float current;
    };
    // The value fills what the start share leaves over: with 0.25 and 50 of 100, the width is 40 ×
    // (0.25 + 0.75 × 0.5) = 25. Values outside 0 to 100 are stored as the nearer limit.
    const Case cases[] = {
        {0.0f, 50.0f, 20.0f, 50.0f},    {0.0f, 100.0f, 40.0f, 100.0f}, {0.0f, 250.0f, 40.0f, 100.0f},
        {0.0f, -5.0f, 0.0f, 0.0f},      {0.25f, 0.0f, 10.0f, 0.0f},    {0.25f, 50.0f, 25.0f, 50.0f},
        {0.25f, 100.0f, 40.0f, 100.0f}, {0.25f, -30.0f, 10.0f, 0.0f},
    };
    for (const Case& c : cases) {
        HpProgress* progress = bar(c.startProgress);
        // The origin is compared afterwards because the picture may be cut only at its right end.
        const ke::Rect before = progress->getForeground()->getTextureRect();
        progress->setTotalProgress(100.0f);
        progress->setCurrentProgress(c.value);
        SCOPED_TRACE(::testing::Message() << "start " << c.startProgress << " value " << c.value);
        EXPECT_FLOAT_EQ(shownWidth(progress), c.width);
        EXPECT_FLOAT_EQ(progress->getCurrentProgress(), c.current);
        EXPECT_EQ(progress->getForeground()->getTextureRect().origin, before.origin);
        EXPECT_FLOAT_EQ(progress->getForeground()->getTextureRect().size.height, 8.0f);
    }
}

TEST_F(HpProgressTest, NothingIsStoredBeforeTheForegroundExists) {
    HpProgress* progress = HpProgress::create();
    progress->setBackgroundTexture("bar_bg.png");
    progress->setTotalProgress(100.0f);
    progress->setCurrentProgress(40.0f);
    EXPECT_FLOAT_EQ(progress->getTotalProgress(), 0.0f);
    EXPECT_FLOAT_EQ(progress->getCurrentProgress(), 0.0f);
}

TEST_F(HpProgressTest, ZeroTotalShowsOnlyTheAlwaysShownPart) {
    HpProgress* progress = bar(0.25f);
    progress->setTotalProgress(0.0f);
    // With a total of zero there is no ratio to show; the value is held at 0 and the width stays
    // at 40 × 0.25 = 10.
    progress->setCurrentProgress(10.0f);
    EXPECT_FLOAT_EQ(shownWidth(progress), 10.0f);
    EXPECT_FLOAT_EQ(progress->getCurrentProgress(), 0.0f);
}

TEST_F(HpProgressTest, MovesRunOnTheWholeBarOrTheForegroundAlone) {
    HpProgress* progress = bar();
    progress->move(ke::MoveBy::create(0.5f, ke::Vec2(10, 0)));
    progress->moveForeground(ke::MoveBy::create(0.5f, ke::Vec2(0, 4)));
    advance(0.6f);
    EXPECT_EQ(progress->getBackground()->getPosition(), ke::Vec2(10, 0));
    // Both moves add up on the foreground: the bar's move takes x from -20 to -10, and its own
    // move lifts it by 4. The background gets only the first.
    EXPECT_EQ(progress->getForeground()->getPosition(), ke::Vec2(-10, 4));
}

}  // namespace
