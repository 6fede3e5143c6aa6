/*
 * Checks a six-place number display whose digits roll into view. Each place is a Counter that
 * clips a holder with the digits 0 to 9 stacked 22 points apart, and the holder slides down until
 * the wanted digit is in the window. The tests therefore read the display from holder positions,
 * after advancing time far enough for the rolls to end or, on purpose, only part of the way.
 */
#include "game/units/GoldCounterLayer.h"

#include <string>

#include <gtest/gtest.h>

#include "engine/scene/Scene.h"
#include "game/support/SceneTest.h"
#include "game/units/Counter.h"

namespace {

constexpr float GLYPH_HEIGHT = 22.0f;

class GoldCounterLayerTest : public SceneTest {
  protected:
    GoldCounterLayer* counter(int number) {
        GoldCounterLayer* layer = GoldCounterLayer::create(6, number);
        scene()->addChild(layer);
        return layer;
    }
    static Counter* place(GoldCounterLayer* layer, int index) {
        return static_cast<Counter*>(layer->getChildByTag(index));
    }
    // The digits the rolls have come to rest on, most significant first.
    static std::string shown(GoldCounterLayer* layer) {
        std::string digits;
        for (int index = 0; index < 6; ++index) {
            // A holder showing digit d rests at y = -22 × d, so -198 reads as 9. Adding 0.5 before
            // the cast rounds to the nearest digit.
            const float y = place(layer, index)->getHolder()->getPositionY();
            digits += static_cast<char>('0' + static_cast<int>(-y / GLYPH_HEIGHT + 0.5f));
        }
        return digits;
    }
};

TEST_F(GoldCounterLayerTest, PlacesStandSixteenPointsApart) {
    GoldCounterLayer* layer = counter(0);
    // The places run from x = -35 for the most significant digit to 16 × 5 - 35 = 45 for the
    // units.
    for (int index = 0; index < 6; ++index)
        EXPECT_EQ(place(layer, index)->getPosition(), ke::Vec2(16.0f * index - 35.0f, 0.0f)) << index;
    EXPECT_EQ(place(layer, 0)->getHolder()->getChildrenCount(), 10u);
    EXPECT_FLOAT_EQ(place(layer, 0)->getHolder()->getChildByTag(3)->getPositionY(), 3 * GLYPH_HEIGHT);
    EXPECT_FALSE(place(layer, 0)->isInverted());
    EXPECT_NE(place(layer, 0)->getStencil(), nullptr);
}

TEST_F(GoldCounterLayerTest, NumbersAreCappedAndNeverNegative) {
    struct Case {
        int number;
        int max;
        int stored;
        const char* digits;
    };
    // In the last case the cap lies above six digits: 1234567 is stored whole, but only its last
    // six digits have a place to show.
    const Case cases[] = {
        {1234567, 999999, 999999, "999999"}, {0, 999999, 0, "000000"},  {-40, 999999, 0, "000000"},
        {1200, 999999, 1200, "001200"},      {560, 500, 500, "000500"}, {1234567, 9999999, 1234567, "234567"},
    };
    for (const Case& c : cases) {
        // Both layers start at 7, so even a result of 0 has to change the units place.
        GoldCounterLayer* rolled = counter(7);
        rolled->setNumber(c.number, c.max);
        GoldCounterLayer* set = counter(7);
        set->first_setNumber(c.number, c.max);
        advance(1.6f);
        SCOPED_TRACE(c.number);
        EXPECT_EQ(rolled->getNumber(), c.stored);
        EXPECT_EQ(set->getNumber(), c.stored);
        EXPECT_EQ(shown(rolled), c.digits);
        EXPECT_EQ(shown(set), c.digits);
    }
}

TEST_F(GoldCounterLayerTest, CreationShowsTheNumberAtOnceAndSetNumberRolls) {
    GoldCounterLayer* layer = counter(345);
    frame();
    EXPECT_EQ(shown(layer), "000345");
    layer->setNumber(349, 999999);
    advance(0.75f);
    // The units place is on its way from 5 to 9, so its holder is between -110 and -198.
    const float halfway = place(layer, 5)->getHolder()->getPositionY();
    EXPECT_GT(halfway, -9 * GLYPH_HEIGHT);
    EXPECT_LT(halfway, -5 * GLYPH_HEIGHT);
    advance(0.8f);
    EXPECT_EQ(shown(layer), "000349");
}

TEST_F(GoldCounterLayerTest, TheShownDigitDoesNotRestartARoll) {
    GoldCounterLayer* layer = counter(0);
    Counter* units = place(layer, 5);
    // The digit is set on the place itself, past the layer, so that setNumber(6) later asks for
    // the digit this place is already rolling to.
    units->setDigit(6);
    advance(1.0f);
    const float before = units->getHolder()->getPositionY();
    units->setDigit(6);
    layer->setNumber(6, 999999);
    frame();
    EXPECT_LT(units->getHolder()->getPositionY(), before) << "the roll went on";
    // Together with the time already run this completes the first roll. A roll begun again by the
    // second request would still be moving.
    advance(0.5f);
    EXPECT_FLOAT_EQ(units->getHolder()->getPositionY(), -6 * GLYPH_HEIGHT);
    EXPECT_EQ(units->getHolder()->getNumberOfRunningActions(), 0u);
}

}  // namespace
