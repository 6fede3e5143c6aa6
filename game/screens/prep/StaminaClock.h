#pragma once

#include <cstdint>
#include <string>

// Stamina grows by one every three minutes of wall-clock time, on the minute marks every player
// shares (a multiple of 180 s since 1970), up to 30. The preparation pop-up is the only place it
// grows: it catches up on the time it was closed, then counts down to the next mark while open.
class StaminaClock {
  public:
    static constexpr int PERIOD = 180;
    static constexpr int FULL = 30;

    // Stamina after the time since the last tick while the pop-up was closed; `ticked` says whether
    // the last tick moves to now.
    static int catchUp(int stamina, int64_t lastTick, int64_t now, bool& ticked);
    // Seconds until the next mark, 179 down to 0.
    static int remaining(int64_t now);
    // "2:05", or nothing for a full stamina, which has no tick to wait for.
    static std::string countdownText(int64_t now, int stamina);
    // How many marks (0:00 seconds) lie in (since, now]: a pop-up whose once-a-second step skipped
    // a second still sees the mark it skipped.
    static int marksBetween(int64_t since, int64_t now);
};
