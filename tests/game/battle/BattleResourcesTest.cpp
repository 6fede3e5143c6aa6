/*
 * Checks how a battle's starting energy and crystal follow from a fraction and four boosts, and
 * which data point an item is reported under. Base capacity is 1000 and base crystal 500 in every
 * row, so the results differ only through the fraction and the boosts.
 */
#include "game/battle/BattleResources.h"

#include <gtest/gtest.h>

TEST(BattleResources, GradesFractionAndTheFourBoosts) {
    struct Case {
        const char* name;
        BattleBoosts boosts;
        float fraction;
        int maxEnergy, energy, maxCrystal;
        std::vector<int> items;
    };
    // The energy boost adds 200 after the fraction is applied: 0.5 of 1000 gives 500, then 700.
    // Capacity alone raises the maximum to 1200 but leaves the start at 500.
    const Case cases[] = {
        {"no boost", {}, 0.5f, 1000, 500, 500, {}},
        {"more energy", {false, true, false, false}, 0.5f, 1000, 700, 500, {1}},
        {"more capacity", {false, false, true, false}, 0.5f, 1200, 500, 500, {3}},
        {"stronger crystal", {false, false, false, true}, 0.5f, 1000, 500, 600, {2}},
        {"the clock boost changes neither", {true, false, false, false}, 0.5f, 1000, 500, 500, {}},
        {"all four", {true, true, true, true}, 0.5f, 1200, 700, 600, {3, 1, 2}},
        {"more energy on a full start stops at capacity",
         {false, true, false, false},
         1.0f,
         1000,
         1000,
         500,
         {1}},
        {"more energy with capacity", {false, true, true, false}, 1.0f, 1200, 1200, 500, {3, 1}},
        {"a fraction that does not round down", {}, 0.7f, 1000, 700, 500, {}},
    };
    for (const Case& c : cases) {
        BattleResources r = BattleResources::compute(1000, c.fraction, 500, c.boosts);
        EXPECT_EQ(r.maxEnergyHp, c.maxEnergy) << c.name;
        EXPECT_EQ(r.energyHp, c.energy) << c.name;
        EXPECT_EQ(r.maxCrystalHp, c.maxCrystal) << c.name;
        EXPECT_EQ(r.crystalHp, c.maxCrystal) << c.name;
        // Vector equality includes order, so all four boosts must list capacity, energy, crystal
        // as 3, 1, 2.
        EXPECT_EQ(r.itemsUsed, c.items) << c.name;
    }
}

TEST(BattleResources, TheSecondLevelSetReportsUnderItsOwnCode) {
    EXPECT_EQ(BattleResources::itemDataPoint(1), 9008);
    EXPECT_EQ(BattleResources::itemDataPoint(2), 9009);
}
