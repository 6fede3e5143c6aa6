/*
 * Tests the conditions of a level's tasks and records which were met and how many stars they
 * earned. metNow and isWinTaskMet judge just the numbers they are given, while completeTask and
 * judgeWinStar change the record. Ids from metNow can go straight to completeTask, which turns
 * down those that are not the level's or are already done.
 */
#include "game/battle/BattleTasks.h"

void BattleTasks::reset(int task1Id, int task2Id) {
    *this = BattleTasks();
    m_task1Id = task1Id;
    m_task2Id = task2Id;
}

std::vector<int> BattleTasks::metNow(const BattleDeeds& d) {
    const LatticeCounters& l = d.lattice;
    // The half is an integer division: with 7 obstacles, task 2 holds at exactly 3 broken.
    const std::pair<int, bool> table[] = {
        {1, d.brokenFraiseCount > 0},
        {2, d.brokenFraiseCount == d.fraiseCount / 2},
        {3, d.brokenFraiseCount == d.fraiseCount},
        {4, l.iceCount == 1},
        {5, l.woodCount == 1},
        {6, l.defensiveCount == 10},
        {7, l.upgradeCount == 10},
        {8, l.upgradeCount == 6},
        {9, l.upgrade3Count == 15},
        {13, l.twoCount == 1},
        {14, l.twoCount == 3},
        {15, d.upspeedCount == 1},
        {16, d.usebombCount == 1},
    };
    std::vector<int> met;
    for (const auto& [id, holds] : table) {
        if (holds) met.push_back(id);
    }
    return met;
}

bool BattleTasks::isWinTaskMet(int task3Id, int crystalHp, int maxCrystalHp) {
    // The limits are strict: 50 of 100 gives 0.5 and fails task 17, 51 passes. A maximum of 0
    // counts as nothing left.
    float share = maxCrystalHp > 0 ? static_cast<float>(crystalHp) / maxCrystalHp : 0.0f;
    return (task3Id == 17 && share > 0.5f) || (task3Id == 18 && share > 0.8f) ||
           (task3Id == 19 && share > 0.95f);
}

bool BattleTasks::completeTask(int id) {
    if (id < 1 || id > MAX_TASK_ID) return false;
    // The done flag also keeps a level that names the same task twice from earning two stars for
    // it.
    if (m_taskCount >= 2 || (id != m_task1Id && id != m_task2Id) || m_done[id]) return false;
    m_done[id] = true;
    ++m_taskCount;
    return true;
}

bool BattleTasks::judgeWinStar(int task3Id, int crystalHp, int maxCrystalHp) {
    m_winStarChecked = true;
    if (!isWinTaskMet(task3Id, crystalHp, maxCrystalHp)) return false;
    m_winStarEarned = true;
    if (task3Id >= 1 && task3Id <= MAX_TASK_ID) m_done[task3Id] = true;
    ++m_taskCount;
    return true;
}

std::vector<int> BattleTasks::doneIds() const {
    std::vector<int> ids;
    for (int id = 1; id <= MAX_TASK_ID; ++id) {
        if (m_done[id]) ids.push_back(id);
    }
    return ids;
}
