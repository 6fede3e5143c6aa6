#include "game/screens/prep/StaminaClock.h"

#include <algorithm>
#include <cstdio>

int StaminaClock::catchUp(int stamina, int64_t lastTick, int64_t now, bool& ticked) {
    ticked = now - lastTick >= PERIOD && stamina <= FULL - 1;
    if (!ticked) return stamina;
    return static_cast<int>(std::min<int64_t>(stamina + (now - lastTick) / PERIOD, FULL));
}

int StaminaClock::remaining(int64_t now) {
    return PERIOD - 1 - static_cast<int>(((now % PERIOD) + PERIOD) % PERIOD);
}

std::string StaminaClock::countdownText(int64_t now, int stamina) {
    // Full stamina gains nothing, so there is nothing to count down to.
    if (stamina > FULL - 1) return "";
    const int left = remaining(now);
    char text[16];
    std::snprintf(text, sizeof text, left % 60 < 10 ? "%d:0%d" : "%d:%d", left / 60, left % 60);
    return text;
}

int StaminaClock::marksBetween(int64_t since, int64_t now) {
    if (now <= since) return 0;
    // The mark of a period is its last second, so second s is a mark when s + 1 is a multiple.
    auto periodsUpTo = [](int64_t second) {
        const int64_t next = second + 1;
        return next >= 0 ? next / PERIOD : (next - PERIOD + 1) / PERIOD;
    };
    return static_cast<int>(periodsUpTo(now) - periodsUpTo(since));
}
