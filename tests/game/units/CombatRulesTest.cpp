/*
 * Checks the battle's arithmetic as plain function calls, with no scene or fixture. Random draws
 * are passed in as arguments, so each damage result is fixed. The last test covers the choice of a
 * standing place from a fixed set of slots, given those already taken.
 */
#include "game/units/AttackSlots.h"
#include "game/units/CombatRules.h"

#include <gtest/gtest.h>

TEST(CombatRules, KillRewardGrowsWithTheSquareOfTheAbility) {
    // The three values fit 30 × (ability² + 1): for ability 3, 30 × 10 = 300.
    EXPECT_EQ(CombatRules::killReward(1), 60);
    EXPECT_EQ(CombatRules::killReward(2), 150);
    EXPECT_EQ(CombatRules::killReward(3), 300);
}

TEST(CombatRules, RangeIsStrictOnTheTruncatedHeightDifference) {
    struct Case {
        float enemyY;
        int range;
        bool hit;
    };
    const Case cases[] = {
        {531.0f, 30, false}, {529.0f, 30, true},
        {470.0f, 30, false}, {470.5f, 30, true},  // -29.5 truncates to -29
        {519.9f, 20, true},  {520.0f, 20, false},
        {599.0f, 100, true}, {600.0f, 100, false},
    };
    for (const Case& c : cases) {
        // The difference loses its fraction before the strict comparison: 519.9 gives 19, which is
        // below 20, while 520 gives 20 and misses.
        EXPECT_EQ(CombatRules::inRange(c.enemyY, 500.0f, c.range), c.hit) << c.enemyY << " range " << c.range;
    }
}

TEST(CombatRules, RandomDamageSpansItsRangeByGrade) {
    // draw % 11 runs 0..10, draw % 21 runs 0..20.
    EXPECT_EQ(CombatRules::icewoodDamage(0, 1), 6);
    EXPECT_EQ(CombatRules::icewoodDamage(10, 3), 78);
    // A draw of 11 wraps to 0, leaving the lowest damage, 6, times grade 2.
    EXPECT_EQ(CombatRules::icewoodDamage(11, 2), 12);
    EXPECT_EQ(CombatRules::freezeDamage(0, 2), 10);
    // 21 % 11 is 10, the top of the range, hence 25.
    EXPECT_EQ(CombatRules::freezeDamage(21, 1), 25);
    EXPECT_EQ(CombatRules::burnDamage(0, 1), 1);
    EXPECT_EQ(CombatRules::burnDamage(10, 3), 33);
    EXPECT_EQ(CombatRules::crystalShotDamage(50, 0), 30);
    EXPECT_EQ(CombatRules::crystalShotDamage(50, 20), 70);
    EXPECT_EQ(CombatRules::crystalShotDamage(50, 10), 50);
    EXPECT_EQ(CombatRules::crystalShotDamage(15, 0), 10);  // never below 10
}

TEST(AttackSlots, TakesTheNearestFreeSlot) {
    EXPECT_EQ(AttackSlots::nearestFree(100.0f, {}), 90);
    // With 90 taken, 112 is next, 12 away.
    EXPECT_EQ(AttackSlots::nearestFree(100.0f, {90}), 112);
    EXPECT_EQ(AttackSlots::nearestFree(33.5f, {}), 22);  // 11.5 each way truncates to 11: the first wins
    EXPECT_EQ(AttackSlots::nearestFree(540.0f, {517}), 495);
    std::vector<int> all(AttackSlots::SLOTS.begin(), AttackSlots::SLOTS.end());
    // -1 means that every slot is taken.
    EXPECT_EQ(AttackSlots::nearestFree(270.0f, all), -1);
}
