/*
 * Checks that time and random seeds can be pinned for repeatable runs, through a replaceable clock
 * and an environment variable. Both are process-wide, so each test puts back what it changed.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "engine/host/Seed.h"
#include "engine/platform/Clock.h"

namespace ke {
namespace {

class ClockTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // An unset TZ stays nullopt, so TearDown can unset it again instead of leaving it empty.
        if (const char* tz = std::getenv("TZ")) savedTz = tz;
        setenv("TZ", "UTC", 1);
        // The C library's local time follows a changed TZ reliably only after tzset().
        tzset();
    }
    void TearDown() override {
        Clock::useSystemClock();
        savedTz ? setenv("TZ", savedTz->c_str(), 1) : unsetenv("TZ");
        tzset();
    }
    std::optional<std::string> savedTz;
};

TEST_F(ClockTest, ReplacedClockGivesItsTimeAndLocalDate) {
    struct Case {
        int64_t seconds;
        int dayOfYear;
        int year;
    };
    // Days count from 0, so a leap year ends on 365 and 2026 on 364; 1798761599 is that year's
    // very last second.
    for (const Case& c :
         {Case{0, 0, 1970}, Case{1767225600, 0, 2026}, Case{1735646400, 365, 2024} /* leap year's last day */,
          Case{1798761599, 364, 2026}}) {
        Clock::setFixed(c.seconds);
        EXPECT_EQ(Clock::now(), c.seconds);
        EXPECT_EQ(Clock::nowMicroseconds(), c.seconds * 1000000);
        EXPECT_EQ(Clock::dayOfYear(), c.dayOfYear) << c.seconds;
        EXPECT_EQ(Clock::year(), c.year) << c.seconds;
    }
}

TEST_F(ClockTest, SourceCanAdvanceAndSystemClockReturns) {
    int64_t micros = 5'500'000;
    // Captured by reference, so adding to micros moves the clock: 5.5 s reads as 5, and 6.1 s as
    // 6. The system clock returns before micros goes out of scope.
    Clock::setSource([&] { return micros; });
    EXPECT_EQ(Clock::now(), 5);
    micros += 600'000;
    EXPECT_EQ(Clock::now(), 6);
    Clock::useSystemClock();
    EXPECT_NEAR(static_cast<double>(Clock::now()), static_cast<double>(std::time(nullptr)), 2);
}

TEST(SeedTest, EnvironmentReplacesTimeBasedSeeds) {
    struct Case {
        const char* env;
        long expected;
    };
    std::optional<std::string> saved;
    if (const char* s = std::getenv("KELVANE_SEED")) saved = s;
    testing::internal::CaptureStderr();
    // Only a whole number that fits replaces the seed. Trailing letters, an empty value or an
    // overflow leave the one passed in.
    for (const Case& c : {Case{nullptr, 1234567}, Case{"", 1234567}, Case{"42", 42}, Case{"-7", -7},
                          Case{"12abc", 1234567}, Case{"99999999999999999999999", 1234567}}) {
        c.env ? setenv("KELVANE_SEED", c.env, 1) : unsetenv("KELVANE_SEED");
        EXPECT_EQ(seedFor(1234567), c.expected) << (c.env ? c.env : "(unset)");
    }
    testing::internal::GetCapturedStderr();
    saved ? setenv("KELVANE_SEED", saved->c_str(), 1) : unsetenv("KELVANE_SEED");
}

}  // namespace
}  // namespace ke
