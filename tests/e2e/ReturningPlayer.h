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

// The same as a member, declared after the fixture's scratch data folder.
struct ReturningPlayer {
    explicit ReturningPlayer(std::initializer_list<const char*> finished = {}) {
        seedReturningPlayer(finished);
    }
};

}  // namespace kelvane::test
