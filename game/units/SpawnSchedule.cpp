/*
 * Releases spawn rows by counting ticks, and halts between waves. tick raises m_waveBreak when the
 * next row belongs to another wave, and only afterSweep lowers it, once m_alive is 0. Callers must
 * therefore report additions and removals before afterSweep, since that count decides both the
 * next wave and the win.
 */
#include "game/units/SpawnSchedule.h"

#include <utility>

// m_pcCount reads the member, not the moved-from parameter, so m_waveOfRow must stay declared
// before it.
SpawnSchedule::SpawnSchedule(std::vector<int> waveOfRow)
    : m_waveOfRow(std::move(waveOfRow)), m_pcCount(m_waveOfRow.empty() ? 1 : m_waveOfRow.back()) {}

int SpawnSchedule::tick() {
    if (m_waveBreak || isExhausted()) return -1;
    ++m_clock;
    if (m_clock < m_nextSpawn) return -1;
    // Set before the row check, so that a level without rows also becomes exhausted at tick 25.
    m_openingOver = true;
    int rows = static_cast<int>(m_waveOfRow.size());
    if (m_nextRow >= rows) return -1;
    int row = m_nextRow++;
    if (m_nextRow < rows) {
        if (m_waveOfRow[row] != m_waveOfRow[m_nextRow]) m_waveBreak = true;
        // The clock stands still during a break, so a row due at 35 after one at 25 comes ten
        // ticks after the break ends.
        m_nextSpawn += INTERVAL_TICKS;
    }
    return row;
}

bool SpawnSchedule::isExhausted() const {
    return m_openingOver && m_nextRow >= static_cast<int>(m_waveOfRow.size());
}

void SpawnSchedule::enemyRemoved() {
    if (m_alive > 0) --m_alive;
}

SpawnSchedule::Progress SpawnSchedule::afterSweep() {
    Progress progress;
    if (m_waveBreak && m_alive == 0) {
        m_waveBreak = false;
        ++m_wave;
        progress.waveBegins = true;
        if (m_wave == m_pcCount && !m_lastWaveShown) {
            m_lastWaveShown = true;
            progress.showLastWave = true;
        }
    }
    if (!m_won && isExhausted() && m_alive == 0) {
        m_won = true;
        progress.won = true;
    }
    return progress;
}
