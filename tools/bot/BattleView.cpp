#include "tools/bot/BattleView.h"

#include "engine/scene/Sprite.h"
#include "game/battle/BattleHud.h"
#include "game/battle/GameScene.h"
#include "game/battle/ItemManager.h"
#include "game/data/FieldTables.h"
#include "game/player/Userdata.h"
#include "game/screens/VisibleRect.h"
#include "game/units/Defensive.h"
#include "game/units/DefensiveManager.h"
#include "game/units/Enemy.h"
#include "game/units/EnemyManager.h"

namespace {

// The lattice's columns stand on the lane boundaries, so the lane of an x is found between them.
int laneAt(float x) {
    const float centre = VisibleRect::center().x;
    int lane = 1;
    for (int column = 1; column <= 5; ++column) {
        if (x > centre + LATTICE_POSITIONS[column].x) lane = column + 1;
    }
    return lane;
}

}  // namespace

BattleView readBattleView() {
    BattleView view;
    ItemManager* items = GameScene::m_itemManager;
    EnemyManager* enemies = GameScene::m_enemyManager;
    DefensiveManager* lattice = GameScene::m_defensiveManager;
    if (!items || !enemies || !lattice) return view;
    view.energy = items->getEnergyHp();
    view.crystalHp = items->getCrystalHp();
    view.maxCrystalHp = items->getMaxCrystalHp();
    view.isSpeedUp = items->getIsSpeedUp();
    const Userdata* save = Userdata::sharedUserdata();
    view.bombs = save->prop[5];
    view.potions = save->propHp;
    if (BattleHud* hud = items->getHud()) {
        for (DEFENSIVE_TYPE type : {DEFENSIVE_TYPE_ICE, DEFENSIVE_TYPE_FIRE, DEFENSIVE_TYPE_WOOD})
            view.allowed[type] = hud->build().isAllowed(type);
    }
    for (Enemy* enemy : enemies->getEnemies()) ++view.laneEnemies[laneAt(enemy->getBodyPosition().x)];
    for (Defensive* bar : lattice->getDefensives()) {
        if (bar->dead || bar->getDefensiveLocation() < 1) continue;
        view.bars.push_back({bar->getDefensiveLocation(), bar->getDefensiveType(),
                             bar->getIsIcewood() ? bar->getIcewoodGrade() : bar->getDefensiveGrade(),
                             bar->getIsIcewood()});
    }
    view.suitable = [lattice](int point, DEFENSIVE_TYPE type) {
        return lattice->isLocationSuitable(point, type);
    };
    return view;
}
