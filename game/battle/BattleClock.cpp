#include "game/battle/BattleClock.h"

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

std::string BattleClock::text() const {
    return std::to_string(m_minutes) + ":" + twoDigits(m_seconds);
}

std::string BattleClock::twoDigits(int value) {
    return value < 10 ? "0" + std::to_string(value) : std::to_string(value);
}
