#pragma once

#include <array>
#include <vector>

#include "game/units/LatticeCounters.h"

// What the battle has done so far that a task can ask about.
struct BattleDeeds {
    int brokenFraiseCount = 0;
    int fraiseCount = 0;  // obstacles the level started with
    LatticeCounters lattice;
    int upspeedCount = 0;
    int usebombCount = 0;
};

// The level's three tasks and the stars they earn. The first two can be met at any moment of the
// battle; the third is judged once, at the win, from what is left of the crystal.
class BattleTasks {
  public:
    static constexpr int MAX_TASK_ID = 19;

    void reset(int task1Id, int task2Id);

    // Ids of the during-battle tasks whose condition holds now, in the order they are checked. The
    // conditions are equalities, so a counter that jumps past its value misses the task.
    static std::vector<int> metNow(const BattleDeeds& deeds);
    // The third task is met: 17, 18, 19 ask for more than half, 80 % and 95 % of the crystal.
    static bool isWinTaskMet(int task3Id, int crystalHp, int maxCrystalHp);

    // Counts task `id` if it is one of the first two and not yet done; true when a star was earned.
    bool completeTask(int id);
    // Judges the third task once; true when its star was earned.
    bool judgeWinStar(int task3Id, int crystalHp, int maxCrystalHp);

    int getTaskCount() const { return m_taskCount; }
    int getTask1Id() const { return m_task1Id; }
    int getTask2Id() const { return m_task2Id; }
    bool isTaskDone(int id) const { return id >= 1 && id <= MAX_TASK_ID && m_done[id]; }
    bool isWinStarChecked() const { return m_winStarChecked; }
    bool isWinStarEarned() const { return m_winStarEarned; }
    // Every task done in this attempt, in id order.
    std::vector<int> doneIds() const;

  private:
    int m_task1Id = 1;
    int m_task2Id = 1;
    int m_taskCount = 0;
    std::array<bool, MAX_TASK_ID + 1> m_done{};
    bool m_winStarChecked = false;
    bool m_winStarEarned = false;
};
