#include "game/battle/BattleTasks.h"

#include <gtest/gtest.h>

TEST(BattleTasks, DuringBattleConditionsAreEqualities) {
    BattleDeeds deeds;
    deeds.fraiseCount = 0;
    // A level without obstacles has tasks 2 and 3 met from the start.
    EXPECT_EQ(BattleTasks::metNow(deeds), (std::vector<int>{2, 3}));

    deeds.fraiseCount = 5;
    deeds.brokenFraiseCount = 2;
    deeds.lattice.iceCount = 1;
    deeds.lattice.upgradeCount = 6;
    deeds.lattice.twoCount = 3;
    deeds.upspeedCount = 1;
    deeds.usebombCount = 2;
    EXPECT_EQ(BattleTasks::metNow(deeds), (std::vector<int>{1, 2, 4, 8, 14, 15}));

    deeds.lattice = LatticeCounters{10, 10, 15, 1, 0, 2, 1};
    deeds.brokenFraiseCount = 5;
    EXPECT_EQ(BattleTasks::metNow(deeds), (std::vector<int>{1, 3, 5, 6, 7, 9, 13, 15}));
}

TEST(BattleTasks, OnlyTheLevelsTwoTasksCountAndEachOnce) {
    BattleTasks tasks;
    tasks.reset(5, 13);
    EXPECT_FALSE(tasks.completeTask(4));
    EXPECT_TRUE(tasks.completeTask(5));
    EXPECT_FALSE(tasks.completeTask(5));
    EXPECT_TRUE(tasks.completeTask(13));
    EXPECT_EQ(tasks.getTaskCount(), 2);
    EXPECT_EQ(tasks.doneIds(), (std::vector<int>{5, 13}));
}

TEST(BattleTasks, ALevelWithoutTaskEntryEarnsOneDuringBattleStar) {
    BattleTasks tasks;
    tasks.reset(1, 1);
    EXPECT_TRUE(tasks.completeTask(1));
    EXPECT_FALSE(tasks.completeTask(1));
    EXPECT_EQ(tasks.getTaskCount(), 1);
    EXPECT_FALSE(tasks.judgeWinStar(1, 100, 100));  // a third task outside 17..19 is never met
    EXPECT_TRUE(tasks.isWinStarChecked());
    EXPECT_EQ(tasks.getTaskCount(), 1);
}

TEST(BattleTasks, TheThirdStarComesOnlyFromTheWin) {
    BattleTasks tasks;
    tasks.reset(1, 2);
    tasks.completeTask(1);
    tasks.completeTask(2);
    EXPECT_TRUE(tasks.judgeWinStar(18, 81, 100));
    EXPECT_TRUE(tasks.isWinStarEarned());
    EXPECT_EQ(tasks.getTaskCount(), 3);
    EXPECT_EQ(tasks.doneIds(), (std::vector<int>{1, 2, 18}));
}

// The win's star counts among the two a battle's own tasks may bring: once two stars are in, a task met
// in the seconds after the win (a fire still burning an obstacle) adds none.
TEST(BattleTasks, NoTaskCountsOnceTwoStarsAreIn) {
    BattleTasks tasks;
    tasks.reset(1, 3);
    EXPECT_TRUE(tasks.completeTask(1));
    EXPECT_TRUE(tasks.judgeWinStar(17, 60, 100));
    EXPECT_FALSE(tasks.completeTask(3));
    EXPECT_EQ(tasks.getTaskCount(), 2);
}

TEST(BattleTasks, WinTaskThresholdsAreStrict) {
    struct Case {
        int task, hp;
        bool met;
    };
    const Case cases[] = {{17, 50, false}, {17, 51, true}, {18, 80, false},  {18, 81, true},
                          {19, 95, false}, {19, 96, true}, {16, 100, false}, {20, 100, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(BattleTasks::isWinTaskMet(c.task, c.hp, 100), c.met) << c.task << " at " << c.hp;
    }
    EXPECT_FALSE(BattleTasks::isWinTaskMet(17, 0, 0));
}
