#include "game/packs/BattlePackOpener.h"

#include <string>

#include "engine/scene/Label.h"
#include "engine/scene/MenuItemImage.h"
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

// Unfreezes the whole battle scene, the pack's grandparent: the pack sits on the controller's layer.
void resumeScene(ItemManager& items) {
    items.operateAllSchedulerAndActions(items.getParent(), GAME_FLAG_RESUME);
}

}  // namespace

void BattlePackOpener::open(ItemManager& items, int kind, int z, int tag) {
    // The defeat offer comes with only the enemies frozen, and the battle's buttons stand above the
    // pack: frozen with the rest of the scene they hear no touch meant for the pack. A revival resumes
    // the scene and the lost result freezes it anyway.
    if (kind == PackKinds::REVIVAL && fromBattleInProgress()) items.gamePause();
    ItemManager* owner = &items;
    Package_pop::open(
        &items, kind, 0, [owner](const PackGrantResult& result) { granted(*owner, result.kind); },
        [owner](int declinedKind) { declined(*owner, declinedKind); }, z, tag);
}

void BattlePackOpener::granted(ItemManager& items, int kind) {
    switch (kind) {
        case PackKinds::REVIVAL:
            if (fromBattleInProgress()) items.gameRevival();
            break;
        case PackKinds::ADD_TIME:
            items.gameResume();
            items.removePauseEnemy(true);
            items.plusTime();
            break;
        case PackKinds::POTION:
            items.gameResume();
            items.removePauseEnemy(true);
            if (BattleHud* hud = items.getHud()) {
                if (ke::Label* count = hud->actions().potionCount())
                    count->setString(std::to_string(Userdata::sharedUserdata()->propHp));
            }
            break;
        case PackKinds::BOMB:
            items.gameResume();
            items.bombUpdate2();
            break;
        default:
            break;
    }
    items.packAnswered(kind);
}

void BattlePackOpener::declined(ItemManager& items, int kind) {
    switch (kind) {
        case PackKinds::REVIVAL:
            if (fromBattleInProgress()) items.toEndLyaer(GAME_END_LOST);
            break;
        case PackKinds::ADD_TIME:
        case PackKinds::POTION:
            resumeScene(items);
            items.removePauseEnemy(true);
            break;
        case PackKinds::BOMB:
            resumeScene(items);
            if (BattleHud* hud = items.getHud()) {
                if (ke::MenuItemImage* bomb = hud->buttons().bomb) bomb->setEnabled(true);
            }
            break;
        default:
            break;
    }
    items.packAnswered(kind);
}
