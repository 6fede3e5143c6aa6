#pragma once

#include <cstdint>
#include <functional>

namespace ke {

// The wall clock (stamina, day pass). Game time is the scheduler's scaled dt, never this.
// Tests replace the source so that dates and elapsed real time are theirs to choose.
class Clock {
  public:
    using Source = std::function<int64_t()>;  // microseconds since 1970-01-01 UTC

    static int64_t now();  // seconds since 1970
    static int64_t nowMicroseconds();
    // Local time of now(): day of the year 0–365, and the year (e.g. 2026).
    static int dayOfYear();
    static int year();

    static void setSource(Source microseconds);
    // Freezes the clock at a moment, given in seconds since 1970.
    static void setFixed(int64_t seconds);
    static void useSystemClock();
};

}  // namespace ke
