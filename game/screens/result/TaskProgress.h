#pragma once

#include <optional>

#include "game/battle/BattleTasks.h"

class ItemManager;

// How far the battle got towards an unfinished task: the count it reached and the count asked for.
struct TaskProgress {
    int current = 0;
    int target = 0;

    // Nothing for the tasks that have no count to show (10 to 12, the crystal tasks, unknown ids).
    static std::optional<TaskProgress> of(int taskId, const BattleDeeds& deeds);
    // What the running battle has done so far towards the tasks with a count.
    static BattleDeeds deedsOf(const ItemManager& items);
};
