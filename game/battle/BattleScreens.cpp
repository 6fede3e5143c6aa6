/*
 * Keeps one opener for packs and one for the result screen, shared by the whole program, and
 * forwards each request to it. Setting an opener replaces the previous one, and an empty function
 * counts as none, leaving just a log line.
 */
#include "game/battle/BattleScreens.h"

#include <utility>

#include "engine/base/Log.h"

namespace {
BattleScreens::PackOpener packOpener;
BattleScreens::ResultOpener resultOpener;
}  // namespace

void BattleScreens::setPackOpener(PackOpener opener) {
    packOpener = std::move(opener);
}

void BattleScreens::setResultOpener(ResultOpener opener) {
    resultOpener = std::move(opener);
}

void BattleScreens::openPack(ItemManager& items, int kind, int z, int tag) {
    if (packOpener) {
        packOpener(items, kind, z, tag);
    } else {
        ke::log("Battle: pack %d cannot be shown here", kind);
    }
}

void BattleScreens::openResult(ItemManager& items, int endType) {
    if (resultOpener) {
        resultOpener(items, endType);
    } else {
        ke::log("Battle: result screen %d cannot be shown here", endType);
    }
}
