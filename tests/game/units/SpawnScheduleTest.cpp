/*
 * Drives SpawnSchedule tick by tick and checks when rows are released, when a wave break ends and
 * when the level counts as won. The tests report arrivals and losses through enemyAdded and
 * enemyRemoved, then ask afterSweep what has changed. The numbers rest on ticks of 0.1 s: the
 * first row comes at 2.5 s and later ones a second apart.
 */
#include "game/units/SpawnSchedule.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Ticks until a row is released (or `limit` ticks pass); answers the row and leaves it on the field.
int runUntilRelease(SpawnSchedule& s, int limit = 1000) {
    for (int i = 0; i < limit; ++i) {
        int row = s.tick();
        if (row >= 0) {
            s.enemyAdded();
            return row;
        }
    }
    return -1;
}

TEST(SpawnSchedule, WavesWaitForTheFieldToClear) {
    SpawnSchedule s({1, 1, 2});
    EXPECT_EQ(s.getPcCount(), 2);

    EXPECT_EQ(runUntilRelease(s), 0);
    EXPECT_FLOAT_EQ(s.getSpawnSeconds(), 2.5f);
    EXPECT_EQ(runUntilRelease(s), 1);
    EXPECT_FLOAT_EQ(s.getSpawnSeconds(), 3.5f);
    EXPECT_TRUE(s.isWaveBreak());

    // The break holds the spawning clock while enemies stand.
    EXPECT_EQ(runUntilRelease(s, 100), -1);
    EXPECT_FLOAT_EQ(s.getSpawnSeconds(), 3.5f);
    s.enemyRemoved();
    // runUntilRelease left the enemies of rows 0 and 1 standing, so one removal does not end the
    // break.
    EXPECT_FALSE(s.afterSweep().waveBegins);
    s.enemyRemoved();
    SpawnSchedule::Progress p = s.afterSweep();
    EXPECT_TRUE(p.waveBegins);
    EXPECT_TRUE(p.showLastWave);
    EXPECT_FALSE(p.won);
    EXPECT_EQ(s.getWave(), 2);

    EXPECT_EQ(runUntilRelease(s), 2);
    EXPECT_FLOAT_EQ(s.getSpawnSeconds(), 4.5f);
    EXPECT_TRUE(s.isExhausted());
    EXPECT_FALSE(s.afterSweep().won);  // the last enemy still stands

    s.enemyRemoved();
    EXPECT_TRUE(s.afterSweep().won);
    EXPECT_FALSE(s.afterSweep().won);  // reported once
}

TEST(SpawnSchedule, OneWaveHasNoBreakAndNoBanner) {
    SpawnSchedule s({1, 1, 1});
    for (int row = 0; row < 3; ++row) EXPECT_EQ(runUntilRelease(s), row);
    EXPECT_FLOAT_EQ(s.getSpawnSeconds(), 4.5f);
    for (int i = 0; i < 3; ++i) s.enemyRemoved();
    SpawnSchedule::Progress p = s.afterSweep();
    EXPECT_FALSE(p.waveBegins);
    EXPECT_FALSE(p.showLastWave);
    EXPECT_TRUE(p.won);
}

TEST(SpawnSchedule, TheWaveCountIsTheLastRowsWave) {
    EXPECT_EQ(SpawnSchedule({1, 1, 2, 3}).getPcCount(), 3);
    // The highest wave number here is 3, but the 2 of the last row counts.
    EXPECT_EQ(SpawnSchedule({1, 3, 2}).getPcCount(), 2);
}

TEST(SpawnSchedule, ALevelWithoutRowsIsOneEmptyWaveWonAfterTheOpening) {
    SpawnSchedule s({});
    EXPECT_EQ(s.getPcCount(), 1);
    // 24 ticks make 2.4 s, one tick short of the 2.5 s opening; the 25th exhausts the schedule.
    for (int i = 0; i < 24; ++i) EXPECT_EQ(s.tick(), -1);
    EXPECT_FALSE(s.afterSweep().won);
    EXPECT_EQ(s.tick(), -1);
    EXPECT_TRUE(s.isExhausted());
    EXPECT_TRUE(s.afterSweep().won);
}

TEST(SpawnSchedule, ALongLevelReleasesEveryRowOnTheSecond) {
    std::vector<int> rows(300, 1);
    SpawnSchedule s(rows);
    for (int row = 0; row < 300; ++row) {
        // The limits leave no slack: 25 ticks to the first row and 10 to a later one, so a release
        // one tick late gives -1 and stops the test.
        ASSERT_EQ(runUntilRelease(s, row == 0 ? 25 : 10), row);
        EXPECT_NEAR(s.getSpawnSeconds(), 2.5 + row, 1e-3);
    }
}

}  // namespace
