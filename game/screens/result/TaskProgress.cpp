/*
 * Turns a task number and the battle's counters into the count reached and the count asked for.
 * deedsOf() takes the snapshot from the running battle, and of() picks the one counter that
 * matters for the task and pairs it with its target. The reached count is not capped, so it may
 * exceed the target.
 */
#include "game/screens/result/TaskProgress.h"

#include "game/battle/BattleField.h"
#include "game/battle/ItemManager.h"

std::optional<TaskProgress> TaskProgress::of(int taskId, const BattleDeeds& d) {
    const LatticeCounters& l = d.lattice;
    switch (taskId) {
        case 1:
            return TaskProgress{d.brokenFraiseCount, 1};
        case 2:
            // Integer division rounds the half down: with 7 in the field the target is 3.
            return TaskProgress{d.brokenFraiseCount, d.fraiseCount / 2};
        case 3:
            return TaskProgress{d.brokenFraiseCount, d.fraiseCount};
        case 4:
            return TaskProgress{l.iceCount, 1};
        case 5:
            return TaskProgress{l.woodCount, 1};
        case 6:
            return TaskProgress{l.defensiveCount, 10};
        case 7:
            return TaskProgress{l.upgradeCount, 10};
        case 8:
            return TaskProgress{l.upgradeCount, 6};
        case 9:
            return TaskProgress{l.upgrade3Count, 15};
        case 13:
            return TaskProgress{l.twoCount, 1};
        case 14:
            return TaskProgress{l.twoCount, 3};
        case 15:
            return TaskProgress{d.upspeedCount, 1};
        case 16:
            return TaskProgress{d.usebombCount, 1};
        default:
            return std::nullopt;
    }
}

// The broken, upspeed and usebomb counts come from the item manager, the rest from the battle
// field.
BattleDeeds TaskProgress::deedsOf(const ItemManager& items) {
    BattleField field;
    BattleDeeds deeds;
    deeds.brokenFraiseCount = items.getBrokenFraiseCount();
    deeds.fraiseCount = field.fraiseCount();
    deeds.lattice = field.latticeCounters();
    deeds.upspeedCount = items.getUpspeedCount();
    deeds.usebombCount = items.getUsebombCount();
    return deeds;
}
