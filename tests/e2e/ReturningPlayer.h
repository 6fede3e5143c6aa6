#pragma once

#include <initializer_list>

#include "engine/platform/UserDefault.h"

namespace kelvane::test {

// Writes a save that has been played before into the current data folder, so the game starts as
// for a returning player: no tutorial in the battle. `finished` names the further tutorial parts
// ("isguide_enter", …) this player has already been through.
inline void seedReturningPlayer(std::initializer_list<const char*> finished = {}) {
    ke::UserDefault* store = ke::UserDefault::getInstance();
    store->setBoolForKey("is_beginner", false);
    for (const char* key : finished) store->setBoolForKey(key, false);
    ke::UserDefault::destroyInstance();
}

// A save played up to the crystal and energy grades given: the grades a level suggests are those of a
// player who reaches it. Call it before seedReturningPlayer.
inline void seedGrades(int crystalGrade, int energyGrade) {
    ke::UserDefault* store = ke::UserDefault::getInstance();
    store->setBoolForKey("beginner", false);
    store->setIntegerForKey("num1_lv", crystalGrade);
    store->setIntegerForKey("num2_lv", energyGrade);
}

// The same as a member, declared after the fixture's scratch data folder.
struct ReturningPlayer {
    explicit ReturningPlayer(std::initializer_list<const char*> finished = {}) {
        seedReturningPlayer(finished);
    }
};

}  // namespace kelvane::test
