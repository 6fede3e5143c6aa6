#pragma once

#include <string>

// The level's countdown in minutes and seconds. It is stepped once a second by the battle controller,
// which also decides when it stands still (enemies frozen, level won).
class BattleClock {
  public:
    static constexpr int MINUTES = 3;
    static constexpr int MINUTES_WITH_BOOST = 4;
    static constexpr int FINAL_SECONDS = 10;

    enum class Tick { COUNTED, TIME_UP };

    // Sets the clock to m:00.
    void restart(int minutes);
    // One second: TIME_UP when the clock already showed 0:00 for the past second, else counts down.
    Tick tick();
    void addMinute() { ++m_minutes; }

    // The last ten seconds: the seconds turn red and the time button pulses.
    bool isFinalCountdown() const { return m_minutes == 0 && m_seconds <= FINAL_SECONDS; }
    int getMinutes() const { return m_minutes; }
    int getSeconds() const { return m_seconds; }
    // "m:ss", as the state dump reports it.
    std::string text() const;
    // Two digits, the way the HUD labels draw minutes and seconds.
    static std::string twoDigits(int value);

  private:
    int m_minutes = MINUTES;
    int m_seconds = 0;
};
