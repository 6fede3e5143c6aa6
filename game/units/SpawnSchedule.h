#pragma once

#include <vector>

// When the enemies of a level come: one spawn row a second after a 2.5 s opening, a break after the
// last row of each wave until the field is clear, the next wave a second after that, and the win once
// every row is out and every enemy gone. Spawning time is kept in whole ticks of 0.1 s, so rounding can
// never skip a release however long the battle runs.
class SpawnSchedule {
  public:
    static constexpr float TICK_SECONDS = 0.1f;
    static constexpr int OPENING_TICKS = 25;
    static constexpr int INTERVAL_TICKS = 10;

    // What the per-frame check found.
    struct Progress {
        bool waveBegins = false;    // a wave break ended: `wave` has just gone up
        bool showLastWave = false;  // ... and it is the last wave, announced once
        bool won = false;           // every row released and every enemy gone, reported once
    };

    // The wave (PC) of each spawn row, in file order. A level without rows is one empty wave, won as
    // soon as the opening is over.
    explicit SpawnSchedule(std::vector<int> waveOfRow);

    // One spawning tick: the index of the row to release now, or −1.
    int tick();
    // No row is left to release; the spawning tick can stop.
    bool isExhausted() const;

    void enemyAdded() { ++m_alive; }
    void enemyRemoved();
    // The check after the frame's dead enemies have been removed.
    Progress afterSweep();

    int getPcCount() const { return m_pcCount; }
    int getWave() const { return m_wave; }
    int getAlive() const { return m_alive; }
    bool isWaveBreak() const { return m_waveBreak; }
    bool isWon() const { return m_won; }
    float getSpawnSeconds() const { return m_clock * TICK_SECONDS; }

  private:
    std::vector<int> m_waveOfRow;
    int m_pcCount;
    int m_nextRow = 0;
    int m_wave = 1;
    int m_alive = 0;
    int m_clock = 0;
    int m_nextSpawn = OPENING_TICKS;
    bool m_openingOver = false;
    bool m_waveBreak = false;
    bool m_won = false;
    bool m_lastWaveShown = false;
};
