#include <gtest/gtest.h>

#include "game/screens/prep/StaminaClock.h"

namespace {

// A moment on a three-minute mark: its countdown starts at 2:59.
constexpr int64_t MARK = 1798027200;

TEST(StaminaClock, CatchUpAddsOneForEveryWholePeriodUpToFull) {
    struct Case {
        int stamina;
        int64_t away;
        int expected;
        bool ticked;
    } cases[] = {
        {20, 179, 20, false},  // not a whole period yet
        {20, 180, 21, true},       {20, 3 * 180 + 100, 23, true}, {29, 10 * 180, 30, true},  // capped at full
        {30, 10 * 180, 30, false},  // full stamina does not move the clock
        {45, 10 * 180, 45, false},  // stamina bought above full is kept
    };
    for (const Case& c : cases) {
        bool ticked = true;
        EXPECT_EQ(StaminaClock::catchUp(c.stamina, MARK, MARK + c.away, ticked), c.expected)
            << c.stamina << " after " << c.away;
        EXPECT_EQ(ticked, c.ticked) << c.stamina << " after " << c.away;
    }
}

TEST(StaminaClock, CountdownPadsSecondsAndIsBlankAtFull) {
    struct Case {
        int64_t now;
        int stamina;
        const char* text;
    } cases[] = {
        {MARK, 10, "2:59"},       {MARK + 50, 10, "2:09"},  {MARK + 119, 10, "1:00"},
        {MARK + 175, 10, "0:04"}, {MARK + 179, 10, "0:00"}, {MARK + 60, 30, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StaminaClock::countdownText(c.now, c.stamina), c.text) << c.now - MARK;
}

TEST(StaminaClock, MarksAreCountedEvenWhenTheirSecondIsSkipped) {
    EXPECT_EQ(StaminaClock::marksBetween(MARK + 178, MARK + 179), 1);
    EXPECT_EQ(StaminaClock::marksBetween(MARK + 179, MARK + 180), 0);
    EXPECT_EQ(StaminaClock::marksBetween(MARK + 177, MARK + 181), 1);  // a stalled frame
    EXPECT_EQ(StaminaClock::marksBetween(MARK, MARK + 2 * 180), 2);
    EXPECT_EQ(StaminaClock::marksBetween(MARK + 5, MARK + 5), 0);
}

}  // namespace
