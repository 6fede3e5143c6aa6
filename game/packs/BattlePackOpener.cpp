/*
 * Opens a pack offer for a battle and carries the answer back into it. create() hands the pop-up
 * two callbacks: an accepted pack goes to granted(), which applies the effect for its kind, a
 * refused one to declined(), and both finish with packAnswered().
 */
#include "game/packs/BattlePackOpener.h"

#include <string>

#include "engine/scene/Label.h"
#include "game/battle/BattleHud.h"
#include "game/battle/HudActions.h"
#include "game/battle/ItemManager.h"
#include "game/data/DataInit.h"
#include "game/packs/PackKinds.h"
#include "game/packs/Package_pop.h"
#include "game/player/Userdata.h"

namespace {

bool fromBattleInProgress() {
    return DataInit::sharedData()->getOfferOrigin() == OFFER_FROM_BATTLE;
}

}  // namespace

// The battle froze itself for the offer as its phase says; answering the offer moves that phase on,
// which thaws the battle, restores the pause button and double speed.
Package_pop* BattlePackOpener::create(ItemManager& items, int kind) {
    // The callbacks keep this bare pointer, so the ItemManager has to live until the offer is
    // answered.
    ItemManager* owner = &items;
    return Package_pop::create(
        kind, 0, [owner](const PackGrantResult& result) { granted(*owner, result.kind); },
        [owner](int declinedKind) { declined(*owner, declinedKind); });
}

void BattlePackOpener::granted(ItemManager& items, int kind) {
    switch (kind) {
        case PackKinds::REVIVAL:
            if (fromBattleInProgress()) items.gameRevival();
            break;
        case PackKinds::ADD_TIME:
            items.plusTime();
            break;
        case PackKinds::POTION:
            if (BattleHud* hud = items.getHud()) {
                // The label may be missing; the number shown is read from the user data, not
                // counted up here.
                if (ke::Label* count = hud->actions().potionCount())
                    count->setString(std::to_string(Userdata::sharedUserdata()->propHp));
            }
            break;
        case PackKinds::BOMB:
            items.bombUpdate2();
            break;
        default:
            break;
    }
    // Runs for unknown kinds too, because the battle stays frozen until the offer is answered.
    items.packAnswered(kind);
}

void BattlePackOpener::declined(ItemManager& items, int kind) {
    // Turning down a revival during the battle loses the level; other refusals only report the
    // answer.
    if (kind == PackKinds::REVIVAL && fromBattleInProgress()) items.toEndLyaer(GAME_END_LOST);
    items.packAnswered(kind);
}
