/*
 * Copies what the bot needs from the running battle's managers and the save into a BattleView, and
 * answers questions about tasks, blasts and reach from that copy. readBattleView fills the lists
 * in one pass over the living enemies and one over the standing bars; the const query methods then
 * work on those values. Field cells are numbered six to a row and lattice points five to a row,
 * which is why a point is converted before cells are compared.
 */
#include "tools/bot/BattleView.h"

#include <algorithm>

#include "engine/scene/Sprite.h"
#include "game/battle/BattleHud.h"
#include "game/battle/GameScene.h"
#include "game/battle/ItemManager.h"
#include "game/battle/BattleTasks.h"
#include "game/data/FieldTables.h"
#include "game/layout/VisibleRect.h"
#include "game/player/Userdata.h"
#include "game/units/Defensive.h"
#include "game/units/DefensiveManager.h"
#include "game/units/Enemy.h"
#include "game/units/EnemyManager.h"
#include "game/units/EnemyState.h"
#include "game/units/FraiseManager.h"

namespace {

// The lattice's columns stand on the lane boundaries, so the lane of an x is found between them.
int laneAt(float x) {
    // The last column left of x decides, which relies on the columns' x rising from 1 to 5. Past
    // column 2 but not 3 gives lane 3; an x exactly on a column stays in the lane to its left, and
    // the result is 1 to 6.
    const float centre = VisibleRect::center().x;
    int lane = 1;
    for (int column = 1; column <= 5; ++column) {
        if (x > centre + LATTICE_POSITIONS[column].x) lane = column + 1;
    }
    return lane;
}

}  // namespace

ke::Vec2 BattleView::battlePlace(const Enemy& enemy) {
    const ke::Node* field = enemy.getParent();
    return field ? field->convertToWorldSpace(enemy.getBodyPosition()) : enemy.getBodyPosition();
}

bool BattleView::taskForbids(DEFENSIVE_TYPE type) const {
    return (type == DEFENSIVE_TYPE_WOOD && hasTask(10)) || (type == DEFENSIVE_TYPE_FIRE && hasTask(11)) ||
           (type == DEFENSIVE_TYPE_ICE && hasTask(12));
}

// Point 8 has row 1 and column 3, so a is 6 * 2 + 3 = 15 and the blast covers 9, 10, 15, 16, 21,
// 22, 27 and 28. Two enemies in one cell count as two.
int BattleView::enemiesInBlast(int point) const {
    const int a = 6 * (rowOf(point) + 1) + columnOf(point);
    const std::array<int, 8> reach = {a, a + 1, a - 6, a - 5, a + 6, a + 7, a + 12, a + 13};
    return static_cast<int>(std::count_if(enemyCells.begin(), enemyCells.end(), [&reach](int cell) {
        return std::find(reach.begin(), reach.end(), cell) != reach.end();
    }));
}

// The base cell c equals a in enemiesInBlast: point 8 gives 8 + 6 + 1 = 15.
bool BattleView::burnsObstacle(int point) const {
    // The cells under the bar and above it: a fire bar burns the obstacle it touches either way.
    const int c = point + 6 + rowOf(point);
    for (int cell : {c, c + 1, c + 6, c + 7}) {
        if (std::find(obstacleCells.begin(), obstacleCells.end(), cell) != obstacleCells.end()) return true;
    }
    return false;
}

// With bottomY 0 and heightOffset 20, a foe at 250 counts, one at 300 counts only while attacking,
// and one at 335 never does.
bool BattleView::inCrystalReach(const Foe& foe) const {
    if (foe.y >= bottomY + 315.0f + foe.heightOffset) return false;
    return foe.y < bottomY + 266.0f || foe.attacking;
}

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
    view.secondsLeft = items->getClock().getMinutes() * 60 + items->getClock().getSeconds();
    view.wave = enemies->getWave();
    view.waves = enemies->getPcCount();
    const BattleTasks& tasks = items->getTasks();
    view.tasks = {tasks.getTask1Id(), tasks.getTask2Id(), items->getWinTaskId()};
    view.woodBuilt = lattice->getWoodCount();
    view.fireBuilt = lattice->getFireCount();
    view.iceBuilt = lattice->getIceCount();
    view.joined = lattice->getTwoCount();
    view.upgrades = lattice->getUpgradeCount();
    view.upgradesToThree = lattice->getUpgrade3Count();
    if (const FraiseManager* obstacles = GameScene::m_fraiseManager) view.obstacleCells = obstacles->getOccupiedCells();
    const Userdata* save = Userdata::sharedUserdata();
    view.bombs = save->prop[5];
    view.bombsUsed = items->getUsebombCount();
    view.potions = save->propHp;
    if (BattleHud* hud = items->getHud()) {
        for (DEFENSIVE_TYPE type : {DEFENSIVE_TYPE_ICE, DEFENSIVE_TYPE_FIRE, DEFENSIVE_TYPE_WOOD})
            view.allowed[type] = hud->build().isAllowed(type);
    }
    view.bottomY = VisibleRect::bottom().y;
    view.crystalX = VisibleRect::center().x;
    view.crystalAttack = save->crystalAttack[std::clamp(save->strengthenLv[1], 1, Userdata::MAX_GRADE)];
    for (Enemy* enemy : enemies->getEnemies()) {
        if (enemy->isDead()) continue;
        const ke::Vec2 at = BattleView::battlePlace(*enemy);
        ++view.laneEnemies[laneAt(at.x)];
        view.enemyCells.push_back(enemy->getEnemyLocation());
        // The mean strike is worked out in floats to keep a half: MinATK 10 and DiffATK 4 give 10
        // + 3 / 2 = 11.5.
        const EnemyInfo info = enemy->getEnemyLevelInfo();
        view.foes.push_back({enemy, at.x, at.y, enemy->getHeightOffset(), enemy->getState() == ENEMY_STATE_ATTACK,
                             enemy->getIsSeleced(), enemy->getEnemyHp(),
                             static_cast<float>(info.MinATK) + static_cast<float>(info.DiffATK - 1) / 2.0f});
    }
    for (Defensive* bar : lattice->getDefensives()) {
        if (bar->dead || bar->getDefensiveLocation() < 1) continue;
        view.bars.push_back({bar->getDefensiveLocation(), bar->getDefensiveType(),
                             bar->getIsIcewood() ? bar->getIcewoodGrade() : bar->getDefensiveGrade(),
                             bar->getIsIcewood()});
    }
    // Asks the live lattice rather than the copy, through a raw pointer, so it must not be called
    // after that lattice is gone. It stays empty in the view returned without a battle, and
    // calling it then throws.
    view.suitable = [lattice](int point, DEFENSIVE_TYPE type) {
        return lattice->isLocationSuitable(point, type);
    };
    return view;
}
