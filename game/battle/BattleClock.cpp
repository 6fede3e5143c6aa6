#include "game/battle/BattleClock.h"

#include <cstdio>

void BattleClock::restart(int minutes) {
    m_minutes = minutes;
    m_seconds = 0;
}

BattleClock::Tick BattleClock::tick() {
    if (m_minutes == 0 && m_seconds == 0) return Tick::TIME_UP;
    if (m_seconds > 0) {
        --m_seconds;
    } else {
        --m_minutes;
        m_seconds = 59;
    }
    return Tick::COUNTED;
}

// Formatted in place: gcc 12 at -O3 sees a false overlap in concatenating short strings.
std::string BattleClock::text() const {
    char text[24];
    std::snprintf(text, sizeof text, "%d:%02d", m_minutes, m_seconds);
    return text;
}

std::string BattleClock::twoDigits(int value) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d", value);
    return text;
}
