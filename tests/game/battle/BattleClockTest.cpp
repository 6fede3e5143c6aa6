/*
 * Drives the battle clock tick by tick, with no scene or real time, and checks its text, its final
 * countdown and its end.
 */
#include "game/battle/BattleClock.h"

#include <gtest/gtest.h>

TEST(BattleClock, CountsDownAndShowsZeroForAFullSecond) {
    BattleClock clock;
    clock.restart(0);
    clock.addMinute();
    EXPECT_EQ(clock.text(), "1:00");
    EXPECT_EQ(clock.tick(), BattleClock::Tick::COUNTED);
    EXPECT_EQ(clock.text(), "0:59");
    while (clock.getSeconds() > 11) clock.tick();
    EXPECT_FALSE(clock.isFinalCountdown());
    clock.tick();
    EXPECT_EQ(clock.text(), "0:10");
    EXPECT_TRUE(clock.isFinalCountdown());
    // Fifty ticks have brought the clock from 1:00 to 0:10. Ten more reach 0:00 and still count;
    // the 61st reports that time is up and leaves the text unchanged.
    for (int i = 0; i < 10; ++i) EXPECT_EQ(clock.tick(), BattleClock::Tick::COUNTED);
    EXPECT_EQ(clock.text(), "0:00");
    EXPECT_EQ(clock.tick(), BattleClock::Tick::TIME_UP);
    EXPECT_EQ(clock.text(), "0:00");
}

TEST(BattleClock, RestartAndLabels) {
    BattleClock clock;
    clock.restart(BattleClock::MINUTES_WITH_BOOST);
    EXPECT_EQ(clock.text(), "4:00");
    clock.restart(BattleClock::MINUTES);
    EXPECT_EQ(clock.text(), "3:00");
    EXPECT_EQ(BattleClock::twoDigits(7), "07");
    EXPECT_EQ(BattleClock::twoDigits(0), "00");
    EXPECT_EQ(BattleClock::twoDigits(42), "42");
}
