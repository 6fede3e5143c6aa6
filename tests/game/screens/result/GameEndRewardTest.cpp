/*
 * Checks the sums behind the result screen's rewards and task progress with tables of inputs and
 * expected values, without running a battle. Stars follow from tasks and crystal health, gold from
 * level and stars, and chips from a draw whose range depends on the result. The last test fills
 * one BattleDeeds and reads every task id against it.
 */
#include "game/screens/result/GameEndReward.h"

#include <gtest/gtest.h>

#include "game/battle/BattleTasks.h"
#include "game/screens/result/TaskProgress.h"

namespace {

struct StarsCase {
    int taskCount;
    int crystalHp;
    int maxCrystalHp;
    int stars;
};

TEST(GameEndRewardStars, OnlyThreeTasksWithAnUntouchedCrystalArePerfect) {
    // A single lost point of crystal health, 499 of 500, turns a perfect result into plain three
    // stars. With fewer than three tasks a whole crystal adds nothing.
    const StarsCase cases[] = {
        {3, 500, 500, GameEndReward::PERFECT},
        {3, 499, 500, 3},
        {2, 500, 500, 2},
        {0, 500, 500, 0},
        {3, 0, 0, 3},  // no crystal to judge
    };
    for (const StarsCase& c : cases) {
        EXPECT_EQ(GameEndReward::stars(c.taskCount, c.crystalHp, c.maxCrystalHp), c.stars)
            << c.taskCount << " tasks, crystal " << c.crystalHp << "/" << c.maxCrystalHp;
    }
}

TEST(GameEndRewardGold, GrowsWithTheLevelAndTheStars) {
    struct Case {
        int level;
        int stars;
        int gold;
    };
    // The rows fit 500 + 10 x level x stars, then x 0.8 for two stars and x 0.5 for one. Level 7
    // with one star gives 500 + 70 = 570, halved to 285, while level 99 without stars stays at
    // 500.
    const Case cases[] = {
        {10, GameEndReward::PERFECT, 1000},  // a perfect result counts as five stars
        {10, 3, 800},
        {10, 2, 560},  // 700 x 0.8
        {7, 1, 285},   // 570 x 0.5
        {1, 1, 255},   // 510 x 0.5
        {3, 2, 448},   // 560 x 0.8
        {99, 0, 500},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GameEndReward::gold(c.level, c.stars), c.gold) << "level " << c.level << ", " << c.stars;
    }
}

TEST(GameEndRewardChips, TheBetterTheResultTheSmallerTheRangeOfTheDraw) {
    EXPECT_EQ(GameEndReward::chipRange(0), 1000);
    EXPECT_EQ(GameEndReward::chipRange(1), 400);
    EXPECT_EQ(GameEndReward::chipRange(2), 120);
    EXPECT_EQ(GameEndReward::chipRange(3), 80);
    // A perfect result goes through factor first, while the calls above pass their numbers
    // straight in.
    EXPECT_EQ(GameEndReward::chipRange(GameEndReward::factor(GameEndReward::PERFECT)), 50);
}

TEST(GameEndRewardChips, TheFirstTwentyDrawsGiveCrystalChipsTheNextTwentyEnergyChips) {
    // The cases sit on both sides of each border. Only draws 0 to 39 win chips, so a smaller range
    // makes a win likelier: 40 values out of 1000 at the worst result, but 40 out of 50 at the
    // best.
    const std::pair<int, GameEndReward::ChipKind> cases[] = {
        {0, GameEndReward::CRYSTAL_CHIPS}, {19, GameEndReward::CRYSTAL_CHIPS},
        {20, GameEndReward::ENERGY_CHIPS}, {39, GameEndReward::ENERGY_CHIPS},
        {40, GameEndReward::NO_CHIPS},     {999, GameEndReward::NO_CHIPS},
    };
    for (const auto& [draw, kind] : cases) EXPECT_EQ(GameEndReward::chipKind(draw), kind) << draw;
}

TEST(TaskProgressTest, EachCountedTaskReadsItsOwnCounterAgainstItsTarget) {
    BattleDeeds deeds;
    deeds.brokenFraiseCount = 3;
    deeds.fraiseCount = 9;
    deeds.lattice = {/*defensive*/ 4, /*upgrade*/ 5, /*upgrade3*/ 6,
                     /*wood*/ 7,      /*fire*/ 8,    /*ice*/ 9,
                     /*two*/ 2};
    deeds.upspeedCount = 11;
    deeds.usebombCount = 12;
    struct Case {
        int id;
        int current;
        int target;
    };
    // Tasks 1 to 3 share the count of 3 and differ only in target. The current value is not cut
    // off at the target: task 1 reads 3 against 1.
    const Case cases[] = {{1, 3, 1}, {2, 3, 4},  {3, 3, 9},  {4, 9, 1},  {5, 7, 1},   {6, 4, 10}, {7, 5, 10},
                          {8, 5, 6}, {9, 6, 15}, {13, 2, 1}, {14, 2, 3}, {15, 11, 1}, {16, 12, 1}};
    for (const Case& c : cases) {
        const auto progress = TaskProgress::of(c.id, deeds);
        // Stops the test on an empty result, which the lines below would otherwise dereference.
        ASSERT_TRUE(progress) << "task " << c.id;
        EXPECT_EQ(progress->current, c.current) << "task " << c.id;
        EXPECT_EQ(progress->target, c.target) << "task " << c.id;
    }
    // These ids have no counter to show, so they must give an empty result instead of a progress
    // of zero.
    for (int id : {0, 10, 11, 12, 17, 18, 19, 20}) EXPECT_FALSE(TaskProgress::of(id, deeds)) << "task " << id;
}

}  // namespace
