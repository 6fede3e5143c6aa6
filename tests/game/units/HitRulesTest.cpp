#include "game/units/EnemyLook.h"
#include "game/units/HitRules.h"

#include <gtest/gtest.h>

namespace {

// A bar on point 8: lattice row 1, column 3, so its reach starts at field cell 6 × 2 + 3 = 15.
BarSource barOn8(DEFENSIVE_TYPE type, bool isIcewood = false) {
    BarSource bar;
    bar.point = 8;
    bar.type = type;
    bar.grade = 2;
    bar.isIcewood = isIcewood;
    bar.icewoodGrade = 3;
    bar.y = 500.0f;
    return bar;
}

}  // namespace

TEST(HitRules, FireReachesOnlyWithinItsRangeAndItsEightCells) {
    struct Case {
        int cell;
        float y;
        HitEffect effect;
    };
    const Case cases[] = {
        {15, 529.0f, HitEffect::BURN},  // 29 points above the bar
        {15, 531.0f, HitEffect::NONE},  // 31 points above: out of range 30
        {9, 510.0f, HitEffect::BURN},   // the row above the bar's own row, left lane
        {28, 510.0f, HitEffect::BURN},  // two rows below, right lane
        {17, 500.0f, HitEffect::NONE},  // a third lane is out of reach
        {33, 500.0f, HitEffect::NONE},  // three rows below
    };
    for (const Case& c : cases) {
        EXPECT_EQ(HitRules::effectOn(barOn8(DEFENSIVE_TYPE_FIRE), 30, 0, c.cell, c.y, false), c.effect)
            << "cell " << c.cell << " y " << c.y;
    }
}

TEST(HitRules, EachKindOfBarDoesItsOwnThing) {
    EXPECT_EQ(HitRules::effectOn(barOn8(DEFENSIVE_TYPE_ICE), 20, 0, 16, 505.0f, false), HitEffect::FREEZE);
    EXPECT_EQ(HitRules::effectOn(barOn8(DEFENSIVE_TYPE_WOOD), 100, 0, 16, 505.0f, false), HitEffect::NONE);
    EXPECT_EQ(HitRules::effectOn(barOn8(DEFENSIVE_TYPE_WOOD, true), 100, 0, 16, 505.0f, false),
              HitEffect::ICEWOOD_STRIKE);
    // Ice-wood strikes a passing enemy once per bar.
    EXPECT_EQ(HitRules::effectOn(barOn8(DEFENSIVE_TYPE_WOOD, true), 100, 0, 16, 505.0f, true),
              HitEffect::NONE);
    // A blast damages whatever the bar is made of.
    EXPECT_EQ(HitRules::effectOn(barOn8(DEFENSIVE_TYPE_WOOD), 180, 75, 16, 505.0f, true), HitEffect::DAMAGE);
    EXPECT_EQ(HitRules::gradeOf(barOn8(DEFENSIVE_TYPE_WOOD, true)), 3);
    EXPECT_EQ(HitRules::gradeOf(barOn8(DEFENSIVE_TYPE_FIRE)), 2);
}

TEST(EnemyLook, NamesFollowTypeAbilityAndMotion) {
    EXPECT_EQ(EnemyLook::atlasFile(2, 2, EnemyLook::Motion::LEFT), "enemy_m_2_left.plist");
    EXPECT_EQ(EnemyLook::framePrefix(2, 2, EnemyLook::Motion::LEFT), "enemy_m_2_left_");
    EXPECT_EQ(EnemyLook::animationName(5, 1, EnemyLook::Motion::ATTACK), "enemy_5_attack_anim");
    EXPECT_EQ(EnemyLook::bodyFrame(6, 3), "enemy_h_6_forward_1.png");
    EXPECT_EQ(EnemyLook::bodyFrame(6, 7), "enemy_h_6_forward_1.png");  // every stronger ability looks "h"
}
